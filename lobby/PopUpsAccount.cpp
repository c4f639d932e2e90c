// The account, support and notification popups: the Facebook logout confirmation, about us,
// the privacy gate's buttons and the notification-permission path.
#include <string>

#include "app/GameApplication.h"
#include "app/JavaBridge.h"
#include "app/JavaNativeCalls.h"
#include "app/QMCAppHelper.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/ui/Button.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyInput.h"
#include "lobby/PopUpContext.h"
#include "lobby/PopUpFrame.h"
#include "lobby/PopUps.h"

namespace {

// Builds the logout confirmation, the about-us popup and two notification popups on the running
// scene, and answers their buttons. The menu items of the first two, like those of the privacy
// gate, meet in settingMenuCB, which picks the action by the sender's tag; the notification
// buttons have a handler each. Both notification popups bear the tag 2611, so one stands at a
// time: Allow swaps the first for the second while the id stays queued. The other ways out take
// the popup down and call removePopUPIndex, which moves the queue on.
const int kSubPopUpZ = 500;
const int kNotifyZ = 100;

void openPage(const std::string& url) {
    // Without an application object the press opens nothing, and the caller is not told.
    if (engine::Application* application = engine::Application::getInstance()) {
        application->openURL(url);
    }
}

// The middle of an area, where a popup is placed: 1280 by 720 gives (640, 360).
engine::Vec2 halfOf(const engine::Size& size) {
    return engine::Vec2(size.width / 2, size.height / 2);
}

// About us keeps its plain addresses, as the pages have been linked since; the gate's are
// encrypted.
std::string plainPage(const std::string& site, const char* path) {
    // The site is a bare host without a trailing slash, so the path has to bring its own leading
    // one; the same holds for encryptedPage.
    return "http://" + site + path;
}

std::string encryptedPage(const std::string& site, const char* path) {
    return "https://" + site + path;
}

}  // namespace

// Cancel and the corner button end alike, with the popup removed and input given back, but by two
// routes: Cancel goes through settingMenuCB, which finds the popup by tag, while the corner button
// removes the node it captured.
void PopUps::setupfbLogoutPopup() {
    engine::Scene* scene = PopUpContext::runningScene();
    if (!scene) return;
    engine::Size calculation = QMCAppHelper::getInstance()->getCalculationSize();
    PopUpFrame frame("setting_popup/fbConfirmation_poup_bg.png", SETTINGS_SUBPOPUP_TAG, calculation,
                     halfOf(calculation));
    engine::Size panel = frame.panel->getContentSize();
    // Capturing this is sound because the coordinator is kept for the whole run and so outlives
    // its popups.
    auto pressed = [this](engine::Ref* sender) { settingMenuCB(sender); };
    frame.addMenuItem("setting_popup/FBlogout_2.png", "setting_popup/FBlogout_2.png",
                      engine::Vec2(0.25f * panel.width, 0.16f * panel.height), pressed,
                      FACEBOOK_LOGOUT_CONFIRM_TAG);
    frame.addMenuItem("setting_popup/fbCancel.png", "setting_popup/fbCancel.png",
                      engine::Vec2(0.75f * panel.width, 0.16f * panel.height), pressed,
                      FACEBOOK_LOGOUT_CANCEL_TAG);
    // The frame is a local that ends with this method, so the close handler copies the node
    // pointer instead of referring to the frame.
    engine::Node* dim = frame.dim;
    frame.addButton("close_btn.png", engine::Vec2(0.96f * panel.width, 0.96f * panel.height),
                    [this, dim] {
                        PopUpContext::click();
                        PopUpFrame::remove(dim);
                        enableUserIntraction();
                    });
    frame.open(scene, kSubPopUpZ);
    PopUpContext::openSound();
}

