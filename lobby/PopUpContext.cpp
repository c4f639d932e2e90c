/*
 * Gives popup code static access to the running application, scene and lobby. Each call looks them
 * up afresh and keeps nothing, so results can be null and may change when the scene does.
 */
#include "lobby/PopUpContext.h"

#include "app/GameApplication.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"

namespace {

const int kClickSound = 1005;
const int kOpenSound = 1080;

}  // namespace

GameApplication* PopUpContext::app() {
    return GameApplication::running();
}

engine::Scene* PopUpContext::runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

engine::Node* PopUpContext::childOfScene(int tag) {
    engine::Scene* scene = runningScene();
    return scene ? scene->getChildByTag(tag) : nullptr;
}

Lobby* PopUpContext::runningLobby() {
    // The cast passes null through, so a missing scene, a missing child and a child of another
    // type all give null.
    return dynamic_cast<Lobby*>(childOfScene(LOBBY_LAYER_TAG));
}

void PopUpContext::setShowingScreen(bool value) {
    if (app()) app()->setshowingScreen(value);
}

void PopUpContext::click() {
    if (app()) app()->jukeBox(kClickSound, false, "sounds/", false);
}

void PopUpContext::openSound() {
    if (app()) app()->jukeBox(kOpenSound, false, "sounds/", false);
}
