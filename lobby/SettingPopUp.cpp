// The settings popup: its grid of buttons, the sound and music toggles and the presses.

#include "lobby/SettingPopUp.h"

#include "app/GameApplication.h"
#include "app/JavaBridge.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"

namespace {

const int kCloseTag = 2202;
const int kClickSound = 1005;
const int kOpenSound = 1080;
const int kStopEffects = 1090;
const int kStopMusic = 1091;
const int kMachineMusic = 1001;
const int kTabletClass = 8001;
constexpr float kAnimSeconds = 0.2f;

// Starting and stopping go through the same call and only the id tells them apart. Without a
// running application the request is dropped.
void jukeBox(int id, bool loop) {
    if (GameApplication* app = GameApplication::running()) app->jukeBox(id, loop, "sounds/", false);
}

void dropUnusedTextures() {
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// A toggle's "disabled" picture carries the same tag as the button it lies on, so the tag is
// looked up twice: 2221 finds the music button in the menu, then the picture on that button.
// Callers pass the menu as the first argument. A miss at either step gives null, which they check.
engine::Node* overlayOf(engine::Node* popup, int tag) {
    auto* popupItem = popup ? popup->getChildByTag(tag) : nullptr;
    return popupItem ? popupItem->getChildByTag(tag) : nullptr;
}

}  // namespace

std::string SettingPopUp::fanPageWebAddress = "https://www.facebook.com/";

SettingPopUp* SettingPopUp::create(int) {
    return engine::createAndInit<SettingPopUp>();
}

// The children go first so that their sprites let go of their textures; purging before that would
// find those textures still in use and keep them.
SettingPopUp::~SettingPopUp() {
    unscheduleAllCallbacks();
    removeAllChildrenWithCleanup(true);
    dropUnusedTextures();
}

// Fails only when the colour layer cannot be set up. The background is filled before it is scaled
// and animated, so the buttons and the version line move and grow with it as its children.
bool SettingPopUp::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 160))) return false;
    _closing = false;
    setTag(SETTING_POPUP_TAG);
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    background = helper->getSprite("setting_popup/settings_bg.png", "");
    engine::Size layer = getContentSize();
    background->setPosition(engine::Vec2(0.5f * layer.width, 0.5f * layer.height));
    addChild(background);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2(0, 0));
    background->addChild(menu, 1);
    addMenuOnBG(background, menu);

    engine::Size W = background->getContentSize();
    std::string build = engine::UserDefault::getInstance()->getStringForKey("build_version", "");
    // Without an application object the version stays empty and the line still prints, with
    // nothing after "App Version:".
    std::string version = engine::Application::getInstance()
                              ? engine::Application::getInstance()->getVersion()
                              : std::string();
    std::string text = engine::StringFormat::format("App Version: %s, Build Version %s",
                                                    version.c_str(), build.c_str());
    engine::Label* line = engine::Label::createWithTTF(text, "fonts/MyriadPro-Regular.otf", 15);
    // When the font cannot be loaded a plain label takes its place, because the placement below
    // needs a label to measure.
    if (!line) {
        line = engine::Label::create();
        line->setString(text);
    }
    line->setPosition(engine::Vec2(0.5f * W.width, 0.75f * line->getContentSize().height));
    background->addChild(line, 2);

    // The button starts at 0, 0 because its final place depends on its own size, which is known
    // once it exists.
    engine::MenuItem* close = addButton(menu, "cross_button.png", kCloseTag, 0, 0);
    engine::Size w = close->getContentSize();
    // On a background of 600 by 500 a button of 50 by 50 is centred at 590, 462.5, so it hangs
    // over the right edge.
    close->setPosition(engine::Vec2(W.width - 0.2f * w.width, W.height - 0.75f * w.height));
    GameApplication* app = GameApplication::running();
    // This boost is on top of the scaling of the whole background, since the button is its
    // descendant.
    if (app && app->DeviceClassCode == kTabletClass) {
        close->setScaleX(close->getScaleX() + 0.3f);
        close->setScaleY(close->getScaleY() + 0.3f);
    }
    ZXKResizer::getInstance()->setFinalScalingAccToheight(background);
    // Only the value 1 brings the cap; a key that was never stored reads 0 and shows none.
    if (engine::UserDefault::getInstance()->getIntegerForKey("server_occasion", 0) == 1) {
        engine::Sprite* cap = helper->getSprite("occasion_Cap.png", "");
        cap->setPosition(engine::Vec2(0.2f * W.width, 0.88f * W.height));
        background->addChild(cap, 3);
    }
    helper->easyBackOutAnimToPopup(background, kAnimSeconds);
    jukeBox(kOpenSound, false);
    helper->fadeLayerAnimToPopup(this, kAnimSeconds);
    return true;
}

