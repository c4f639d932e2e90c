#pragma once

#include "engine/Application.h"

// The one application object: launch, pause and resume, and the fields the lobby, the machines
// and the server client share.
class GameApplication : public engine::Application {
  public:
    GameApplication() = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    ~GameApplication() override = default;

    virtual bool getshowingScreen() const { return showingScreen; }
    virtual void setshowingScreen(bool value) { showingScreen = value; }
    bool showingScreen = false;

    // Code of the machine being played, or the last one played as the login reports it.
    int currentMachineCode = 0;
};
