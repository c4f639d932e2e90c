// slots-rtp: the return to player of the plain classic machines, for the people who tune and
// check their math. --exact enumerates every combination of stops under the machines' own
// stop law (the stationary law of the draw with its redraw, see ReturnCalculator.h) and pay
// code; --spins plays through the same draw and pay code from a seed. --false-win and
// --win-control add the server's near miss and win control to both, through the spin's own
// decision functions.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "machines/classic_plain/PlainMachineModel.h"
#include "machines/reel_view/ReelViewMachineModel.h"
#include "slot/SpinDecisions.h"
#include "slot/SpinRules.h"
#include "tools/rtp/BonusGameReturn.h"
#include "tools/rtp/FeatureModel.h"
#include "tools/rtp/ReelViewReturn.h"
#include "tools/rtp/ReturnCalculator.h"
#include "tools/rtp/SceneReturn.h"

namespace {

// Goes to stderr with exit code 2 on bad input and to stdout with 0 on --help. The machine codes,
// the bet of 100000 and the 0.9 for --tiers are written out by hand, so they have to be kept in
// step with the catalogues, SpinRules and Options.
const char* const kUsage =
    "usage: slots-rtp --machine CODE --level L --exact [DECISIONS]\n"
    "       slots-rtp --machine CODE --level L --spins N [--seed S] [DECISIONS]\n"
    "       slots-rtp --scene --machine CODE --level L --spins N [--seed S] [--false-win N]\n"
    "       slots-rtp --all --exact [DECISIONS]\n"
    "       slots-rtp --bonus GAME ... (the bonus games, slots-rtp --bonus for their usage)\n"
    "decisions: --false-win N          a near miss one draw in N (the server's false_win)\n"
    "           --win-control LIMIT --bet B\n"
    "                                  draws paying LIMIT x bet or more are drawn again\n"
    "                                  (the server's win_control), from a bet of 100000\n"
    "           --tiers F               2028's tier jackpots at F of their final values (0.9)\n"
    "machines: 2001 2003 2007 2008 2011 2020 2021 2024 2025 2026 2027 2028 and those with a\n"
    "          feature (listed by --all --exact); levels 0-4\n"
    "          on the machines with a feature --win-control is left out\n";

// The decisions asked for on the command line; none by default.
struct Options {
    // 0 means off. The parser takes only 1 or more, so 0 can only mean that the option was not
    // given.
    long long falseWin = 0;
    long long winControl = 0;
    // 0 means not given; main uses this to insist that the bet and the win control limit come
    // together.
    long long bet = 0;
    // Handed only to the reel view functions; the plain and feature machines do not read it.
    double tiers = 0.9;
    // The bet is not tested because by itself it decides nothing, and main refuses it without a
    // win control limit.
    bool any() const { return falseWin != 0 || winControl != 0; }
    // The bet fits an int because the parser caps it at the largest int.
    SpinDecisions::Settings settings() const {
        SpinDecisions::Settings decisions;
        decisions.falseWinOdds = falseWin;
        decisions.winControlMultiple = winControl;
        decisions.bet = static_cast<int>(bet);
        return decisions;
    }
};

// The exact figures are null when there is no single enumerated result to quote, as after a
// simulation or below the table of all machines; the line on win control then gives only the
// redraw limit.
void printDecisions(const Options& options, const rtp::ReturnCalculator::Exact* exact) {
    if (options.falseWin) {
        std::printf("included: near misses one draw in %lld (every machine but 2003)\n",
                    options.falseWin);
    }
    if (!options.winControl) return;
    // Printed without a line break: one of the three branches below finishes the line.
    std::printf("included: win control at %lld x bet (every machine but 2003), bet %lld",
                options.winControl, options.bet);
    // The bet is tested before the figures, so a bet under the minimum is reported as off even
    // when exact figures are at hand.
    if (options.bet < SpinRules::kWinControlMinimumBet) {
        std::printf(": off below a bet of %d\n", SpinRules::kWinControlMinimumBet);
    } else if (exact) {
        std::printf(": a draw at or over it %.9f, redraws a spin %.9f (at most %d)\n",
                    exact->overChance, exact->redraws, SpinRules::kMaxWinControlRedraws);
    } else {
        std::printf(" (at most %d redraws a spin)\n", SpinRules::kMaxWinControlRedraws);
    }
}

// Printed only when --false-win is absent, to say why leaving near misses out does not change the
// figures.
const char* const kNearMissNote =
    "near misses rewrite only losing draws into losing lines and leave the return as it is";

// The machine's own note names win control among what is left out; with the option it is in.
const char* leftOutHeading(const Options& options) {
    // Callers that print machines with a feature pass default Options here. Under --all a win
    // control limit may be set for the plain machines, but the feature figures do not include it,
    // so their heading must not say that it is included.
    return options.winControl ? "left out (needs the machine scene or the server; win control "
                                "is included below)"
                              : "left out (needs the machine scene or the server)";
}

void printLeftOut(const PlainMachineModel& machine, const Options& options) {
    // An empty note prints nothing. The pointer itself must not be null, as its first character is
    // read.
    if (*machine.leftOut) std::printf("%s: %s\n", leftOutHeading(options), machine.leftOut);
}

rtp::ReturnCalculator::Exact exactOf(const PlainMachineModel& machine, int level,
                                     const Options& options) {
    // Without decisions the shorter overload is called, which takes no settings; with either of
    // them on, the settings go along.
    if (!options.any()) return rtp::ReturnCalculator::exact(machine, level);
    return rtp::ReturnCalculator::exact(machine, level, options.settings());
}

void printExact(const PlainMachineModel& machine, int level, const Options& options) {
    const rtp::ReturnCalculator::Exact exact = exactOf(machine, level, options);
    std::printf("machine %d %s, level %d (%s), exact over the stationary stop law\n", machine.code,
                machine.name, level, rtp::ReturnCalculator::levelName(level));
    // With several reel sets the figures hold for one set at one bet, so the line warns against
    // reading them as the total of a spin.
    if (machine.screens > 1) {
        std::printf(
            "per reel set (%d reel sets at one bet each, all drawn by the same law, so "
            "the machine returns the same)\n",
            machine.screens);
    }
    std::printf("return to player %.6f\nhit rate %.6f\nlargest pay %lld x bet\n", exact.rtp,
                exact.hitRate, static_cast<long long>(exact.largestPay));
    printLeftOut(machine, options);
    // Here the exact result is at hand, so the chance of a draw over the limit and the mean number
    // of redraws can be printed.
    printDecisions(options, &exact);
    if (!options.falseWin) std::printf("%s\n", kNearMissNote);
}

// The machines with a feature: base game and feature apart.
void printFeatureDecisions(const Options& options) {
    // Only the false win is reported, since it is the only decision the feature models receive.
    if (options.falseWin) {
        std::printf("included: the server's false win %lld (a losing draw becomes a near miss "
                    "one draw in %lld)\n",
                    options.falseWin, options.falseWin);
    }
}

void printFeatureExact(const rtp::FeatureModel& model, int level, const Options& options) {
    const rtp::FeatureModel::Exact exact = model.exact(level, options.falseWin);
    std::printf("machine %d %s, level %d (%s), %s\n", model.code(), model.name(), level,
                rtp::ReturnCalculator::levelName(level), model.method());
    // The two indented rows are parts of the return above them: base 0.60 and feature 0.35 make
    // 0.95. The model supplies their labels.
    std::printf("return to player %.6f\n  %s %.6f\n  %s %.6f\n", exact.rtp, model.baseName(),
                exact.base, model.featureName(), exact.feature);
    std::printf("hit rate %.6f\nlargest pay %lld x bet\n", exact.hitRate,
                static_cast<long long>(exact.largestPay));
    std::printf("%s: %s\n", leftOutHeading(Options()), model.leftOut());
    printFeatureDecisions(options);
}

void printFeatureSimulated(const rtp::FeatureModel& model, int level, long long spins,
                           unsigned seed, const Options& options) {
    const rtp::FeatureModel::Simulated played =
        model.simulate(level, spins, seed, options.falseWin);
    const rtp::ReturnCalculator::Simulated& run = played.run;
    std::printf("machine %d %s, level %d (%s), %lld spins through its rules from seed %u\n",
                model.code(), model.name(), level, rtp::ReturnCalculator::levelName(level), spins,
                seed);
    // The half width is taken off and added on, so a return of 0.95 with a half width of 0.01
    // prints as [0.94, 0.96]. The doubled percent sign prints as one.
    std::printf("return to player %.6f, 99 %% interval [%.6f, %.6f]\n  %s %.6f\n  %s %.6f\n",
                run.rtp, run.rtp - run.halfWidth99, run.rtp + run.halfWidth99, model.baseName(),
                played.base, model.featureName(), played.feature);
    std::printf("hit rate %.6f\nlargest pay %lld x bet\n", run.hitRate,
                static_cast<long long>(run.largestPay));
    std::printf("%s: %s\n", leftOutHeading(Options()), model.leftOut());
    printFeatureDecisions(options);
}

void printFeatureRows(const Options& options) {
    const std::vector<const rtp::FeatureModel*> models = rtp::FeatureModel::catalogue();
    // With no registered model the heading and the notes are left out as well.
    if (models.empty()) return;
    std::printf("with a feature (rtp = base game + feature):\n");
    std::printf("%-5s %-17s %-5s %-17s %-9s %-9s %-9s %-9s %s\n", "code", "machine", "level",
                "table", "rtp", "base", "feature", "hit rate", "largest pay");
    for (const rtp::FeatureModel* model : models) {
        // Levels 0 to 4 are the same range that main accepts for a single machine.
        for (int level = 0; level < 5; ++level) {
            const rtp::FeatureModel::Exact exact = model->exact(level, options.falseWin);
            std::printf("%-5d %-17s %-5d %-17s %.6f  %.6f  %.6f  %.6f  %lld\n", model->code(),
                        model->name(), level, rtp::ReturnCalculator::levelName(level), exact.rtp,
                        exact.base, exact.feature, exact.hitRate,
                        static_cast<long long>(exact.largestPay));
        }
    }
    std::printf("%s:\n", leftOutHeading(Options()));
    // A second pass prints each machine's note once instead of once for each of its five levels.
    for (const rtp::FeatureModel* model : models)
        std::printf("  %d %s: %s\n", model->code(), model->name(), model->leftOut());
    printFeatureDecisions(options);
}

void printAll(const Options& options) {
    std::printf("%-5s %-17s %-5s %-17s %-9s %-9s %s\n", "code", "machine", "level", "table", "rtp",
                "hit rate", "largest pay");
    for (const PlainMachineModel& machine : PlainMachineModel::catalogue()) {
        for (int level = 0; level < 5; ++level) {
            // Each row is a full enumeration of its own, with the decisions from the command line
            // applied to every plain machine.
            const rtp::ReturnCalculator::Exact exact = exactOf(machine, level, options);
            std::printf("%-5d %-17s %-5d %-17s %.6f  %.6f  %lld\n", machine.code, machine.name,
                        level, rtp::ReturnCalculator::levelName(level), exact.rtp, exact.hitRate,
                        static_cast<long long>(exact.largestPay));
        }
    }
    std::printf("2003 ZXKXMultipliers: figures per reel set (four reel sets at one bet each)\n");
    std::printf("2011 ZXKBLVStar: with its multiplier reel\n");
    std::printf("%s:\n", leftOutHeading(options));
    for (const PlainMachineModel& machine : PlainMachineModel::catalogue()) {
        if (*machine.leftOut)
            std::printf("  %d %s: %s\n", machine.code, machine.name, machine.leftOut);
    }
    // Null because the chance over the limit differs from row to row and no single one could stand
    // for the table.
    printDecisions(options, nullptr);
    if (!options.falseWin) std::printf("%s\n", kNearMissNote);
    printFeatureRows(options);
    // The reel view machines get the false win and the tier share but no win control limit, so
    // --win-control leaves their rows as they are.
    rtp::printReelViewAll(options.falseWin, options.tiers);
}

void printSimulated(const PlainMachineModel& machine, int level, long long spins, unsigned seed,
                    const Options& options) {
    // The settings are passed even when no decision is on; their zeros then stand for off.
    const rtp::ReturnCalculator::Simulated run =
        rtp::ReturnCalculator::simulate(machine, level, spins, seed, options.settings());
    std::printf("machine %d %s, level %d (%s), %lld spins from seed %u\n", machine.code,
                machine.name, level, rtp::ReturnCalculator::levelName(level), spins, seed);
    std::printf("return to player %.6f, 99 %% interval [%.6f, %.6f]\n", run.rtp,
                run.rtp - run.halfWidth99, run.rtp + run.halfWidth99);
    std::printf("hit rate %.6f%s\nlargest pay %lld x bet\n", run.hitRate,
                machine.screens > 1 ? " per reel set" : "", static_cast<long long>(run.largestPay));
    printLeftOut(machine, options);
    printDecisions(options, nullptr);
}

// Returns the exit code for main: 0 when played, 2 for bad arguments, 3 when the scene does not
// spin. It checks its own arguments because main calls it before its checks of level and spins.
int playScene(long long code, long long level, long long spins, long long seed,
              long long falseWin) {
    // Both catalogues are searched, since a scene can belong to a plain machine or to one with a
    // feature. They only confirm the code and give the name; the play itself goes by the code.
    const PlainMachineModel* machine = PlainMachineModel::find(static_cast<int>(code));
    const rtp::FeatureModel* model = rtp::FeatureModel::find(static_cast<int>(code));
    if ((!machine && !model) || level < 0 || level > 4 || spins <= 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const int machineCode = static_cast<int>(code);
    const char* name = machine ? machine->name : model->name();
    rtp::ReturnCalculator::Simulated run;
    // The seed fits 32 bits because the parser limits it to 0xffffffff. The result is read only
    // after play has returned true.
    if (!rtp::SceneReturn::play(machineCode, static_cast<int>(level), spins,
                                static_cast<uint32_t>(seed), run, falseWin)) {
        std::fprintf(stderr, "slots-rtp: machine %d does not spin through its scene\n",
                     machineCode);
        return 3;
    }
    std::printf(
        "machine %d %s, level %d (%s), %lld spins through the machine scene from seed "
        "%lld\n",
        machineCode, name, static_cast<int>(level),
        rtp::ReturnCalculator::levelName(static_cast<int>(level)), spins, seed);
    std::printf("return to player %.6f, 99 %% interval [%.6f, %.6f]\n", run.rtp,
                run.rtp - run.halfWidth99, run.rtp + run.halfWidth99);
    std::printf("hit rate %.6f per spin\nlargest pay %lld x bet\n", run.hitRate,
                static_cast<long long>(run.largestPay));
    if (falseWin) std::printf("included: the server's false win %lld\n", falseWin);
    return 0;
}

// Takes the text only if all of it is a number: "12x" stops at the x and fails, and an empty text
// fails on its first character. A minus sign is accepted, so ranges are left to the caller. The
// value is written even on failure, and one too large for long long comes back as the limit.
bool readNumber(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return *text && end && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    // Looked for ahead of the main loop because the bonus command reads the arguments itself, and
    // the loop would reject options it does not know. Its position on the line does not matter.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--bonus") == 0) return rtp::runBonusCommand(argc, argv);
    long long code = 0;
    // -1 lies outside the levels, so a missing --level fails the same range check as a wrong one.
    long long level = -1;
    // 0 means not given. As --spins accepts only positive numbers, spins > 0 later tells whether a
    // simulation was asked for.
    long long spins = 0;
    long long seed = 1;
    bool exact = false;
    bool all = false;
    bool scene = false;
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that lacks its value matches none of the branches that need one and ends in
        // the last else, so it is reported as a bad argument.
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (arg == "--exact") {
            exact = true;
        } else if (arg == "--all") {
            all = true;
        } else if (arg == "--scene") {
            scene = true;
        } else if (arg == "--machine" && hasValue) {
            ok = readNumber(argv[++i], code);
        } else if (arg == "--level" && hasValue) {
            // Only the form is checked here; the range is checked later, on the path that uses the
            // level.
            ok = readNumber(argv[++i], level);
        } else if (arg == "--spins" && hasValue) {
            ok = readNumber(argv[++i], spins) && spins > 0;
        } else if (arg == "--seed" && hasValue) {
            ok = readNumber(argv[++i], seed) && seed >= 0 && seed <= 0xffffffffLL;
        } else if (arg == "--false-win" && hasValue) {
            ok = readNumber(argv[++i], options.falseWin) && options.falseWin >= 1;
        } else if (arg == "--win-control" && hasValue) {
            ok = readNumber(argv[++i], options.winControl) && options.winControl >= 1;
        } else if (arg == "--bet" && hasValue) {
            // The upper bound is there for the narrowing to int in Options::settings.
            ok = readNumber(argv[++i], options.bet) && options.bet >= 1 &&
                 options.bet <= std::numeric_limits<int>::max();
        } else if (arg == "--tiers" && hasValue) {
            char* end = nullptr;
            options.tiers = std::strtod(argv[++i], &end);
            // Both ends of the range are allowed. Text that strtod reads as not a number fails
            // these comparisons and is refused.
            ok = end && *end == '\0' && options.tiers >= 0 && options.tiers <= 1;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "slots-rtp: bad argument %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    // True when just one of the two is set: a limit of 50 without a bet is refused, and so is a
    // bet without a limit.
    if ((options.winControl != 0) != (options.bet != 0)) {
        std::fprintf(stderr, "slots-rtp: --win-control and --bet go together\n%s", kUsage);
        return 2;
    }
    // Reel view machines branch off before the other modes and take --scene and --exact along as
    // flags, with level and spins passed on as they were read. Under --all the code is ignored and
    // the run goes on to the table.
    if (const ReelViewMachineModel* reelView = ReelViewMachineModel::find(static_cast<int>(code))) {
        if (!all) {
            return rtp::runReelView(*reelView, level, spins, seed, exact, scene, options.falseWin,
                                    options.winControl, options.tiers);
        }
    }
    if (scene) {
        // Refused rather than ignored, because playScene has no way to take a limit and its
        // figures would pass for controlled ones.
        if (options.winControl) {
            std::fprintf(stderr, "slots-rtp: --scene plays without win control\n%s", kUsage);
            return 2;
        }
        return playScene(code, level, spins, seed, options.falseWin);
    }
    // The table is made by enumeration only, so --exact is required, while any machine, level or
    // number of spins given is not used.
    if (all) {
        if (!exact) {
            std::fprintf(stderr, "slots-rtp: --all goes with --exact\n%s", kUsage);
            return 2;
        }
        printAll(options);
        return 0;
    }
    // Feature models are looked up before the plain machines, so a code found in both would be
    // handled here.
    if (const rtp::FeatureModel* model = rtp::FeatureModel::find(static_cast<int>(code))) {
        // The last test wants exactly one of the two modes: --exact with --spins 1000 compares
        // true with true and is refused, and neither of them compares false with false.
        if (level < 0 || level > 4 || exact == (spins > 0)) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        if (options.winControl) {
            std::fprintf(stderr, "slots-rtp: machine %d has no --win-control figures\n%s",
                         model->code(), kUsage);
            return 2;
        }
        if (exact) {
            printFeatureExact(*model, static_cast<int>(level), options);
        } else {
            printFeatureSimulated(*model, static_cast<int>(level), spins,
                                  static_cast<unsigned>(seed), options);
        }
        return 0;
    }
    // The last catalogue to be searched, so a null here means that the code, or the 0 of a missing
    // --machine, is unknown everywhere.
    const PlainMachineModel* machine = PlainMachineModel::find(static_cast<int>(code));
    if (!machine || level < 0 || level > 4 || exact == (spins > 0)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (exact) {
        printExact(*machine, static_cast<int>(level), options);
    } else {
        printSimulated(*machine, static_cast<int>(level), spins, static_cast<unsigned>(seed),
                       options);
    }
    return 0;
}
