/*
 * Holds the respin machine's pay table, its checks on strips and weights, and the wiggle's moves,
 * all without touching the scene. pay prices lines with wilds first and falls through to the plain
 * combinations. The two checks share one condition: every reel must keep at least one stop that
 * its rule accepts, or a draw could not succeed.
 */
#include "machines/classic_hold/ZXKRespinRules.h"

#include <algorithm>

#include "engine/Log.h"

namespace {

using Frame = PlainFrameRules;

constexpr Frame::CodeValue kValues[] = {{2104, 45}, {2101, 25}, {2107, 15}, {2106, 10}, {2105, 5}};

bool isBar(int code) {
    return code == 2101 || Frame::isBar(code);
}

}  // namespace

// The multiplier is read off the code itself: plain wild 2122 gives 2, respin wild 2135 gives 3.
// Zero means the code is no wild.
int ZXKRespinRules::multiplierOf(int code) {
    if (isPlainWild(code)) return code - 2120;
    if (isRespinWild(code)) return code - 2132;
    return 0;
}

Frame::Pay ZXKRespinRules::pay(const int* codes, bool threeSprites) {
    if (threeSprites) {
        const Frame::Scan line = Frame::scan(codes, multiplierOf);
        const int64_t p = line.product;
        if (line.wilds >= 1) {
            int twos = 0;
            int fives = 0;
            for (int i = 0; i < 3; ++i) {
                twos += multiplierOf(codes[i]) == 2;
                fives += multiplierOf(codes[i]) == 5;
            }
            // A fixed prize that replaces the product, which would be 2 * 2 * 5 = 20.
            if (twos == 2 && fives == 1) return {1000, Frame::kAllThree};
            const int64_t value = Frame::valueOf(kValues, line.first, 0);
            // With wilds of 2 and 5 beside a 2104 this pays 45 * 10 = 450. A symbol without a
            // value leaves the bare product, and just the wilds are marked.
            if (line.wilds >= 2)
                return {value ? value * p : p, line.wildMarks | (value ? line.firstMark : 0u)};
            const int s1 = line.first;
            const int s2 = line.last;
            if (s1 == s2) {
                return value ? Frame::Pay{value * p, Frame::kAllThree}
                             : Frame::Pay{p, line.wildMarks};
            }
            const bool oneFive = (s1 == 2101 || s1 == 2105) && (s2 == 2101 || s2 == 2105);
            // Tested before the general bar mix, which pays 3: 2101 and 2105 beside a wild of 3
            // give 15.
            if (oneFive) return {5 * p, Frame::kAllThree};
            if (isBar(s1) && isBar(s2)) return {3 * p, Frame::kAllThree};
            return {p, line.wildMarks};
        }
    }
    // Three 2105 pay the 5 of the {2101, 2105} line either way.
    if (const int64_t three = Frame::threeOfAKind(codes, kValues)) return {three, Frame::kAllThree};
    static constexpr int kOneFive[2] = {2101, 2105};
    if (Frame::allOf(codes, kOneFive, 2)) return {5, Frame::kAllThree};
    if (isBar(codes[0]) && isBar(codes[1]) && isBar(codes[2])) return {3, Frame::kAllThree};
    return {};
}

bool ZXKRespinRules::takesTable(const int32_t* strip, const int32_t* weights) {
    return Frame::isSoundTable(weights, kStops) &&
           RedrawRules::leavesEveryReelAStop(strip, weights, kStops, accepts);
}

bool ZXKRespinRules::takeServerStrip(int32_t* strip, const std::vector<int>& server,
                                     const int32_t (*tables)[45]) {
    // Shorter lists are refused outright. One of more than kStops entries is cut, and one in
    // between replaces the front while the remaining stops keep their old codes.
    if (server.size() < static_cast<size_t>(Frame::kStops)) return false;
    int32_t next[kStops];
    std::copy(strip, strip + kStops, next);
    const size_t taken = std::min(server.size(), static_cast<size_t>(kStops));
    std::copy(server.begin(), server.begin() + static_cast<long>(taken), next);
    for (int level = 0; level < Frame::kLevels; ++level) {
        // An unsound table cannot decide about the strip, so it is passed over.
        if (!Frame::isSoundTable(tables[level], kStops)) continue;
        if (!RedrawRules::leavesEveryReelAStop(next, tables[level], kStops, accepts)) {
            log_printf(
                "physical_reel refused: with it a reel of level %d draws no stop its "
                "rule accepts; the previous strip stays",
                level);
            return false;
        }
    }
    // Copied after every level has agreed, so a refusal leaves the caller's strip whole.
    std::copy(next, next + kStops, strip);
    return true;
}

std::vector<int> ZXKRespinRules::wiggleOf(int respinWild) {
    // These ten moves add up to 2 thirds up. The endings bring 2134 to one third down, 2135 to one
    // third up and any other code back to zero; setDummyWild undoes exactly these shifts, so both
    // must change together.
    std::vector<int> moves = {1, 1, -1, -1, -1, -1, 1, 1, 1, 1};
    if (respinWild == 2134) {
        moves.insert(moves.end(), {-1, -1, -1});
    } else if (respinWild == 2135) {
        moves.push_back(-1);
    } else {
        moves.insert(moves.end(), {-1, -1});
    }
    return moves;
}
