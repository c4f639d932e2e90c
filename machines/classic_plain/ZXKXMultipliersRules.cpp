/*
 * Pays each screen by machine 2001's rules and sums the four into one multiple of the bet.
 */
#include "machines/classic_plain/ZXKXMultipliersRules.h"

#include "machines/classic_plain/ZXKQuintuple5xRules.h"

PlainFrameRules::Pay ZXKXMultipliersRules::pay(const int* codes) {
    return ZXKQuintuple5xRules::pay(codes);
}

// Needs twelve stops, each a valid strip index, as none is checked. Screens paying 5, 0, 12 and 3
// return 20.
int64_t ZXKXMultipliersRules::payScreens(const int32_t* strip, const int* stops,
                                         PlainFrameRules::Pay* screenPays) {
    int64_t total = 0;
    for (int s = 0; s < kScreens; ++s) {
        const int codes[3] = {strip[stops[3 * s]], strip[stops[3 * s + 1]],
                              strip[stops[3 * s + 2]]};
        const PlainFrameRules::Pay screen = pay(codes);
        if (screenPays) screenPays[s] = screen;
        total += screen.multiple;
    }
    return total;
}
