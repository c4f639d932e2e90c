/*
 * Reads the respin count from the machine when the text is taken, with no state of its own.
 */
#include "host/SeriesSteps.h"

#include "machines/classic_hold/SpinTillYouWinMachine.h"

namespace host {

std::string SeriesSteps::take(const GameScene& scene) {
    const auto* machine = dynamic_cast<const SpinTillYouWinMachine*>(&scene);
    // A scene of another type counts as zero respins.
    const int respins = machine ? machine->getFreeRespins() : 0;
    return respins > 0 ? "free respins " + std::to_string(respins) : "";
}

}  // namespace host
