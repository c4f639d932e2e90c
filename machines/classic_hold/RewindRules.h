#pragma once

#include <cstdint>

// The rewind of machines 2002 and 2016 without a scene: after a paying result the machine may
// replay it one to three times for free, each replay paying again. The count lives in the
// scene; these rules say what a paid result does to it.
struct RewindRules {
    // What a paid result leads to.
    enum class Step {
        None,   // no series, none starts
        Start,  // a series of count rewinds starts: the announcement, then the first replay
        Next,   // a replay was paid and more are owed: the next announcement
        End     // the last replay was paid: the reels turn forward again
    };

    // One roll after a paid result. The first draw is taken on every roll, series or not; a
    // series starts when (r mod 100) mod divisor is 0 (12 on 2002, 9 on 2016) and holds
    // (second draw mod 3) + 1 rewinds. A result that showed an excitement pair rolls nothing.
    template <class Gen>
    static Step afterPaidResult(Gen& next31, int& reversalCount, bool excitementShown,
                                int divisor) {
        if (excitementShown) return Step::None;
        const uint32_t r = next31();
        if (reversalCount <= 0) {
            reversalCount = 0;
            if (!startsSeries(r, divisor)) return Step::None;
            reversalCount = lengthOf(next31());
            return Step::Start;
        }
        --reversalCount;
        return reversalCount > 0 ? Step::Next : Step::End;
    }
    static bool startsSeries(uint32_t r, int divisor) { return (r % 100) % uint32_t(divisor) == 0; }
    static int lengthOf(uint32_t r) { return static_cast<int>(r % 3) + 1; }

    // The exact chance that a roll starts a series, and the mean length of one, under a
    // uniform draw of [0, 2^31).
    static double startChance(int divisor);
    static double meanLength();
    // How many times a paying result without an excitement pair is paid on average.
    static double paidTimes(int divisor) { return 1 + startChance(divisor) * meanLength(); }
};
