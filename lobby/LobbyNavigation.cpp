// The lobby's back key, its touch swallowing and the tear-down before a machine opens.

#include <algorithm>

#include "app/GameApplication.h"
#include "app/JavaBridge.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "lobby/BackKeyRules.h"
#include "lobby/CustomButton.h"
#include "lobby/JXSlidingModule.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyPopupClosers.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"

// Acts on the release of the back key. BackKeyRules picks one row from the tags present and the
// busy flag, and the switch closes just that popup, so stacked popups take one press each.
void Lobby::onKeyReleased(engine::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::KeyCode::KEY_BACK) return;
    engine::Node* scene = getParent();
    // Some popups hang on the scene and others on the lobby, hence two lookups. A lobby without a
    // parent reports no scene popup, and the scene cases below, which use the pointer unchecked,
    // depend on that.
    auto sceneHas = [scene](int tag) { return scene && scene->getChildByTag(tag); };
    auto lobbyHas = [this](int tag) { return getChildByTag(tag) != nullptr; };
    GameApplication* app = GameApplication::running();
    bool busy = app && (app->getChangingScene() || app->getshowingScreen());
    LobbyPopupClosers closers(this);
    switch (BackKeyRules::row(sceneHas, lobbyHas, busy)) {
        case BackKeyRules::kLobbyPage:
            return closers.closeLobbyPage();
        case BackKeyRules::kScenePage:
            scene->removeChildByTag(LOBBY_PAGE_TAG);
            return closers.commonReset();
        case BackKeyRules::kRewardVideo:
            return closers.closeRewardVideo();
        case BackKeyRules::kOfferFailure:
            // The node goes first, then the flags are reset, and the id leaves the queue last, so
            // the reset can't undo flags that a following popup may raise. The two cases below
            // keep the same order.
            scene->removeChildByTag(POPUP_OFFER_FAILURE);
            closers.commonReset();
            return PopUps::getInstance()->removePopUPIndex(POPUP_OFFER_FAILURE);
        case BackKeyRules::kOfferSuccess:
            scene->removeChildByTag(POPUP_OFFER_SUCCESS);
            // Clears only the copy in memory; setSomeScreen loads it again from the device's
            // stored offer id.
            ServerData::getInstance()->lastOfferId.clear();
            closers.commonReset();
            return PopUps::getInstance()->removePopUPIndex(POPUP_OFFER_SUCCESS);
        case BackKeyRules::kUpdatePopup:
            removeChildByTag(POPUP_UPDATE_AVAILABLE);
            closers.commonReset();
            return PopUps::getInstance()->removePopUPIndex(POPUP_UPDATE_AVAILABLE);
        case BackKeyRules::kStorePage:
        case BackKeyRules::kSettingsPopup: {
            // The two rows share this code: tag 2618 is taken if present, otherwise 2619. If
            // neither is there, only the reset runs.
            int tag = lobbyHas(2618) ? 2618 : 2619;
            if (engine::Node* popup = getChildByTag(tag)) {
                popup->removeAllChildrenWithCleanup(true);
                popup->removeFromParent();
            }
            return closers.commonReset();
        }
        case BackKeyRules::kTimedDeal:
            if (app) app->dealHiding(false);
            return;
        case BackKeyRules::kInstantDeal:
            return closers.closeInstantDeal();
        case BackKeyRules::kExitDialog:
            SendMessageWithParams("showGameExitPopup", engine::Value());
            return;
        // The key is used up without any effect in these states.
        case BackKeyRules::kPurchaseRunning:
        case BackKeyRules::kWheelOrLoading:
        case BackKeyRules::kBusy:
            return;
    }
}

void Lobby::setTouchSwallowing(engine::Node* node) {
    if (!node) return;
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing works only for touches the listener claims, so the began handler has to return
    // true. It does so wherever the touch lands, not just inside the node.
    listener->setSwallowTouches(true);
    // No lobby in the handler: a swallowed node such as the timed deal may outlive it.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    // Scene-graph priority ties the listener to the node: whatever is drawn above it still gets
    // touches first, and the listener goes when the node is destroyed.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, node);
}

bool Lobby::onTouchesBegan(engine::Touch*, engine::Event*) {
    return true;
}

void Lobby::setMachineListEnabled(bool enabled) {
    if (machineList) machineList->setEnabled(enabled);
}

void Lobby::setKeyboardEnabled(bool enabled) {
    if (keyboardListener) keyboardListener->setEnabled(enabled);
}

// Animations run only while nothing covers the lobby, and a button's only while on screen.
void Lobby::pauseResumeButtonGAFAnimations() {
    GameApplication* app = GameApplication::running();
    // Reads the app's showing flag, not the lobby's own, so that flag must be up to date before
    // this is called.
    bool covered = app && app->getshowingScreen();
    for (CustomButton* button : machineButtons)
        button->setAnimState(!covered && isOnScreen(button));
    pauseBarAnimations(covered);
}

// Takes down more than the top bar: callbacks, machine buttons, queued popups, bottom bar and
// retained textures. Pointers are nulled and vectors emptied along the way, so methods that test
// them find nothing to use. The scroll view itself stays, without its machine buttons.
void Lobby::unscheduleTopbar() {
    unscheduleAllCallbacks();
    if (topBar) {
        topBar->unscheduleAllCallbacks();
        topBar->removeAllChildrenWithCleanup(true);
        topBar->removeFromParent();
        topBar = nullptr;
    }
    std::vector<CustomButton*> buttons;
    // Empties the member before any button is removed, so the scroll handler can't reach one that
    // is being destroyed.
    buttons.swap(machineButtons);
    for (CustomButton* button : buttons) {
        button->removeAllChildrenWithCleanup(true);
        button->removeFromParent();
    }
    // Ids left here would make the next setSomeScreen treat the queue as held and show the old
    // head first.
    PopUps::getInstance()->popupQueue.clear();
    if (bottomPanel) {
        bottomPanel->stopAllActions();
        bottomPanel->removeAllChildrenWithCleanup(true);
        bottomPanel->removeFromParent();
        bottomPanel = nullptr;
    }
    if (bottomBackground) {
        bottomBackground->removeAllChildrenWithCleanup(true);
        bottomBackground->removeFromParent();
        bottomBackground = nullptr;
    }
    forgetBottomBar();
    // Released after the nodes that may draw them are gone. Each entry must match one retain, and
    // clearing the vector prevents a second release.
    for (engine::Texture2D* texture : retainedTextures) texture->release();
    retainedTextures.clear();
}

// With the pointer nulled, a later setScrollView places the list from the safe area instead of the
// carousel.
void Lobby::removeSlidingbar() {
    if (!carousel) return;
    carousel->removeAllChildrenWithCleanup(true);
    carousel->removeFromParentAndCleanup(true);
    carousel = nullptr;
}

void Lobby::setHappyHoursPop() {
    PopUps::getInstance()->setHappyHoursPop(this);
}

void Lobby::happyPopCB(engine::Ref* sender) {
    PopUps::getInstance()->happyPopCB(sender);
}
