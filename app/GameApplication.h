#pragma once

#include "engine/Application.h"

// The one application object: launch, pause and resume, and the flags the screens share.
class GameApplication : public engine::Application {
  public:
    GameApplication() = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    virtual bool getshowingScreen() const { return showingScreen; }
    virtual void setshowingScreen(bool value) { showingScreen = value; }

  private:
    bool showingScreen = false;
};
