/*
 * Words the locked reels by comparing them with those the previous call saw.
 */
#include "host/HoldSteps.h"

#include "slot/GameScene.h"

namespace host {

std::string HoldSteps::take(const GameScene& machine) {
    unsigned locked = 0;
    std::string reels;
    for (int reel = 0; reel < 3; ++reel) {
        if (!machine.isReelHeld(reel)) continue;
        locked |= 1u << reel;
        reels += " " + std::to_string(reel);
    }
    std::string text;
    if (locked) {
        // No reel in common means fresh locks; masks 1 then 3 share reel 0, giving "hold, locks 0
        // 1".
        text = (locked & ~_lockedBefore) == locked ? "locks" + reels : "hold, locks" + reels;
    } else if (_lockedBefore) {
        text = "hold ends";
    }
    _lockedBefore = locked;
    return text;
}

}  // namespace host
