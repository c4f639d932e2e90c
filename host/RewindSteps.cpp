/*
 * Counts the rolls that begin during a rewind, frame by frame, and turns the count into text once
 * the spin has settled. The watch calls gather, and take reports and clears the state for the next
 * spin.
 */
#include "host/RewindSteps.h"

#include "machines/classic_hold/LightningRewindMachine.h"

namespace host {

void RewindSteps::watch(const GameScene& scene) {
    const auto* machine = dynamic_cast<const LightningRewindMachine*>(&scene);
    if (!machine) return;
    // A zero length is skipped, so the last positive one survives until take.
    if (machine->getSeriesLength() > 0) _series = machine->getSeriesLength();
    // A replay is a roll that starts while the rewind flag is set.
    if (machine->isRolling && !_wasRolling && machine->getHaveReversal()) ++_replays;
    // Stored after the test above, so a roll lasting many frames counts once.
    _wasRolling = machine->isRolling;
}

std::string RewindSteps::take(const GameScene&) {
    std::string text;
    // Two replays in a series of 3 give "rewind 1 of 3, rewind 2 of 3".
    for (int replay = 1; replay <= _replays; ++replay) {
        text += (text.empty() ? "" : ", ") + std::string("rewind ") + std::to_string(replay) +
                " of " + std::to_string(_series);
    }
    _replays = 0;
    _series = 0;
    _wasRolling = false;
    return text;
}

}  // namespace host
