#include "lobby/LobbyPopupClosers.h"

#include "app/GameApplication.h"
#include "engine/DrawNode.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"

void LobbyPopupClosers::commonReset() {
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
    _lobby->setShowingScreen(false);
    if (_lobby->machineList) _lobby->machineList->setEnabled(true);
    if (_lobby->keyboardListener) _lobby->keyboardListener->setEnabled(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void LobbyPopupClosers::closeLobbyPage() {
    PopUps* popups = PopUps::getInstance();
    // The happy-hours popup stands at the head of the queue; its own close lets the rest show.
    bool happyHours =
        !popups->popupQueue.empty() && popups->popupQueue.front() == POPUP_HAPPY_HOURS;
    if (happyHours) {
        if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
        if (_lobby->machineList) _lobby->machineList->setEnabled(true);
        if (_lobby->dimOverlay) _lobby->dimOverlay->clear();
        return popups->happyPopCB(nullptr);
    }
    _lobby->removeChildByTag(LOBBY_PAGE_TAG);
    if (_lobby->machineList) _lobby->machineList->setEnabled(true);
    _lobby->setShowingScreen(false);
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
    if (_lobby->dimOverlay) _lobby->dimOverlay->clear();
}

// The reset first: the popup's close may show the next one, which sets the flags again.
void LobbyPopupClosers::closeRewardVideo() {
    commonReset();
    PopUps::getInstance()->closeRewardVideoPopUp();
}

void LobbyPopupClosers::closeInstantDeal() {
    PopUps::getInstance()->closeInstantDeal();
}
