/*
 * Scores a line of three codes, decides where a reel may stand, and moves blank side reels when a
 * magnet holds the middle. pay scans the line once and splits by the count of wilds, because a
 * magnet earns a fixed amount beside two wilds, copies its neighbour beside one and joins a symbol
 * group beside none. accepts judges a drawn stop, and drawEnds tells beforehand whether redrawing
 * can finish. pull rewrites the stops in place, so codes must be read from them afterwards for pay
 * to see the moved reels.
 */
#include "machines/classic_slide/ZXKMagnetSlideRules.h"

#include <initializer_list>
#include <utility>

namespace {

using Frame = PlainFrameRules;
using Slide = PostStopSlideRules;

constexpr Frame::CodeValue kSymbols[] = {
    {2104, 15}, {2101, 10}, {2107, 4}, {2106, 3}, {2105, 2}};

bool in(int code, std::initializer_list<int> set) {
    for (int member : set) {
        if (member == code) return true;
    }
    return false;
}

// True when every code is a magnet or one of the group.
bool allWithMagnets(const int* codes, std::initializer_list<int> group) {
    for (int i = 0; i < 3; ++i) {
        if (!ZXKMagnetSlideRules::isMagnet(codes[i]) && !in(codes[i], group)) return false;
    }
    return true;
}

// The magnet amounts leave the wilds' product out: two 2123 around 2111 give 100, not 100 times 9.
// Another symbol is multiplied, so 2122, 2104, 2123 gives 15 * 2 * 3 = 90.
Frame::Pay twoWilds(const int* codes, const Frame::Scan& line) {
    const int third = line.first;
    const unsigned marks = line.wildMarks | line.firstMark;
    const int bigWilds = Frame::countOf(codes, 2123), smallWilds = Frame::countOf(codes, 2122);
    if (ZXKMagnetSlideRules::isMagnet(third)) {
        const bool down = third == ZXKMagnetSlideRules::kPullDown;
        if (bigWilds == 2) return {down ? 200 : 100, marks};
        if (smallWilds == 2) return {down ? 50 : 25, marks};
        return {down ? 20 : 10, marks};
    }
    const int64_t value = Frame::valueOf(kSymbols, third);
    return {value * line.product, value ? marks : line.wildMarks};
}

Frame::Pay oneWild(const Frame::Scan& line) {
    const int64_t m = line.product;
    int a = line.first, b = line.last;
    // A magnet stands for the symbol beside it.
    if (ZXKMagnetSlideRules::isMagnet(a) != ZXKMagnetSlideRules::isMagnet(b)) {
        const int s = ZXKMagnetSlideRules::isMagnet(a) ? b : a;
        const int64_t value = Frame::valueOf(kSymbols, s);
        return {value * m, value ? Frame::kAllThree : line.wildMarks};
    }
    if (a == b) {
        const int64_t value = Frame::valueOf(kSymbols, a);
        return {value * m, value ? Frame::kAllThree : line.wildMarks};
    }
    // Once the pair is sorted, each test needs one order only. 2101 with 2105 goes first, since
    // the next test also takes that pair and would pay m instead of 2 * m. With a 2123, the pair
    // 2104 and 2101 gives 5 * 3 = 15.
    if (a > b) std::swap(a, b);
    if (a == 2101 && b == 2105) return {2 * m, Frame::kAllThree};
    if (in(a, {2101, 2105, 2106, 2107}) && in(b, {2101, 2105, 2106, 2107})) return {m, Frame::kAllThree};
    if (a >= 2101 && b <= 2104) return {5 * m, Frame::kAllThree};
    return {0, line.wildMarks};
}

}  // namespace

Frame::Pay ZXKMagnetSlideRules::pay(const int* codes) {
    // The blank counts as a symbol in the scan, but a line with one never pays.
    const Frame::Scan line = Frame::scan(codes, multiplierOf);
    if (Frame::countOf(codes, Frame::kBlank)) return {0, line.wildMarks};
    if (line.wilds == 3) return {0, line.wildMarks};
    if (line.wilds == 2) return twoWilds(codes, line);
    if (line.wilds == 1) {
        // The second plain symbol is the last one: with one wild there are only two.
        return oneWild(line);
    }
    // The first match pays, so single symbols stand before the mixed groups that contain them:
    // 2101, 2111, 2101 gives 10, while 2101, 2111, 2105 gives 2.
    const std::initializer_list<int> groups[] = {
        {2104}, {2101}, {2107}, {2106}, {2101, 2105}, {2101, 2104}, {2101, 2105, 2106, 2107}};
    const int64_t values[] = {15, 10, 4, 3, 2, 5, 1};
    for (int g = 0; g < 7; ++g) {
        if (allWithMagnets(codes, groups[g])) return {values[g], Frame::kAllThree};
    }
    return {};
}

bool ZXKMagnetSlideRules::anticipates(int first, int second) {
    // The pairs name 2125 and 2103, which this strip never shows on the first two lines.
    auto wild = [](int code) { return code == 2123 || code == 2125; };
    return (wild(first) && (wild(second) || second == 2103)) || (first == 2103 && wild(second));
}

bool ZXKMagnetSlideRules::accepts(const int32_t* strip, int reel, int stop) {
    // A pull can bring either neighbour onto the line, so a side reel is refused next to a magnet
    // too: stop 0 fails there because stop 1 holds 2108.
    const int codes[3] = {strip[Slide::below(stop)], strip[stop], strip[Slide::above(stop)]};
    for (int code : codes) {
        if (reel == 1 ? multiplierOf(code) != 0 : isMagnet(code)) return false;
    }
    return true;
}

bool ZXKMagnetSlideRules::drawEnds(const int32_t* strip, const int32_t* weights) {
    // Both side reels follow one rule on one strip and one set of weights, so reel 0 answers for
    // reel 2.
    for (int reel = 0; reel < 2; ++reel) {
        bool some = false;
        for (int stop = 0; stop < kStops && !some; ++stop)
            some = accepts(strip, reel, stop) && ClassicFrameRules::reachable(weights, kStops, stop);
        if (!some) return false;
    }
    return true;
}

unsigned ZXKMagnetSlideRules::pull(const int32_t* strip, int* stops) {
    const int magnet = strip[stops[1]];
    if (!isMagnet(magnet)) return 0;
    const Slide::Slide way = magnet == kPullUp ? Slide::Slide::Up : Slide::Slide::Down;
    unsigned pulled = 0;
    // The step of two skips the middle reel. A blank at stop 10 goes to 9 under 2111 and to 11
    // under 2108; pulling both sides returns 1 | 4 = 5.
    for (int reel = 0; reel < 3; reel += 2) {
        if (strip[stops[reel]] != Frame::kBlank) continue;
        stops[reel] = Slide::slidStop(stops[reel], way);
        pulled |= 1u << reel;
    }
    return pulled;
}
