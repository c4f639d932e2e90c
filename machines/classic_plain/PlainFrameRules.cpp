/*
 * Vets, copies and totals the weight tables of the plain classic machines and answers their code
 * tests for anticipation and flash. Each table of a tuning record goes through the same check as
 * other tables before it overwrites a machine's copy, so a refused one leaves the earlier weights
 * in force. Nothing is stored here; the tables belong to the callers.
 */
#include "machines/classic_plain/PlainFrameRules.h"

#include <cstring>
#include <limits>

#include "engine/Log.h"
#include "engine/Random.h"
#include "server/DownloadedAppData.h"
#include "slot/SpinRules.h"

uint32_t PlainFrameRules::SharedDraw::operator()() const {
    return engine::Random::next31();
}

bool PlainFrameRules::isSoundTable(const int32_t* weights, int count) {
    // The count is tested first because a negative one would turn into a huge size_t in the cast.
    return count > 0 && SpinRules::soundWeights(weights, static_cast<size_t>(count));
}

bool PlainFrameRules::takeTable(int32_t* into, const int32_t* from, int count, const char* source) {
    if (!isSoundTable(from, count)) {
        log_printf(
            "weight table from %s refused (a negative weight or a total below 2); "
            "the previous one stays",
            source);
        return false;
    }
    std::memcpy(into, from, sizeof(int32_t) * static_cast<size_t>(count));
    return true;
}

bool PlainFrameRules::takeTuning(const DownloadedAppData& record, int code, int32_t (*tables)[45]) {
    // Blocks start at code 2001, so code 2011 reads block 10.
    const int machine = code - 2001;
    if (machine < 0 || machine >= DownloadedAppData::kMachines) return false;
    for (int level = 0; level < kLevels; ++level) {
        takeTable(tables[level], record.weights[machine][level], kStops, "config.dat");
    }
    // True says only that the code has a block: a refused level keeps its old weights while the
    // other levels are still taken.
    return true;
}

int32_t PlainFrameRules::total(const int32_t* weights, int count) {
    // The sum runs in 64 bits so the range test sees the real total; the 0 returned for a bad one
    // is below 2, where a draw gives stop 0.
    int64_t sum = 0;
    for (int j = 0; j < count; ++j) sum += weights[j];
    // Tables pass isSoundTable first; a bad one must not wrap into a plausible total.
    if (sum < 0 || sum > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(sum);
}

bool PlainFrameRules::inPairs(const CodePair* pairs, int count, int first, int second) {
    for (int i = 0; i < count; ++i) {
        if (pairs[i].first == first && pairs[i].second == second) return true;
    }
    return false;
}

bool PlainFrameRules::anticipatesWildRange(int first, int second) {
    const bool secondWild = second >= 2122 && second <= 2127;
    if (first >= 2102 && first <= 2104) return second == first || secondWild;
    // These two need a wild second: 2107 then 2125 anticipates, 2107 then 2107 does not.
    if (first == 2101 || first == 2107) return secondWild;
    if (first >= 2122 && first <= 2127) {
        return (second >= 2101 && second <= 2104) || second == 2107 || secondWild;
    }
    return false;
}

bool PlainFrameRules::flashes(int code, int reelIndex) {
    // The reel index matters for 2104 alone.
    return (code >= 2122 && code <= 2125) || (code == 2104 && reelIndex == 0);
}
