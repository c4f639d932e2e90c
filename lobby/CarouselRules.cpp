/*
 * Moves the carousel one page per tick and chooses what its special slides show.
 */
#include "lobby/CarouselRules.h"

#include "engine/Random.h"

namespace carousel {

// With three pages the index runs 0, 1, 2, 1, 0 and then forward again. A held carousel keeps both
// its page and its direction.
void step(CarouselPaging& paging) {
    if (paging.held) return;
    if (paging.backward) {
        int before = paging.index--;
        if (before == 1) paging.backward = false;
        return;
    }
    ++paging.index;
    if (paging.index == paging.pageCount - 1) paging.backward = true;
}

const char* buySlideImage(int64_t buyPage) {
    return buyPage == 4 ? "RotatingModule/buyPageSlide2.png" : "RotatingModule/buyPageSlide1.png";
}

bool hotMachineSlideFits(int slideCount) {
    return slideCount != kSlideLimit;
}

int drawHotMachine(const std::vector<double>& hotMachines, int lastCode) {
    if (hotMachines.empty()) return lastCode;
    // The draw runs over indexes 0 to size minus 1, hence the early return for an empty list.
    int64_t last = static_cast<int64_t>(hotMachines.size()) - 1;
    return static_cast<int>(hotMachines[static_cast<size_t>(engine::Random::uniformInt(0, last))]);
}

}  // namespace carousel
