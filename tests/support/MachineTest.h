#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "tests/support/MachineSceneTest.h"

namespace testing_support {

// A probe machine built and showing with a spin button, ready to spin on the test clock.
class MachineTest : public MachineSceneTest {
  protected:
    // Opens the probe with these chips; it is built and tagged 1102 on return.
    ProbeMachine* openMachine(int machineCode = 2001, uint64_t chips = 1000000);
    // The spin button's touch phases, as a finger gives them.
    void touch(engine::ui::Widget::TouchEventType phase);
    void tap();
    // Scripted stops for reel set 0 of the next draw: all three on the stop.
    void scriptLine(int stop);
    // Runs frames until the reels stand and the result is paid, at most the given time.
    void runUntilSettled(double maxSeconds = 5.0);
    // The paths of the effects played since the last clear, in order.
    std::vector<std::string> effectsPlayed() const;

    ProbeMachine* machine = nullptr;
};

}  // namespace testing_support
