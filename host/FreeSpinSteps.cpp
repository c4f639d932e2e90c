#include "host/FreeSpinSteps.h"

#include "machines/classic_slide/ZXKFreeSpins.h"
#include "slot/GameScene.h"

namespace host {

bool FreeSpinSteps::roundRunning(const GameScene& machine) const {
    return machine.freeSpinMode || machine.freeSpinCount > 0;
}

void FreeSpinSteps::watch(const GameScene& machine) {
    // A free spin starts with the mode already on; its win is known once its reels stand.
    if (machine.isRolling && !_wasRolling) {
        _inFreeSpin = machine.freeSpinMode;
        _freeSpins += _inFreeSpin;
    } else if (!machine.isRolling && _wasRolling && _inFreeSpin) {
        _won += machine.getCurrentWin();
    }
    _wasRolling = machine.isRolling;
}

std::string FreeSpinSteps::take(const GameScene& machine) {
    // The last free spin settles the round before a frame sees its reels stand.
    if (_wasRolling && _inFreeSpin) _won += machine.getCurrentWin();
    // 2012 pays a new wild after its mirage has grown, past the frame its reels stood.
    if (const auto* mirages = dynamic_cast<const ZXKFreeSpins*>(&machine))
        _won = _freeSpins > 0 ? mirages->freeSpinTotal : 0;
    std::string text;
    if (_freeSpins > 0)
        text = "free spins " + std::to_string(_freeSpins) + " won " + std::to_string(_won);
    _wasRolling = _inFreeSpin = false;
    _freeSpins = 0;
    _won = 0;
    return text;
}

}  // namespace host
