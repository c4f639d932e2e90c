#include "lobby/LobbyPopupClosers.h"

#include "app/GameApplication.h"
#include "engine/DrawNode.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "store/InstantDealPopup.h"

void LobbyPopupClosers::commonReset() {
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
    _lobby->setShowingScreen(false);
    if (_lobby->machineList) _lobby->machineList->setEnabled(true);
    if (_lobby->keyboardListener) _lobby->keyboardListener->setEnabled(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void LobbyPopupClosers::closeLobbyPage() {
    PopUps* popups = PopUps::getInstance();
    _lobby->removeChildByTag(LOBBY_PAGE_TAG);
    if (_lobby->machineList) _lobby->machineList->setEnabled(true);
    _lobby->setShowingScreen(false);
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
    if (_lobby->dimOverlay) _lobby->dimOverlay->clear();
    // The happy-hours popup waits at the head of the queue; its close lets the rest show.
    if (!popups->popupQueue.empty() && popups->popupQueue.front() == POPUP_HAPPY_HOURS)
        popups->removePopUPIndex(POPUP_HAPPY_HOURS);
}

void LobbyPopupClosers::closeRewardVideo(engine::Node* popup) {
    PopUps* popups = PopUps::getInstance();
    if (popup) popup->removeFromParent();
    commonReset();
    bool machineSwitch =
        !popups->popupQueue.empty() && popups->popupQueue.front() == POPUP_MACHINE_SWITCH_REWARD;
    popups->removePopUPIndex(machineSwitch ? POPUP_MACHINE_SWITCH_REWARD : POPUP_REWARD_VIDEO);
}

void LobbyPopupClosers::closeInstantDeal() {
    _lobby->removeChildByTag(POPUP_INSTANT_DEAL);
    commonReset();
    PopUps::getInstance()->removePopUPIndex(POPUP_INSTANT_DEAL);
}
