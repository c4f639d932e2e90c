// The lobby's machine list: the server's lists cleaned, the sections placed as buttons, the
// scroll to a machine and the opening of one by its code.

#include <string>

#include "app/GameApplication.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NumberConvert.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "lobby/CustomButton.h"
#include "lobby/FavriteButton.h"
#include "lobby/JXSlidingModule.h"
#include "lobby/Lobby.h"
#include "lobby/MachineListRules.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"

namespace {

using Rules = MachineListRules;
// The badge and the favourite toggle share this z order, so both draw above anything in the button
// with a lower one.
constexpr int kBadgeZ = 10;
constexpr float kButtonScaleBoost = 0.15f;
constexpr float kComingSoonScaleBoost = 0.2f;

engine::UserDefault* device() {
    return engine::UserDefault::getInstance();
}

// Null means there is nothing to draw; setScrollView tests the pointer before it creates a sprite,
// so a new badge needs a case here to show up.
const char* badgeFile(Rules::Badge badge) {
    switch (badge) {
        case Rules::Badge::LastPlayed:
            return "lobby/favouriteimage/last_played.png";
        case Rules::Badge::Hot:
            return "lobby/favouriteimage/hot.png";
        case Rules::Badge::New:
            return "lobby/favouriteimage/new.png";
        case Rules::Badge::None:
            break;
    }
    return nullptr;
}

// One word a button, as the list shows it, for the log.
std::string entryText(const Rules::Entry& e, const std::vector<int>& levels) {
    std::string text = std::to_string(e.code);
    if (e.badge != Rules::Badge::None) text += std::string(" ") + Rules::badgeName(e.badge);
    if (e.locked)
        text +=
            " locked at level " + std::to_string(Rules::levelOfPlace(levels, size_t(e.listIndex)));
    if (e.toggle == Rules::Toggle::Favourite) text += " favourite";
    if (e.toggle == Rules::Toggle::NotFavourite) text += " toggle";
    return text;
}

// Gathers what the rules need from the server data, the device store and the app. setScrollView
// reaches it twice, through setScrollViewArray and then directly, so the second reading sees any
// hot or new setting the first pass cleared.
Rules::Inputs listInputs(GameApplication* app) {
    ServerData* server = ServerData::getInstance();
    Rules::Inputs in;
    in.hotSetting = server->getserver_hot_machine_order();
    in.newSetting = server->getserver_new_machine_order();
    // A device with no stored joining version gives -1 here, not 0.
    in.joiningVersion = device()->getFloatForKey("userJoiningVersion", -1);
    in.favourites = userDataInfo::getInstance()->favourite_machines;
    in.order = server->machine_order;
    in.levelArray = server->level_array;
    in.level = QMUserDefault::getInstance()->getIntegerForKey("level");
    // Code 0 means no last-played machine; setScrollView writes the same 0 back when the plan asks
    // to forget it.
    in.lastPlayed = app ? app->currentMachineCode : 0;
    in.unavailable = device()->getStringForKey("server_machine_unavailable");
    in.appVersion =
        engine::NumberConvert::textToFloat(device()->getStringForKey("app_version").c_str());
    return in;
}

}  // namespace

// Runs the list rules and stores their result in the members that setScrollView reads next, so it
// must run before the plan is made.
void Lobby::setScrollViewArray() {
    Rules::Lists lists = Rules::lists(listInputs(application));
    ServerData* server = ServerData::getInstance();
    if (lists.clearHotSetting) server->setserver_hot_machine_order("");
    if (lists.clearNewSetting) server->setserver_new_machine_order("");
    hotMachines = lists.hot;
    newMachines = lists.fresh;
    // An empty result leaves the earlier favourites in place, while the other three lists are
    // overwritten whatever they hold.
    if (!lists.favourites.empty()) favouriteMachines = lists.favourites;
    machineOrder = lists.order;
}

// Returns a filtered copy and changes no member; the unavailable setting is read from the device
// on each call.
std::vector<double> Lobby::removeMachineWhoUnavailableOnHotNewAndLastPlayed(
    const std::vector<double>& codes) const {
    return Rules::withoutUnavailable(codes,
                                     device()->getStringForKey("server_machine_unavailable"));
}