// One picture serves both states, so a press is shown by tinting the selected image grey. The tag
// is given to the menu as well, and both settingMenuCB and overlayOf depend on it to recognise the
// button.
engine::MenuItem* SettingPopUp::addButton(engine::Menu* menu, const char* picture, int tag, float x,
                                          float y) {
    engine::MenuItemSprite* item = QMCAppHelper::getInstance()->createMenuItemAndPosition(
        picture, picture, engine::Vec2(x, y), [this](engine::Ref* sender) { settingMenuCB(sender); }, tag,
        false, false);
    if (engine::Node* pressed = item->getSelectedImage()) pressed->setColor(engine::Color3B(166, 166, 166));
    menu->addChild(item, 1, tag);
    return item;
}

void SettingPopUp::addMenuOnBG(engine::Sprite* bg, engine::Menu* menu) {
    QMUserDefault* record = QMUserDefault::getInstance();
    float W = bg->getContentSize().width;
    // 'l' and 'r' put a button's centre 0.6 of its own width from the left or right edge, and any
    // other letter centres it. With a background 600 wide and a button 200 wide that gives 120,
    // 480 and 300. The double cast cuts x to whole units. The button is created first because its
    // width is needed.
    auto place = [&](const char* picture, int tag, char column, float y) {
        engine::MenuItem* item = addButton(menu, picture, tag, 0, y);
        float w = item->getContentSize().width;
        float x = column == 'l' ? 0.6f * w : column == 'r' ? W - 0.6f * w : 0.5f * W;
        item->setPositionX(static_cast<float>(static_cast<int>(x)));
        return item;
    };
    engine::MenuItem* sound = place("setting_popup/sound.png", SOUND_BUTTON_TAG, 'l', 356);
    engine::MenuItem* music = place("setting_popup/music.png", MUSIC_BUTTON_TAG, 'r', 356);
    place("setting_popup/leaderboard.png", LEADERBOARD_BUTTON_TAG, 'c', 281);
    place("setting_popup/customer_support.png", SUPPORT_BUTTON_TAG, 'c', 206);
    place("setting_popup/fanpage.png", FAN_PAGE_BUTTON_TAG, 'l', 128);
    place("setting_popup/about_us.png", ABOUT_US_BUTTON_TAG, 'r', 128);
    // Login and logout share one place, so one of them is built, by the login state at this
    // moment. The popup does not swap them later; the login press checks the state again.
    if (ServerData::getInstance()->isFacebookLogin)
        place("setting_popup/logout_button.png", FACEBOOK_LOGOUT_BUTTON_TAG, 'c', 56);
    else
        place("setting_popup/login_button.png", FACEBOOK_LOGIN_BUTTON_TAG, 'c', 56);

    QMCAppHelper* helper = QMCAppHelper::getInstance();
    struct Overlay {
        engine::MenuItem* button;
        const char* picture;
        const char* key;
    };
    for (const Overlay& o : {Overlay{music, "setting_popup/music_disabled.png", "music"},
                             Overlay{sound, "setting_popup/sound_disabled.png", "sound"}}) {
        engine::Sprite* overlay = helper->getSprite(o.picture, "");
        overlay->setPosition(engine::Vec2(0.5f * overlay->getContentSize().width,
                                          0.5f * o.button->getContentSize().height));
        // The picture must take its button's tag, otherwise overlayOf cannot find it and a press
        // would change the setting but not the picture.
        o.button->addChild(overlay, 1, o.button->getTag());
        // The picture marks the setting as off, so it shows when the stored flag is false.
        overlay->setVisible(!record->getBoolForKey(o.key));
    }
    engine::Sprite* copyright = helper->getSprite("setting_popup/Copyright.png", "");
    // A y of -20 puts the centre of this picture below the background's lower edge.
    copyright->setPosition(engine::Vec2(static_cast<float>(static_cast<int>(0.5f * W)), -20));
    bg->addChild(copyright, 1);
}