void PopUps::setupAboutUsPop() {
    engine::Scene* scene = PopUpContext::runningScene();
    if (!scene) return;
    PopUpFrame frame("setting_popup/about_us_bg.png", SETTINGS_SUBPOPUP_TAG);
    engine::Size panel = frame.panel->getContentSize();
    // Both page buttons leave the popup open, since their cases in settingMenuCB only open a page;
    // the cross is the one button here that closes it.
    auto pressed = [this](engine::Ref* sender) { settingMenuCB(sender); };
    frame.addMenuItem("setting_popup/privacy_policy.png", "setting_popup/privacy_policy.png",
                      engine::Vec2(0.25f * panel.width, 0.16f * panel.height), pressed,
                      ABOUT_PRIVACY_POLICY_TAG);
    frame.addMenuItem("setting_popup/terms_of_service.png", "setting_popup/terms_of_service.png",
                      engine::Vec2(0.75f * panel.width, 0.16f * panel.height), pressed,
                      ABOUT_TERMS_TAG);
    engine::Node* dim = frame.dim;
    // The settings popup gave input back when it opened this one.
    frame.addButton("cross_button.png", engine::Vec2(0.96f * panel.width, 0.93f * panel.height),
                    [dim] {
                        PopUpContext::click();
                        PopUpFrame::remove(dim);
                    });
    frame.open(scene, kSubPopUpZ);
    PopUpContext::openSound();
}

// One handler serves three popups, so a button's tag must be unique among all of them. A null
// sender, or one that is not a node, gets tag 0, which matches no case: nothing happens but the
// click sound.
void PopUps::settingMenuCB(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    int tag = item ? item->getTag() : 0;
    engine::Scene* scene = PopUpContext::runningScene();
    switch (tag) {
        case ABOUT_PRIVACY_POLICY_TAG:
            openPage(plainPage(webSite, "/privacy-policy/"));
            break;
        case ABOUT_TERMS_TAG:
            openPage(plainPage(webSite, "/terms-of-service/"));
            break;
        case FACEBOOK_LOGOUT_CONFIRM_TAG:
            // Only sends the message; this case neither removes the confirmation nor gives input
            // back.
            SendMessageWithParams("LogoutButtonClicked", engine::Value());
            break;
        case FACEBOOK_LOGOUT_CANCEL_TAG:
            // Input comes back only if a popup was really removed, so a stray call with none open
            // does not unlock the screen.
            if (scene && PopUpFrame::removeFromRunningScene(SETTINGS_SUBPOPUP_TAG)) {
                enableUserIntraction();
            }
            break;
        case PRIVACY_ACCEPT_TAG: {
            // Stored before the lobby is looked up, so the acceptance is kept even when no lobby
            // or popup is found.
            engine::UserDefault::getInstance()->setIntegerForKey("privacy_popup_accepted", 1);
            auto* lobby =
                scene ? dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)) : nullptr;
            // The lobby is set up only when the gate really stood on it; an accept without the
            // popup does not run the setup again.
            if (lobby && lobby->getChildByTag(POPUP_PRIVACY_POLICY)) {
                lobby->setShowingScreen(false);
                PopUpFrame::remove(lobby->getChildByTag(POPUP_PRIVACY_POLICY));
                if (auto* input = dynamic_cast<LobbyInput*>(lobby)) {
                    input->setupLobbyUIsenceAccToServerResponse();
                } else {
                    lobby->setupLobbyUIsenceAccToServerResponse();
                }
            }
            // Comes after the removal: while the popup stands, its images are still in use.
            engine::TextureCache::getInstance()->removeUnusedTextures();
            break;
        }
        // The gate's policy page has a path of its own, not the one about us opens, so the two
        // cases cannot be merged.
        case PRIVACY_GATE_POLICY_TAG:
            openPage(encryptedPage(webSite, "/privacy-policy-2/"));
            break;
        case PRIVACY_GATE_TERMS_TAG:
            openPage(encryptedPage(webSite, "/terms-of-service/"));
            break;
        default:
            break;
    }
    PopUpContext::click();
}