// Cleans the lists, makes a plan from them, then turns each plan entry into a button in the scroll
// view. Buttons are appended to machineButtons, and placeButton takes an empty vector to mean the
// first button, so the vector must be empty on entry.
void Lobby::setScrollView() {
    engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
    // A value of 1 or less counts as not recorded yet. The map is held by reference, so the
    // assignment changes the user's own data and has to come before the server update.
    if (engine::valueAt(custom, "userADJoiningVersion").asDouble() <= 1) {
        custom["userADJoiningVersion"] = engine::Value(device()->getStringForKey("app_version"));
        ServerData::getInstance()->updateCustomDataOnServer();
    }
    setScrollViewArray();
    Rules::Inputs in = listInputs(application);
    // Built from the members so that favourites kept from an earlier pass still count. The two
    // clear flags are false because setScrollViewArray has already acted on them.
    Rules::Lists lists{hotMachines, newMachines, favouriteMachines, machineOrder, false, false};
    Rules::Plan plan = Rules::plan(in, lists);
    if (plan.forgetLastPlayed && application) application->currentMachineCode = 0;

    const float W = visibleSize.width, H = visibleSize.height;
    machineList = engine::ui::ScrollView::create();
    // With the anchor at the left edge and mid-height, the x worked out below is the list's left
    // edge and 0.52 of the screen height is its middle. On a height of 1000 the list is 760 high
    // and spans 140 to 900.
    machineList->setAnchorPoint(engine::Vec2(0, 0.5f));
    machineList->setContentSize(engine::Size(W, 0.76f * H));
    machineList->setScrollBarEnabled(true);
    machineList->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    machineList->setBounceEnabled(true);
    // Runs on every move of the container, so buttons start and stop animating as they enter and
    // leave the screen. It reads machineButtons afresh each time, so once that vector is emptied
    // it touches no button.
    machineList->addEventListener([this](engine::Ref*, engine::ui::ScrollView::EventType type) {
        if (type != engine::ui::ScrollView::EventType::CONTAINER_MOVED) return;
        for (CustomButton* button : machineButtons) button->setAnimState(isOnScreen(button));
    });
    // Without a carousel the list starts at the safe area's left edge; with one, it starts at a
    // point measured from the carousel's page.
    float x = safeArea.origin.x;
    if (carousel && carousel->pageView) {
        engine::ui::PageView* page = carousel->pageView;
        float p = page->getParent()->convertToWorldSpace(page->getPosition()).x;
        // The page's content width is unscaled, so the frame's scale is applied to get the width
        // used for the offset.
        float q = page->getContentSize().width * carousel->frame->getScaleX();
        bool tablet = application && application->DeviceClassCode == 8001;
        // With p at 100 and q at 400, a tablet starts the list at 228 and other devices at 316,
        // before the additions below.
        x = p + (tablet ? 0.32f : 0.54f) * q;
        if (!tablet && device()->getBoolForKey("isSamsungGalaxys3", false)) x += 10;
        x += 0.5f * safeArea.origin.x;
    }
    machineList->setPosition(engine::Vec2(x, 0.52f * H));
    addChild(machineList, 1);

    // One height shared by all the machine buttons and the coming-soon button, so they form a
    // single row.
    const float row = 0.8f * machineList->getContentSize().height + visibleOrigin.y;
    float lastX = 0, gap = 0;
    std::string logged;
    for (const Rules::Entry& entry : plan.entries) {
        CustomButton* button =
            CustomButton::create(entry.code, entry.listIndex, entry.locked, entry.favourite);
        // Skipped before placeButton runs, so a button that can't be created leaves no hole in the
        // row.
        if (!button) continue;
        // Must come before the push_back below, because placeButton recognises the first button by
        // machineButtons being empty.
        placeButton(button, lastX, gap);
        button->setPositionY(row);
        // The unscaled size is right here: children are placed in the button's own coordinates and
        // its scale then applies to them too.
        const engine::Size size = button->getContentSize();
        if (const char* file = badgeFile(entry.badge)) {
            if (engine::Sprite* badge = engine::Sprite::create(file)) {
                float high = entry.badge == Rules::Badge::LastPlayed ? 0.91f : 0.9f;
                badge->setPosition(
                    engine::Vec2(0.4f * badge->getContentSize().width, high * size.height));
                button->addChild(badge, kBadgeZ);
            }
        }
        if (entry.toggle != Rules::Toggle::None) {
            bool favourite = entry.toggle == Rules::Toggle::Favourite;
            if (FavriteButton* toggle =
                    FavriteButton::create(entry.code, entry.listIndex, favourite)) {
                // Lower right of the button: on one of 200 by 300 the toggle sits at 160, 30.
                toggle->setPosition(engine::Vec2(0.8f * size.width, 0.1f * size.height));
                button->addChild(toggle, kBadgeZ, FAVOURITE_TOGGLE_TAG);
                toggle->setIcon();
            }
        }
        // The machine code doubles as the child tag, which is how openMachineWithID finds the
        // button.
        machineList->addChild(button, 0, entry.code);
        machineButtons.push_back(button);
        logged += (logged.empty() ? "" : ", ") + entryText(entry, in.levelArray);
    }
    log_printf("machine list: %s", logged.c_str());

    engine::ui::Button* comingSoon =
        engine::ui::Button::create("lobby/comming_soon.png", "lobby/comming_soon.png");
    resizer->setFinalScaling(comingSoon);
    comingSoon->setScaleX(comingSoon->getScaleX() + kComingSoonScaleBoost);
    comingSoon->setScaleY(comingSoon->getScaleY() + kComingSoonScaleBoost);
    // With the last button at 900, a gap of 20 and a width of 200 scaled by 1.2, this gives 1160
    // plus the origin.
    float comingX = lastX + gap + comingSoon->getContentSize().width * comingSoon->getScaleX() +
                    visibleOrigin.x;
    comingSoon->setPosition(engine::Vec2(comingX, row));
    comingSoon->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            touchEvent(sender, type);
        });
    // touchEvent recognises the button by this tag alone; without it a tap would do nothing.
    machineList->addChild(comingSoon, 2, COMING_SOON_BUTTON_TAG);
    float lastWidth = machineButtons.empty() ? 0 : machineButtons.back()->getContentSize().width;
    // Leaves one and a half button widths past the coming-soon position: 1160 and a width of 200
    // make an inner width of 1460. With no machine buttons there is no extra room.
    machineList->setInnerContainerSize(engine::Size(comingX + 1.5f * lastWidth, H));
    if (!machineButtons.empty()) {
        CustomButton* first = machineButtons.front();
        // Taken after the list is placed and its inner size set, since the world position depends
        // on both. With no buttons the old value stays.
        firstButtonWorldPosition = first->getParent()->convertToWorldSpace(first->getPosition());
    }
}

