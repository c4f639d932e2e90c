#pragma once

#include "app/GameApplication.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyInput.h"

namespace testing_support {

// A lobby layer that records what the popups switch on and off in it.
class PopUpTestLobby : public Lobby {
  public:
    // It stays on its loading layer: a build would add bars and start-up popups of its own.
    static PopUpTestLobby* create() {
        PopUpTestLobby* lobby = engine::createAndInit<PopUpTestLobby>(-1);
        lobby->unschedule(Lobby::loaderTick());
        return lobby;
    }
    // A new scene holding a new test lobby, running from this frame on.
    static PopUpTestLobby* run() {
        engine::Scene* scene = engine::Scene::create();
        PopUpTestLobby* lobby = create();
        scene->addChild(lobby, 0, LOBBY_LAYER_TAG);
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->advance(0);
        // As at launch: the first scene replaced none, so no scene change is under way.
        if (GameApplication* app = GameApplication::running()) app->setChangingScene(false);
        return lobby;
    }

    void setMachineListEnabled(bool enabled) override { machineListEnabled = enabled; }
    void setKeyboardEnabled(bool enabled) override { keyboardEnabled = enabled; }
    void pauseResumeButtonGAFAnimations() override { ++animationToggles; }
    bool getLayoutBuilt() const override { return layoutBuilt; }
    bool hasDimOverlay() const override { return dimOverlay; }
    bool getHaveHappyHours() const override { return haveHappyHours; }
    void setHaveHappyHours(bool value) override { haveHappyHours = value; }
    void setupLobbyUIsenceAccToServerResponse() override { ++buildRequests; }

    bool machineListEnabled = true;
    bool keyboardEnabled = true;
    int animationToggles = 0;
    bool layoutBuilt = false;
    bool dimOverlay = true;
    bool haveHappyHours = false;
    int buildRequests = 0;
};

}  // namespace testing_support
