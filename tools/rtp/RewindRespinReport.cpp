/*
 * Prints the rewind, respin and series machines' figures to standard output, for one machine or as
 * table rows for the whole catalogue. The single-machine reports look the code up, have
 * RewindRespinReturn compute or play the figures, then print a heading, the figures, what is left
 * out and the false-win note. No state is kept between calls.
 */
#include "tools/rtp/RewindRespinReport.h"

#include <cstdio>

#include "tools/rtp/ReturnCalculator.h"
#include "tools/rtp/RewindRespinReturn.h"

namespace rtp {

namespace {

using Machine = RewindRespinReturn::Machine;

// Short labels that fit both the "%s %.6f" lines and the table rows; plural or not, they stand
// before a share of the return, not a count.
const char* featureName(const Machine& m) {
    switch (m.feature) {
        case RewindRespinReturn::Feature::Rewind:
            return "rewinds";
        case RewindRespinReturn::Feature::Respin:
            return "respin";
        case RewindRespinReturn::Feature::Series:
            return "free respins";
    }
    return "";
}

// Prints nothing at 0, which stands for no false win. The cast matches %lld on platforms where
// int64_t is a long.
void printFalseWin(int64_t falseWin) {
    if (!falseWin) return;
    std::printf(
        "included: near misses one draw in %lld (a near miss here pays nothing and starts no "
        "feature)\n",
        static_cast<long long>(falseWin));
}

void printHeading(const Machine& m, int level, const char* how) {
    std::printf("machine %d %s, level %d (%s), %s\n", m.code, m.name, level,
                ReturnCalculator::levelName(level), how);
}

}  // namespace

// An unknown code answers false before anything is printed, so the caller can still handle the
// code another way.
bool RewindRespinReport::printExact(int code, int level, int64_t falseWin) {
    const Machine* m = RewindRespinReturn::find(code);
    if (!m) return false;
    const RewindRespinReturn::Exact e = RewindRespinReturn::exact(*m, level, falseWin);
    printHeading(*m, level, "exact over the stationary stop law of its reel rules");
    std::printf("return to player %.6f\nbase game %.6f\n%s %.6f (a spin enters them %.6f)\n", e.rtp,
                e.base, featureName(*m), e.feature, e.featureRate);
    std::printf("hit rate %.6f\nlargest pay %lld x bet\n", e.hitRate,
                static_cast<long long>(e.largestPay));
    std::printf("left out (needs the machine scene or the server): %s\n", m->leftOut);
    printFalseWin(falseWin);
    return true;
}

bool RewindRespinReport::printSimulated(int code, int level, int64_t spins, uint32_t seed,
                                        int64_t falseWin) {
    const Machine* m = RewindRespinReturn::find(code);
    if (!m) return false;
    const RewindRespinReturn::Simulated s =
        RewindRespinReturn::simulate(*m, level, spins, seed, falseWin);
    // The longest text is 20 characters of spins, 17 of wording and 10 of seed, 48 bytes with the
    // terminator, so 96 never cuts it.
    char how[96];
    std::snprintf(how, sizeof how, "%lld spins from seed %u", static_cast<long long>(spins), seed);
    printHeading(*m, level, how);
    // halfWidth99 is half the interval: a return of 0.95 with 0.01 prints [0.940000, 0.960000].
    // The ends are not clamped, so the lower one may fall below 0.
    std::printf("return to player %.6f, 99 %% interval [%.6f, %.6f]\n", s.rtp,
                s.rtp - s.halfWidth99, s.rtp + s.halfWidth99);
    std::printf("base game %.6f\n%s %.6f (a spin entered them %.6f)\n", s.base, featureName(*m),
                s.feature, s.featureRate);
    std::printf("hit rate %.6f\nlargest pay %lld x bet (a spin with its feature)\n", s.hitRate,
                static_cast<long long>(s.largestPay));
    std::printf("left out (needs the machine scene or the server): %s\n", m->leftOut);
    printFalseWin(falseWin);
    return true;
}

void RewindRespinReport::printAllRows(int64_t falseWin) {
    for (const Machine& m : RewindRespinReturn::catalogue()) {
        // The bound matches the five names ReturnCalculator::levelName knows, 0 to 4; a level
        // beyond them would get an empty name. Each row runs its own exact computation.
        for (int level = 0; level < 5; ++level) {
            const RewindRespinReturn::Exact e = RewindRespinReturn::exact(m, level, falseWin);
            // The widths only pad: a name longer than 17 characters is printed whole and shifts
            // the rest of its row.
            std::printf("%-5d %-17s %-5d %-17s %.6f  %.6f  %lld  (base %.6f, %s %.6f)\n", m.code,
                        m.name, level, ReturnCalculator::levelName(level), e.rtp, e.hitRate,
                        static_cast<long long>(e.largestPay), e.base, featureName(m), e.feature);
        }
    }
}

// Kept apart from the rows because the left-out text belongs to the machine, not to a level, and
// so appears once instead of five times.
void RewindRespinReport::printAllNotes() {
    for (const Machine& m : RewindRespinReturn::catalogue())
        std::printf("  %d %s: %s\n", m.code, m.name, m.leftOut);
}

}  // namespace rtp
