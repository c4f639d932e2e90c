// The hourly gift's page and mark, until the gift itself is built.

#include "app/GameApplication.h"
#include "lobby/Lobby.h"

void Lobby::setHourlyPage() {
    if (auto* app = GameApplication::running()) app->setshowingScreen(false);
}

void Lobby::createHourlyBonusTwoXImage() {}
