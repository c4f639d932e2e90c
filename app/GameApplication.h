#pragma once

#include <string>

#include "engine/Application.h"

// The one application object; here only the sound by id.
class GameApplication : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    void jukeBox(int, bool, const std::string&, bool) {}
};
