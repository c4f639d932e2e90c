/*
 * Scores the three line codes of machine 2006 and turns a wheel draw into a segment and its prize.
 * pay() sorts a line by its number of wilds first, because each wild doubles what stands beside
 * it, and tries the plain combinations only when there is none. The strip and the weight tables
 * run in parallel by stop, the segment ends and prizes by segment, so an entry can't move in one
 * without the other. Nothing is kept between calls.
 */
#include "machines/classic_slide/ZXKDiamond3XRules.h"

namespace {

using Pay = PlainFrameRules::Pay;
constexpr int B = PlainFrameRules::kBlank;
constexpr int W = ZXKDiamond3XRules::kWild;
constexpr int C = ZXKDiamond3XRules::kCherry;

// A symbol's value three of a kind; beside wilds it is multiplied by them.
const PlainFrameRules::CodeValue kThree[] = {{2104, 30}, {2102, 15}, {2107, 10},
                                             {2106, 7},  {2117, 4},  {2105, 3}};

bool isTop(int code) { return code == 2102 || code == 2104; }

const int kTops[2] = {2102, 2104};

}  // namespace

// Blanks hold the even stops. The wild stands only at stop 7 and the bonus symbol at stops 17 and
// 33, so their odds hang on those columns of kWeights.
const int32_t ZXKDiamond3XRules::kStrip[kStops] = {
    B, C, B, 2104, B, 2102, B, W,    B, 2105, B, 2106, B, 2107, B, 2104, B, 2116,
    B, 2105, B, 2106, B, 2107, B, 2102, B, C, B, 2105, B, 2106, B, 2116, B, 2107};

// Levels 1 and 2 are ours: between level 0 and level 4.
const int32_t ZXKDiamond3XRules::kWeights[kLevels][kStops] = {
    {30, 16, 20, 55, 25, 65, 25, 7, 20, 55, 20, 50, 20, 50, 10, 20, 5, 2,
     10, 25, 10, 20, 10, 25, 5, 38, 30, 16, 5, 35, 5, 35, 7, 2, 5, 35},
    {30, 16, 20, 58, 25, 67, 25, 10, 20, 55, 20, 50, 20, 50, 10, 22, 5, 4,
     10, 25, 10, 20, 10, 25, 5, 38, 30, 16, 5, 35, 5, 35, 7, 4, 5, 35},
    {30, 16, 20, 62, 25, 68, 25, 12, 20, 55, 20, 50, 20, 50, 10, 24, 5, 5,
     10, 25, 10, 20, 10, 25, 5, 38, 30, 16, 5, 35, 5, 35, 7, 5, 5, 35},
    {30, 16, 20, 65, 25, 70, 25, 15, 20, 55, 20, 50, 20, 50, 10, 25, 5, 7,
     10, 25, 10, 20, 10, 25, 5, 38, 30, 16, 5, 35, 5, 35, 7, 7, 5, 35},
    {30, 16, 20, 65, 25, 70, 25, 15, 20, 55, 20, 50, 20, 50, 10, 25, 5, 7,
     10, 25, 10, 20, 10, 25, 5, 38, 30, 16, 5, 35, 5, 35, 7, 7, 5, 35},
};

// Read as stops of kStrip, 3 holds 2104 and 7 the wild.
const int ZXKDiamond3XRules::kNearExact[1] = {3};
const int ZXKDiamond3XRules::kNearList[2] = {3, 7};

// The ends are inclusive and must keep rising: segment 1 takes 2 to 91, 90 of the 598 values,
// while segment 2 takes 92 alone.
const int ZXKDiamond3XRules::kSegmentEnds[kSegments] = {1,   91,  92,  172, 173, 248, 252, 312,
                                                        315, 385, 390, 420, 423, 448, 468, 597};
const int ZXKDiamond3XRules::kPrizes[kSegments] = {500, 12, 250, 15, 200, 20, 75, 25,
                                                   125, 30, 100, 35, 150, 40, 50,  10};

int ZXKDiamond3XRules::segmentOf(int r) {
    for (int segment = 0; segment < kSegments; ++segment) {
        if (r <= kSegmentEnds[segment]) return segment;
    }
    // A value past the last end falls into the last segment.
    return kSegments - 1;
}

double ZXKDiamond3XRules::meanPrize() {
    double sum = 0;
    int from = 0;
    for (int segment = 0; segment < kSegments; ++segment) {
        // Segment 0 covers 0 and 1 and adds 2 x 500 = 1000; segment 1 adds 90 x 12 = 1080.
        sum += double(kSegmentEnds[segment] - from + 1) * kPrizes[segment];
        from = kSegmentEnds[segment] + 1;
    }
    return sum / kWheelValues;
}

bool ZXKDiamond3XRules::anticipates(int first, int second) {
    auto high = [](int code) { return code == 2102 || code == 2104 || code == W; };
    if (high(first) && high(second)) return true;
    // 2107 counts beside a wild only; a pair of 2107 does not.
    return (first == 2107 && second == W) || (first == W && second == 2107);
}

Pay ZXKDiamond3XRules::pay(const int* codes) {
    int wilds = 0;
    int64_t m = 1;
    int s1 = 0, s2 = 0;
    unsigned wildMarks = 0, s1Mark = 0, s2Mark = 0;
    for (int i = 0; i < 3; ++i) {
        if (codes[i] == W) {
            ++wilds;
            m *= 2;
            wildMarks |= 1u << i;
        } else if (!s1Mark) {
            s1 = codes[i];
            s1Mark = 1u << i;
        } else {
            s2 = codes[i];
            s2Mark = 1u << i;
        }
    }
    Pay pay;
    pay.marks = wildMarks;
    if (wilds == 3) {
        pay.multiple = 1200;
        return pay;
    }
    if (wilds == 2) {
        // m is 4 here: two wilds and 2104 pay 30 x 4 = 120. Beside a code without a value the
        // wilds pay 4 and only they are marked.
        const int64_t value = PlainFrameRules::valueOf(kThree, s1);
        pay.multiple = value ? value * m : m;
        if (value) pay.marks |= s1Mark;
        return pay;
    }
    if (wilds == 1) {
        // A wild with two cherries is caught here and pays 4 x 2 = 8, ahead of the single-cherry
        // case below.
        if (s1 == s2) {
            const int64_t value = PlainFrameRules::valueOf(kThree, s1);
            pay.multiple = value ? value * m : 2;
            if (value) pay.marks |= s1Mark | s2Mark;
        } else if (isTop(s1) && isTop(s2)) {
            // The mixed pair of tops pays its 12 doubled.
            pay.multiple = 24;
            pay.marks |= s1Mark | s2Mark;
        } else if (s1 == C || s2 == C) {
            pay.multiple = 4;
            pay.marks |= s1 == C ? s1Mark : s2Mark;
        } else {
            pay.multiple = 2;
        }
        return pay;
    }
    int64_t value = 0;
    // Three cherries skip this table and get 4 from kCherries, the same as their value in kThree.
    if (codes[0] != C) value = PlainFrameRules::threeOfAKind(codes, kThree);
    if (!value && PlainFrameRules::allOf(codes, kTops, 2)) value = 12;
    if (!value && PlainFrameRules::allIn(codes, 2105, 2107)) value = 1;
    if (value) {
        pay.multiple = value;
        pay.marks = PlainFrameRules::kAllThree;
        return pay;
    }
    static const int64_t kCherries[4] = {0, 1, 2, 4};
    pay.multiple = kCherries[PlainFrameRules::countOf(codes, C)];
    pay.marks = PlainFrameRules::marksOf(codes, C);
    return pay;
}
