/*
 * Lists the slides the machine itself has recorded, so nothing is gathered during the spin.
 */
#include "host/SlideSteps.h"

#include "machines/classic_slide/SlideMachine.h"
#include "machines/classic_slide/ZXKMagnetSlide.h"

namespace host {

std::string SlideSteps::take(const GameScene& scene) {
    const auto* machine = dynamic_cast<const SlideMachine*>(&scene);
    if (!machine || machine->slides.empty()) return std::string();
    std::string text = dynamic_cast<const ZXKMagnetSlide*>(machine) ? "pulls" : "slides";
    // Reel 2 up, then reel 0 down, gives "slides 2 up 0 down".
    for (const SlideMachine::Slid& slid : machine->slides)
        text += " " + std::to_string(slid.reel) + (slid.up ? " up" : " down");
    return text;
}

}  // namespace host
