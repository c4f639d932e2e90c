#pragma once

#include "engine/Ref.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyInput.h"

namespace testing_support {

// A lobby layer that records what the popups switch on and off in it.
class PopUpTestLobby : public Lobby, public LobbyInput {
  public:
    static PopUpTestLobby* create() { return engine::createAndInit<PopUpTestLobby>(-1); }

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
