/*
 * Holds the strip, weights and line pay of machine 2014. Weights match the strip stop by stop, and
 * pay() goes from the exact triple to the mixed groups, leaving an empty pay when none fits.
 */
#include "machines/classic_slide/ZXKFreeSpinnerRules.h"

namespace {

constexpr int B = PlainFrameRules::kBlank;

const PlainFrameRules::CodeValue kThree[] = {{2102, 45}, {2103, 20}, {2104, 15},
                                             {2107, 10}, {2106, 7},  {2105, 4}};

}  // namespace

// Blanks hold the even stops. The free-spin codes stand at stops 1, 9, 21 and 33, and their odds
// are the weights in those columns.
const int32_t ZXKFreeSpinnerRules::kStrip[kStops] = {
    B, 2122, B, 2102, B, 2103, B, 2104, B, 2123, B, 2107, B, 2106, B, 2105, B, 2106,
    B, 2104, B, 2125, B, 2105, B, 2107, B, 2106, B, 2102, B, 2103, B, 2122, B, 2105};

// Levels 1 and 2 are ours, summing to 853 and 908: level 0 with the high symbols raised.
const int32_t ZXKFreeSpinnerRules::kWeights[kLevels][kStops] = {
    {35, 3, 1, 55, 1, 60, 1, 64, 20, 4, 1, 90, 1, 75, 1, 100, 30, 50,
     15, 15, 15, 2, 1, 30, 1, 35, 1, 20, 1, 10, 1, 15, 25, 2, 1, 30},
    {35, 4, 1, 62, 1, 68, 1, 72, 20, 5, 1, 90, 1, 75, 1, 100, 30, 55,
     15, 20, 15, 2, 1, 30, 1, 35, 1, 20, 1, 16, 1, 15, 25, 2, 1, 30},
    {35, 5, 1, 70, 1, 78, 1, 80, 20, 5, 1, 95, 1, 78, 1, 100, 30, 60,
     15, 25, 15, 3, 1, 30, 1, 35, 1, 20, 1, 25, 1, 15, 25, 2, 1, 30},
    {30, 10, 1, 160, 1, 200, 1, 190, 20, 8, 1, 190, 1, 170, 1, 210, 15, 80,
     1, 60, 15, 5, 1, 70, 1, 65, 1, 50, 1, 40, 1, 50, 25, 4, 1, 80},
    {30, 10, 1, 160, 1, 200, 1, 190, 20, 8, 1, 190, 1, 170, 1, 210, 15, 80,
     1, 60, 15, 5, 1, 70, 1, 65, 1, 50, 1, 40, 1, 50, 25, 4, 1, 80},
};

// Read as stops of kStrip, 19 holds 2104 and 29 holds 2102.
const int ZXKFreeSpinnerRules::kNearExact[2] = {19, 29};
const int ZXKFreeSpinnerRules::kNearList[2] = {19, 29};

PlainFrameRules::Pay ZXKFreeSpinnerRules::pay(const int* codes) {
    PlainFrameRules::Pay pay;
    int64_t value = PlainFrameRules::threeOfAKind(codes, kThree);
    // The triple must be tried first: three 2102 also lie in this range and would pay 12 instead
    // of 45. A line of 2102, 2103 and 2104 gets the 12.
    if (!value && PlainFrameRules::allIn(codes, 2102, 2104)) value = 12;
    if (!value && PlainFrameRules::allIn(codes, 2105, 2107)) value = 3;
    if (value) {
        pay.multiple = value;
        pay.marks = PlainFrameRules::kAllThree;
    }
    return pay;
}
