// The gate popups: the app update, the maintenance notice, the privacy policy and the
// no-internet notice.
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/ui/Button.h"
#include "lobby/LayerTags.h"
#include "lobby/PopUpContext.h"
#include "lobby/PopUpFrame.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"

namespace {

// Puts up the notices that stand between the player and the game: app update, maintenance, privacy
// and lost connection. The first three open on the node the caller passes, while the connection
// notice picks its own host, the running scene or else the notification node. Update buttons come
// back through appUpdatormenuCB and privacy buttons through settingMenuCB, and both look for their
// popup on the running scene's lobby layer. Retry only hides the connection panel for a few
// seconds; deactivateInternetPopup is what removes it.
const int kGateZ = 100;
// Children of one parent are drawn in z order, so on a shared parent this notice covers popups
// opened at kGateZ.
const int kInternetPopupZ = 2500;
const int kRetryZ = 5;
const float kRetryWaitSeconds = 4.0f;
const int kNoTag = -1;

}  // namespace

bool PopUps::updateIsOptional(int32_t laterStatus) {
    // A status of 1 gives true and the popup offers "later"; 0 or a negative one gives false.
    return laterStatus >= 1;
}

// The node should be the running scene's lobby layer, since "later" searches there for the popup
// to remove. A second call while the popup stands does nothing.
void PopUps::setupNewUpdateBuildpop(engine::Node* node) {
    if (!node || node->getChildByTag(POPUP_UPDATE_AVAILABLE)) return;
    ServerData* server = ServerData::getInstance();
    PopUpFrame frame("lobby/version_update.png", POPUP_UPDATE_AVAILABLE);
    auto pressed = [this](engine::Ref* sender) { appUpdatormenuCB(sender); };
    engine::MenuItem* update =
        frame.addMenuItem("lobby/open_app_store_btn.png", "lobby/open_app_store_btn.png",
                          engine::Vec2(0, 0), pressed, UPDATE_BUTTON_TAG);
    engine::Size button = update->getContentSize();
    // An amount of 0 means no reward, and the button then carries no number.
    if (int64_t coins = server->getserver_mandatory_update_coins()) {
        engine::Label* label =
            PopUpFrame::fittedLabel(std::to_string(coins), "fonts/arial_black.ttf", 20,
                                    engine::Size(button.width / 2, 20), 10);
        // Anchored at the left edge and mid-height, so a longer number grows to the right and its
        // start stays put.
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(engine::Vec2(0.66f * button.width, 0.34f * button.height));
        update->addChild(label);
    }
    if (updateIsOptional(server->getserver_later_mandatory_update_status())) {
        // Both buttons are placed in units of the update button's size. With a 200 by 80 button on
        // a panel 700 wide, update sits at (140, 76) and later at (580, 68); without "later",
        // update moves to (240, 76).
        update->setPosition(engine::Vec2(0.7f * button.width, 0.95f * button.height));
        float panelWidth = frame.panel->getContentSize().width;
        frame.addMenuItem("lobby/my_be_later.png", "lobby/my_be_later.png",
                          engine::Vec2(panelWidth - 0.6f * button.width, 0.85f * button.height),
                          pressed, UPDATE_LATER_TAG);
    } else {
        update->setPosition(engine::Vec2(1.2f * button.width, 0.95f * button.height));
    }
    frame.open(node, kGateZ);
}

void PopUps::appUpdatormenuCB(engine::Ref* sender) {
    PopUpContext::click();
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    if (item->getTag() == UPDATE_BUTTON_TAG) {
        // The popup stays up after this press: this branch neither removes it nor touches the
        // queue.
        if (engine::Application* application = engine::Application::getInstance()) {
            application->openURL(storeListingUrl);
        }
        // Both marks are set by the press itself, not by a finished update. The key's spelling is
        // part of the stored data, so changing it would lose values already saved.
        engine::UserDefault::getInstance()->setBoolForKey("recivedMandatoryCoins", true);
        ServerData::getInstance()->mandatoryUpdateRewardFlag = true;
    } else if (item->getTag() == UPDATE_LATER_TAG) {
        // Takes the id off the queue, which may already show the next popup; the update popup
        // itself is a child of the lobby and is removed separately below.
        removePopUPIndex(POPUP_UPDATE_AVAILABLE);
        if (engine::Node* lobby = PopUpContext::childOfScene(LOBBY_LAYER_TAG)) {
            PopUpFrame::remove(lobby->getChildByTag(POPUP_UPDATE_AVAILABLE));
        }
        enableUserIntraction();
    }
}

std::string PopUps::maintenanceText(int64_t seconds) {
    // Whole minutes from 60 seconds up, with the rest dropped: 59 gives "59 seconds", 150 gives "2
    // minutes".
    if (seconds < 60) return "Please come back after " + std::to_string(seconds) + " seconds.";
    return "Please come back after " + std::to_string(seconds / 60) + " minutes.";
}