// Four buttons a screen width; the gap comes from the first button placed.
void Lobby::placeButton(CustomButton* button, float& lastX, float& gap) {
    resizer->setFinalScaling(button);
    button->setScaleX(button->getScaleX() + kButtonScaleBoost);
    button->setScaleY(button->getScaleY() + kButtonScaleBoost);
    const float w = button->getContentSize().width, sx = button->getScaleX();
    if (machineButtons.empty()) {
        // Uses the unscaled width: on a screen of 1200 with buttons 200 wide the gap is 100.
        // Buttons wider than a quarter of the screen make it negative.
        gap = (visibleSize.width - 4 * w) / 4;
        // Half a scaled button in from the gap: with the numbers above and a scale of 1.15 this is
        // 215 plus the origin, and the next button lands at 545 when the origin is 0.
        lastX = 0.5f * w * sx + gap + visibleOrigin.x;
    } else {
        lastX = lastX + gap + w * sx + visibleOrigin.x;
    }
    button->setPositionX(lastX);
}

// A node without a parent counts as off screen, as its position can't be taken into world space.
// Partial overlap is enough to count as on screen.
bool Lobby::isOnScreen(engine::Node* node) const {
    if (!node || !node->getParent()) return false;
    engine::Vec2 corner = node->getParent()->convertToWorldSpace(node->getPosition());
    engine::Rect rect(corner, node->getContentSize());
    return rect.intersectsRect(
        engine::Rect(visibleOrigin.x, visibleOrigin.y, visibleSize.width, visibleSize.height));
}

CustomButton* Lobby::buttonOf(int machineCode) const {
    for (CustomButton* button : machineButtons)
        if (button->getiCode() == machineCode) return button;
    return nullptr;
}

// The target is the button's index as a share of the count: the fourth of ten buttons scrolls to
// 30 percent, and the last to 90. The scroll takes one second. An unknown code leaves the list
// where it is.
void Lobby::moveScrollViewToMachine(int machineCode) {
    if (!machineList) return;
    for (size_t i = 0; i < machineButtons.size(); ++i) {
        if (machineButtons[i]->getiCode() != machineCode) continue;
        machineList->scrollToPercentHorizontal(float(i) * 100 / float(machineButtons.size()), 1,
                                               false);
        return;
    }
}

// Opens a machine by sending its button the release a finger would. True means the button was
// found and sent the event, not that the machine opened; a child with that tag that is no
// CustomButton counts as not found.
bool Lobby::openMachineWithID(int machineCode) {
    if (!machineList) return false;
    auto* button = dynamic_cast<CustomButton*>(machineList->getChildByTag(machineCode));
    if (!button) return false;
    moveScrollViewToMachine(machineCode);
    // Cleared before the release is sent, so the button's handler runs with the app's showing flag
    // down.
    if (application) application->setshowingScreen(false);
    button->touchEvent(button, engine::ui::Widget::TouchEventType::ENDED);
    return true;
}

void Lobby::touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // Taps are dropped during a scene change or while something is shown over the lobby, so a
    // second tap can't open another page.
    if ((application && application->getChangingScene()) || _showingScreen) return;
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node && node->getTag() == COMING_SOON_BUTTON_TAG) setComingSoonPage();
}

// The coming-soon page: a full-screen page under the lobby page tag that a tap or the back
// key closes.
void Lobby::setComingSoonPage() {
    // Other lobby pages use the same tag, so only one can be up; leaving here keeps the flags as
    // that page set them.
    if (getChildByTag(LOBBY_PAGE_TAG)) return;
    // The app and the lobby each keep a showing flag. Both are raised here and closeLobbyPage
    // lowers both; leaving either up would keep the lobby blocked.
    if (application) application->setshowingScreen(true);
    _showingScreen = true;
    engine::LayerColor* page = engine::LayerColor::create(engine::Color4B(0, 0, 0, 178));
    // Stops touches from reaching the list under the page, which at an alpha of 178 out of 255
    // stays visible through the dimming.
    setTouchSwallowing(page);
    if (engine::Sprite* picture = engine::Sprite::create("lobby/comingSoonPage.png")) {
        picture->setPosition(engine::Vec2(visibleSize.width / 2 + visibleOrigin.x,
                                          visibleSize.height / 2 + visibleOrigin.y));
        page->addChild(picture);
    }
    addChild(page, 7, LOBBY_PAGE_TAG);
}
