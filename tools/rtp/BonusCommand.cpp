// The command-line side of the bonus games' pay: what slots-rtp --bonus prints.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/rtp/BonusGameReturn.h"

namespace rtp {

namespace {

const char* const kUsage =
    "usage: slots-rtp --bonus GAME [MODE] --exact\n"
    "       slots-rtp --bonus GAME [MODE] --spins N [--seed S]\n"
    "games: grand   the grand wheel: --tier 0-5 (in a machine) or --paid\n"
    "       buyers  the buyers' wheel: [--paid] [--multiple M] (jackpot counters at M x their\n"
    "               bases, 1 by default; they climb to 1.2)\n"
    "       lotto   the mega lotto: [--paid]\n"
    "       box     the box game: [--paid] table; --exact gives the mean box, --spins plays\n"
    "               [--deal-at K] (DEAL at offer 1-3; 0, the default, never)\n";

// Takes the text only when strtoll consumes it to the end: "12x" stops at the x and is refused,
// and the test of *text refuses an empty argument, which would otherwise pass as 0. value is
// written even when the answer is false.
bool readLong(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return *text && end && *end == '\0';
}

// Stops at the shorter of the two lists, and prints nothing for a mode without picks, such as the
// box game.
void printShares(const BonusGameReturn::Mode& mode,
                 const std::vector<std::vector<double>>& shares) {
    for (size_t p = 0; p < mode.picks.size() && p < shares.size(); ++p) {
        std::printf("%s shares:\n", mode.picks[p].name.c_str());
        for (size_t i = 0; i < shares[p].size(); ++i)
            std::printf("  %2zu  %.9f\n", i, shares[p][i]);
    }
}

void printExact(const BonusGameReturn::Mode& mode) {
    const BonusGameReturn::Exact exact = BonusGameReturn::exact(mode);
    if (mode.picks.empty()) {
        std::printf("%s, exact: the mean box of the table\n", mode.title.c_str());
    } else {
        std::printf("%s, exact over all 2^31 draws of each pick\n", mode.title.c_str());
    }
    std::printf("expected pay %.6f coins\nrange %lld to %lld coins\n", exact.mean,
                static_cast<long long>(exact.low), static_cast<long long>(exact.high));
    printShares(mode, exact.shares);
}

void printSimulated(const BonusGameReturn::Mode& mode, long long plays, long long seed) {
    const BonusGameReturn::Simulated run =
        BonusGameReturn::simulate(mode, plays, static_cast<uint32_t>(seed));
    std::printf("%s, %lld plays through its draw code from seed %lld\n", mode.title.c_str(), plays,
                seed);
    std::printf("expected pay %.6f coins, 99 %% interval [%.6f, %.6f]\n", run.mean,
                run.mean - run.halfWidth99, run.mean + run.halfWidth99);
    std::printf("range played %lld to %lld coins\n", static_cast<long long>(run.low),
                static_cast<long long>(run.high));
    printShares(mode, run.shares);
}

}  // namespace

// Reads the arguments in order, so a repeated option keeps its last value, then resolves the mode
// and prints one report. Returns 0 after printing and 2 for arguments it can't use, with the usage
// text on stderr.
int runBonusCommand(int argc, char** argv) {
    BonusGameReturn::Settings settings;
    bool exact = false;
    long long plays = 0;
    long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        // Kept apart from argv[i] because the branches below advance i; the error message then
        // names the option rather than its value.
        const std::string arg = argv[i];
        // An option that needs a value but stands last matches no branch and ends in the final
        // else as a bad argument.
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        bool ok = true;
        if (arg == "--bonus" && hasValue) {
            settings.game = argv[++i];
        } else if (arg == "--exact") {
            exact = true;
        } else if (arg == "--paid") {
            settings.paid = true;
        } else if (arg == "--tier" && hasValue) {
            ok = readLong(argv[++i], number) && number >= 0 && number <= 5;
            // Without --tier the setting stays at -1, which find refuses for an unpaid grand
            // wheel, so the tier has to be given there.
            settings.tier = int(number);
        } else if (arg == "--deal-at" && hasValue) {
            ok = readLong(argv[++i], number) && number >= 0 && number <= 3;
            settings.dealAt = int(number);
        } else if (arg == "--multiple" && hasValue) {
            char* end = nullptr;
            settings.multiple = std::strtod(argv[++i], &end);
            // strtod also reads "nan"; both comparisons are false for it, so it is refused along
            // with values outside 0 to 100.
            ok = end && *end == '\0' && settings.multiple >= 0 && settings.multiple <= 100;
        } else if (arg == "--spins" && hasValue) {
            ok = readLong(argv[++i], plays) && plays > 0;
        } else if (arg == "--seed" && hasValue) {
            // The limit is the largest 32-bit value, so the cast to uint32_t in printSimulated
            // keeps the seed as typed.
            ok = readLong(argv[++i], seed) && seed >= 0 && seed <= 0xffffffffLL;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "slots-rtp: bad argument %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    BonusGameReturn::Mode mode;
    // The two sides are equal when both or neither of --exact and --spins were given: --exact
    // --spins 1000 compares true with true and gets the usage text. find runs only once exactly
    // one is chosen, and fills mode for the code below.
    if (exact == (plays > 0) || !BonusGameReturn::find(settings, mode)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Only a box game with a DEAL clears hasExact; its exact figures would be those of a game
    // played to the end.
    if (exact && !mode.hasExact) {
        std::fprintf(stderr, "slots-rtp: a DEAL is played with --spins only\n%s", kUsage);
        return 2;
    }
    if (exact) {
        printExact(mode);
    } else {
        printSimulated(mode, plays, seed);
    }
    return 0;
}

}  // namespace rtp