// The text is made once, when the notice opens, and does not count down. The notice has no buttons
// and no tag to find it by.
void PopUps::setServerMaintenancePopUp(engine::Node* node) {
    if (!node) return;
    PopUpFrame frame("serverMaintenenceBg.png", kNoTag);
    engine::Size panel = frame.panel->getContentSize();
    engine::Label* label = PopUpFrame::fittedLabel(
        maintenanceText(int64_t(ServerData::getInstance()->getmaintenance_duration())),
        "fonts/MyriadPro-Regular.otf", 40, engine::Size(520, 40), 10);
    label->setPosition(engine::Vec2(0.5f * panel.width, 0.26f * panel.height));
    frame.panel->addChild(label);
    frame.open(node, kGateZ);
}

// The node should be the lobby layer: accept looks for the popup there, and there is no close
// button, so on another node accept would leave it standing.
void PopUps::setupNewPrivacyPolicypop(engine::Node* node) {
    if (!node || node->getChildByTag(POPUP_PRIVACY_POLICY)) return;
    PopUpFrame frame("lobby/privacyPolicy/bg.png", POPUP_PRIVACY_POLICY);
    engine::Size panel = frame.panel->getContentSize();
    auto pressed = [this](engine::Ref* sender) { settingMenuCB(sender); };
    engine::MenuItem* accept = frame.addMenuItem("lobby/privacyPolicy/accept_btn.png",
                                                 "lobby/privacyPolicy/accept_btn.png",
                                                 engine::Vec2(0, 0), pressed, PRIVACY_ACCEPT_TAG);
    // The height is set from the button's own size, so the button has to exist first; one 100 high
    // lands at 80.
    accept->setPosition(engine::Vec2(0.5f * panel.width, 0.8f * accept->getContentSize().height));
    frame.addMenuItem(
        "lobby/privacyPolicy/terms_of_use_btn.png", "lobby/privacyPolicy/terms_of_use_btn.png",
        engine::Vec2(0.718f * panel.width, 0.49f * panel.height), pressed, PRIVACY_GATE_TERMS_TAG);
    frame.addMenuItem(
        "lobby/privacyPolicy/privacy_policy_btn.png", "lobby/privacyPolicy/privacy_policy_btn.png",
        engine::Vec2(0.39f * panel.width, 0.42f * panel.height), pressed, PRIVACY_GATE_POLICY_TAG);
    frame.open(node, kGateZ);
}

void PopUps::showInternetLostPopUp() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    engine::Node* host =
        scene ? static_cast<engine::Node*>(scene) : director->getNotificationNode();
    // Gives up when there is neither a scene nor a notification node. The re-login overlay bears
    // the same tag, so it also keeps this notice from opening.
    if (!host || host->getChildByTag(POPUP_INTERNET_LOST)) return;

    PopUpFrame frame("no_internet_bg.png", POPUP_INTERNET_LOST);
    // The notification node outlives scenes: a retry there would have nothing to retry.
    if (scene) {
        engine::Size panel = frame.panel->getContentSize();
        frame.addButton(
            "Retry_btn.png", engine::Vec2(0.5f * panel.width, 0.06f * panel.height),
            [this] { internetRetryCB(); }, kRetryZ);
    }
    frame.open(host, kInternetPopupZ);
}

// Clears both hosts, because a notice opened before a scene ran sits on the notification node and
// would otherwise stay there once a scene is running.
void PopUps::deactivateInternetPopup() {
    engine::Director* director = engine::Director::getInstance();
    if (engine::Scene* scene = director->getRunningScene()) {
        scene->removeChildByTag(POPUP_INTERNET_LOST);
    }
    if (engine::Node* bridge = director->getNotificationNode()) {
        bridge->removeChildByTag(POPUP_INTERNET_LOST);
    }
}

// Retry sends nothing: the panel steps aside for a while behind a loader, and only the
// connection's return takes the popup away.
void PopUps::internetRetryCB() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* dim = scene ? scene->getChildByTag(POPUP_INTERNET_LOST) : nullptr;
    if (!dim || dim->getChildren().empty()) return;
    // Relies on the panel being the first child of the dim; a node placed ahead of it would be
    // hidden in its stead.
    engine::Node* panel = dim->getChildren().front();
    // A hidden panel means a retry is already under way; going on would add a second loader and a
    // second timer.
    if (!panel->isVisible()) return;
    if (PopUpContext::app()) {
        PopUpContext::app()->jukeBox(1090, false, "sounds/", false);
        PopUpContext::app()->jukeBox(1005, false, "sounds/", false);
    }
    // The loader hangs on the dim, not on the panel, since a child of a hidden node is not drawn.
    engine::Node* loader =
        GameManager::getInstance()->setupLoaderOnScreen(dim, panel->getPosition());
    panel->setVisible(false);
    // The wait runs on the panel so that it ends with the popup: if the connection returns within
    // the 4 seconds and the notice is removed, the callback does not run on deleted nodes.
    // Otherwise the panel comes back, the loader goes and Retry can be pressed again.
    panel->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kRetryWaitSeconds), engine::CallFunc::create([panel, loader] {
             panel->setVisible(true);
             if (loader) loader->removeFromParentAndCleanup(true);
         })}));
}
