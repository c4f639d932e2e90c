/*
 * Turns a reel's stop law into a law over codes in one pass, so simulate-free sums run over fewer
 * cases.
 */
#include "tools/rtp/CodeOutcome.h"

#include <algorithm>

namespace rtp {

std::vector<CodeOutcome> outcomesByCode(const std::vector<long double>& stopLaw,
                                        const int32_t* strip, int stops) {
    std::vector<CodeOutcome> outcomes;
    for (int stop = 0; stop < stops; ++stop) {
        if (stopLaw[size_t(stop)] <= 0) continue;
        const int code = strip[stop];
        // A code seen again adds to its entry: codes 5, 7, 5 at chances 0.2, 0.3, 0.5 give 5 at
        // 0.7, then 7 at 0.3.
        auto same = std::find_if(outcomes.begin(), outcomes.end(),
                                 [code](const CodeOutcome& o) { return o.code == code; });
        if (same == outcomes.end()) {
            outcomes.push_back({code, stopLaw[size_t(stop)]});
        } else {
            same->chance += stopLaw[size_t(stop)];
        }
    }
    return outcomes;
}

}  // namespace rtp
