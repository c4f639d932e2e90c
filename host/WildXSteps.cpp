/*
 * Notes a multiplier each time the machine's current column changes, and joins the notes when the
 * spin settles.
 */
#include "host/WildXSteps.h"

#include "machines/classic_hold/ZXKWildX.h"
#include "machines/classic_hold/ZXKWildXRules.h"

namespace host {

void WildXSteps::watch(const GameScene& scene) {
    const auto* machine = dynamic_cast<const ZXKWildX*>(&scene);
    if (!machine) return;
    const int column = machine->getCurrentWildIndx();
    if (column == _lastColumn) return;
    // Remembered even when out of range, so a column that comes back after -1 is noted again.
    _lastColumn = column;
    if (column < 0 || column > 2 || machine->wildChoice[column] < 0) return;
    const int code = machine->wildCodes[machine->wildChoice[column]];
    // The leading space lets take join " x2 x3" into "multipliers x2 x3".
    _landed += " x" + std::to_string(ZXKWildXRules::multiplierOf(code));
}

std::string WildXSteps::take(const GameScene&) {
    std::string text = _landed.empty() ? std::string() : "multipliers" + _landed;
    _landed.clear();
    _lastColumn = -1;
    return text;
}

}  // namespace host
