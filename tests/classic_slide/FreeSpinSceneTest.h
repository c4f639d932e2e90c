#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/classic_plain/PlainSceneTest.h"

// A free-spin machine spun on the test clock: each spin, the player's or a free one, lands
// on scripted stops as its reels start.
class FreeSpinSceneTest : public PlainSceneTest {
  protected:
    // Waits for the next spin to start by itself; the seconds it took, or -1 when none did.
    double waitForSpin(double most = 10) {
        for (double t = 0; t < most; t += 1.0 / 60) {
            if (machine->isRolling) return t;
            advance(1.0 / 60);
        }
        return machine->isRolling ? most : -1;
    }
    // The running spin lands on these stops; runs until its reels stand.
    void land(const std::vector<int>& stops) {
        for (size_t i = 0; i < stops.size(); ++i) machine->resultStops[i] = stops[i];
        for (double t = 0; t < 12 && machine->isRolling; t += 1.0 / 60) advance(1.0 / 60);
    }
    int spinReports() const {
        const std::vector<std::string> sent = paths();
        return static_cast<int>(std::count(sent.begin(), sent.end(), "game_user/spin"));
    }
};
