#pragma once

#include <cstdint>
#include <vector>

// The carousel's automatic paging: where it stands and which way it runs.
struct CarouselPaging {
    int index = 0;
    int pageCount = 0;
    bool backward = false;
    bool held = false;  // the player is scrolling
};

namespace carousel {

constexpr float kPageSeconds = 4.0f;
constexpr int kSlideLimit = 5;
constexpr int kPiggyThreshold = 3;

// One tick: back and forth between the first page and the last. A single page lets the
// index grow, as the page view then stays where it is.
void step(CarouselPaging& paging);
// The coin-store slide's picture by the server's buy page.
const char* buySlideImage(int64_t buyPage);
// The hot-machine slide joins unless the carousel holds exactly the slide limit.
bool hotMachineSlideFits(int slideCount);
// The hot machine drawn from the list with the shared generator; the last code when the
// list is empty. The slide shows for a code of 0 or more.
int drawHotMachine(const std::vector<double>& hotMachines, int lastCode);

}  // namespace carousel