void PopUps::setUpNotifyControlPopUp() {
    engine::Scene* scene = PopUpContext::runningScene();
    // The go-to-settings popup bears the same tag, so this one is not built over it either.
    if (!scene || scene->getChildByTag(POPUP_NOTIFY_PERMISSION)) return;
    engine::Size calculation = QMCAppHelper::getInstance()->getCalculationSize();
    PopUpFrame frame("notifyControlpopup/Notyfybg.png", POPUP_NOTIFY_PERMISSION, calculation,
                     halfOf(calculation));
    engine::Size panel = frame.panel->getContentSize();
    frame.addButton("notifyControlpopup/allow.png",
                    engine::Vec2(0.7f * panel.width, 0.13f * panel.height),
                    [this] { notifyAllowCB(); });
    frame.addButton("notifyControlpopup/later.png",
                    engine::Vec2(0.3f * panel.width, 0.13f * panel.height),
                    [this] { notifyLaterCB(); });
    // Added at the origin first, because its place depends on its own size, which is known once
    // the button exists.
    engine::ui::Button* close = frame.addButton("lobby/buyPages/close_btn.png", engine::Vec2(0, 0),
                                                [this] { notifyCloseCB(); });
    engine::Size button = close->getContentSize();
    // A quarter of the button in from the panel's top right corner: with an 800 by 600 panel and
    // an 80 by 80 button, (780, 580).
    close->setPosition(
        engine::Vec2(panel.width - button.width / 4, panel.height - button.height / 4));
    frame.open(scene, kNotifyZ);
}

void PopUps::setUpNotifyCSettingPopUp() {
    engine::Scene* scene = PopUpContext::runningScene();
    if (!scene || scene->getChildByTag(POPUP_NOTIFY_PERMISSION)) return;
    // Sized by the visible area, whereas setUpNotifyControlPopUp uses the calculation size.
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    PopUpFrame frame("notifyControlpopup/GotoSettingbg.png", POPUP_NOTIFY_PERMISSION, visible,
                     halfOf(visible));
    engine::Size panel = frame.panel->getContentSize();
    frame.addButton("notifyControlpopup/go_to_settings.png",
                    engine::Vec2(0.5f * panel.width, 0.12f * panel.height),
                    [this] { notifyGoToSettingsCB(); });
    engine::ui::Button* close = frame.addButton("lobby/buyPages/close_btn.png", engine::Vec2(0, 0),
                                                [this] { notifySettingsCloseCB(); });
    engine::Size button = close->getContentSize();
    close->setPosition(
        engine::Vec2(panel.width - button.width / 4, panel.height - button.height / 4));
    frame.open(scene, kNotifyZ);
}

// The go-to-settings popup still stands for 2611: the id stays queued until it closes.
void PopUps::notifyAllowCB() {
    PopUpContext::click();
    // Has to come before the next popup is built: both share a tag, and setUpNotifyCSettingPopUp
    // returns at once while one of them stands.
    PopUpFrame::removeFromRunningScene(POPUP_NOTIFY_PERMISSION);
    setUpNotifyCSettingPopUp();
    PopUpContext::setShowingScreen(false);
}

// The flag ends cleared even when the queue opened its next popup.
void PopUps::notifyLaterCB() {
    PopUpContext::click();
    // The popup goes before its id does, because removePopUPIndex may build the next popup
    // straight away.
    PopUpFrame::removeFromRunningScene(POPUP_NOTIFY_PERMISSION);
    removePopUPIndex(POPUP_NOTIFY_PERMISSION);
    PopUpContext::setShowingScreen(false);
}

void PopUps::notifyCloseCB() {
    PopUpContext::click();
    PopUpFrame::removeFromRunningScene(POPUP_NOTIFY_PERMISSION);
    // Raised before the queue moves on, the reverse of notifyLaterCB, so whatever removePopUPIndex
    // does to the flag has the last word.
    PopUpContext::setShowingScreen(true);
    removePopUPIndex(POPUP_NOTIFY_PERMISSION);
}

void PopUps::notifyGoToSettingsCB() {
    PopUpContext::click();
    PopUpFrame::removeFromRunningScene(POPUP_NOTIFY_PERMISSION);
    // Nothing waits for the user's choice in the settings: the id leaves the queue whether or not
    // the permission was changed.
    JavaNativeCalls::openSettings();
    PopUpContext::setShowingScreen(true);
    removePopUPIndex(POPUP_NOTIFY_PERMISSION);
}

void PopUps::notifySettingsCloseCB() {
    // Can share the other popup's close because that one finds its popup by the common tag and
    // removes the same id.
    notifyCloseCB();
}
