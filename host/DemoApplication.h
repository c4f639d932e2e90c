#pragma once

#include "engine/Application.h"

namespace engine {
class Label;
}

namespace host {

// A small application that shows the loop, the clock, the settings store and the
// Java side at work: a title, a countdown ticking once a second, a run counter
// kept across runs, and a message to the Java side when the countdown ends.
class DemoApplication : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  private:
    void tick();

    engine::Label* _countdown = nullptr;
    int _remaining = 5;
};

}  // namespace host