// One handler serves every button and tells them apart by tag. Senders that are not nodes are
// ignored, and so is each press made once the closing animation has begun.
void SettingPopUp::settingMenuCB(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (_closing || !item) return;
    QMUserDefault* record = QMUserDefault::getInstance();
    engine::Node* menu = item->getParent();
    switch (item->getTag()) {
        case kCloseTag:
            // Set before the animation starts, so a second press during its 0.2 seconds cannot
            // queue another removal.
            _closing = true;
            QMCAppHelper::getInstance()->easyBackInAnimToPopup(background, kAnimSeconds);
            // The textures go with the popup's destructor.
            runAction(engine::Sequence::create(
                {engine::DelayTime::create(kAnimSeconds),
                 engine::CallFunc::create([] { PopUps::getInstance()->enableUserIntraction(); }),
                 engine::RemoveSelf::create()}));
            break;
        // In both branches the jukeBox call is made while the stored flag is true: stopping comes
        // before the flag is cleared, starting comes after it is set. The sound toggle stops its
        // effects in the same order. Keep this if you rearrange the lines.
        case MUSIC_BUTTON_TAG: {
            engine::Node* overlay = overlayOf(menu, MUSIC_BUTTON_TAG);
            if (record->getBoolForKey("music")) {
                if (overlay) overlay->setVisible(true);
                jukeBox(kStopMusic, false);
                record->setBoolForKey("music", false);
            } else {
                if (overlay) overlay->setVisible(false);
                record->setBoolForKey("music", true);
                jukeBox(kMachineMusic, true);
            }
            sendSoundSettings();
            break;
        }
        case SOUND_BUTTON_TAG: {
            engine::Node* overlay = overlayOf(menu, SOUND_BUTTON_TAG);
            if (!record->getBoolForKey("sound")) {
                record->setBoolForKey("sound", true);
                if (overlay) overlay->setVisible(false);
            } else {
                if (overlay) overlay->setVisible(true);
                jukeBox(kStopEffects, false);
                record->setBoolForKey("sound", false);
            }
            sendSoundSettings();
            break;
        }
        case SUPPORT_BUTTON_TAG:
            SendMessageWithParams("SampleSelector", engine::Value());
            break;
        case LEADERBOARD_BUTTON_TAG:
            SendMessageWithParams("gameCenterAction", engine::Value());
            break;
        case ABOUT_US_BUTTON_TAG:
            PopUps::getInstance()->setupAboutUsPop();
            closeAtOnce();
            break;
        case FACEBOOK_LOGIN_BUTTON_TAG:
            // The login may have completed since the button was built. In that case the press
            // leads to the logout popup instead of a second login.
            if (!ServerData::getInstance()->isFacebookLogin) {
                if (GameApplication* app = GameApplication::running()) app->setshowingScreen(true);
                SendMessageWithParams("loginButtonClicked", engine::Value());
                break;
            }
            PopUps::getInstance()->setupfbLogoutPopup();
            closeAtOnce();
            break;
        case FACEBOOK_LOGOUT_BUTTON_TAG:
            PopUps::getInstance()->setupfbLogoutPopup();
            closeAtOnce();
            break;
        case FAN_PAGE_BUTTON_TAG:
            if (engine::Application* application = engine::Application::getInstance()) {
                // The app link is tried first; when openURL reports failure, the web address is
                // opened with the same page id.
                if (!application->openURL(facebookPageLink()))
                    application->openURL(fanPageWebAddress + ServerData::getInstance()->fbAppPageId);
            }
            break;
        default:
            break;
    }
    // This also runs after closeAtOnce, when the popup may already be destroyed. It is a free
    // function and uses no member, and anything added after the switch must do the same.
    jukeBox(kClickSound, false);
}

// Reads both flags back from the record, so a toggle has to store its new value before calling
// this. The other entries of the custom data are left as they are.
void SettingPopUp::sendSoundSettings() {
    QMUserDefault* record = QMUserDefault::getInstance();
    engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
    custom["sound"] = engine::Value(record->getBoolForKey("sound"));
    custom["music"] = engine::Value(record->getBoolForKey("music"));
    ServerData::getInstance()->updateCustomDataOnServer();
}

// The popup that replaces this one is already on the running scene.
void SettingPopUp::closeAtOnce() {
    PopUps::getInstance()->enableUserIntraction();
    // Removal from the parent may drop the last reference. The extra one keeps the popup alive
    // until the release at the end, after which no member may be touched.
    retain();
    removeFromParentAndCleanup(true);
    dropUnusedTextures();
    release();
}

std::string SettingPopUp::facebookPageLink() const {
    return "fb://page/" + ServerData::getInstance()->fbAppPageId;
}
