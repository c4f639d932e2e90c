/*
 * Remembers whether a respin was seen running in a watched frame, until take reports it once and
 * clears it.
 */
#include "host/RespinSteps.h"

#include "machines/classic_hold/ZXKRespin.h"

namespace host {

void RespinSteps::watch(const GameScene& scene) {
    const auto* machine = dynamic_cast<const ZXKRespin*>(&scene);
    if (machine && machine->isRespinRunning()) _respun = true;
}

std::string RespinSteps::take(const GameScene&) {
    std::string text = _respun ? "respin" : "";
    _respun = false;
    return text;
}

}  // namespace host
