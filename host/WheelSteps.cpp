/*
 * Copies the wheel's result while it spins and reports it once the spin has settled.
 */
#include "host/WheelSteps.h"

#include "machines/classic_slide/ZXKDiamond3X.h"

namespace host {

void WheelSteps::watch(const GameScene& scene) {
    const auto* machine = dynamic_cast<const ZXKDiamond3X*>(&scene);
    if (!machine || !machine->wheelSpinning) return;
    // Overwritten each spinning frame, so the last values seen remain.
    _segment = machine->wheelSegment;
    _prize = machine->wheelPrize;
}

std::string WheelSteps::take(const GameScene&) {
    std::string text;
    if (_segment >= 0)
        text = "wheel segment " + std::to_string(_segment) + " x" + std::to_string(_prize);
    // -1 means no wheel was seen; the prize is read only beside a valid segment.
    _segment = -1;
    return text;
}

}  // namespace host
