// The command-line side of the reel-view machines' return: what slots-rtp prints for them.
#include <cstdio>

#include "machines/reel_view/ReelViewMachineModel.h"
#include "tools/rtp/PowerRespinReturn.h"
#include "tools/rtp/ReelViewReturn.h"
#include "tools/rtp/ReturnCalculator.h"
#include "tools/rtp/SceneReturn.h"

namespace rtp {

namespace {

// The first line is printed for exact and simulated runs alike, so the figures come with what they
// do not cover. A falseWin of 0 means no near misses, and their note is then dropped.
void printNotes(const ReelViewMachineModel& machine, long long falseWin) {
    std::printf("left out (needs the machine scene or the server): %s\n", machine.leftOut);
    if (machine.code == 2026) {
        std::printf(
            "wheels at their mean 209/74 each; free spins by their expected number per "
            "trigger with retriggers; no false-win step in free spins\n");
    }
    if (falseWin) {
        // The text in brackets tells which draws count as paying nothing when the near miss is
        // decided, and so can be replaced by one although they would have won something.
        std::printf("included: near misses one draw in %lld (%s)\n", falseWin,
                    machine.code == 2026 ? "the forecast sees no multiplier or free-spin triple"
                                         : "the forecast sees no jackpot");
    }
}

// spins tells the two kinds of figures apart: simulate sets it, exact does not. Values that only
// one of them works out are printed under the matching test.
void printFigures(const ReelViewMachineModel& machine, const ReelViewReturn::Figures& f) {
    if (f.spins > 0) {
        // The interval is symmetric: a return of 0.95 with a half width of 0.01 prints as
        // [0.940000, 0.960000].
        std::printf("return to player %.6f, 99 %% interval [%.6f, %.6f]\n", f.rtp,
                    f.rtp - f.halfWidth99, f.rtp + f.halfWidth99);
    } else {
        std::printf("return to player %.6f\n", f.rtp);
    }
    std::printf("hit rate %.6f (base spins)\nlargest pay %lld x bet\n", f.hitRate,
                static_cast<long long>(f.largestPay));
    // The exact run has a chance and an expected number from its closed form; a simulated run has
    // a count of the free spins it played.
    if (machine.code == 2026 && f.spins == 0) {
        std::printf("free spins: chance %.9f a spin, %.6f free spins a trigger\n", f.triggerChance,
                    f.freeSpinsPerTrigger);
    }
    if (machine.code == 2026 && f.spins > 0)
        std::printf("free spins played %lld\n", static_cast<long long>(f.freeSpinsPlayed));
    if (machine.code == 2027 && f.spins == 0)
        std::printf("jackpot chance %.9f a spin\n", f.jackpotChance);
    if (machine.code == 2027 && f.spins > 0)
        std::printf("jackpots %lld\n", static_cast<long long>(f.jackpots));
}

// The return is lines + chance x value of a round, and the free spins are a part of the round's
// share, not a third term. Lines of 0.6, a chance of 0.01 and a value of 30 give 0.6 + 0.3 = 0.9.
void printPowerRespin(const PowerRespinReturn::Figures& f, double tiers, long long falseWin) {
    if (f.spins > 0) {
        std::printf("return to player %.6f, 99 %% interval [%.6f, %.6f]\n", f.rtp,
                    f.rtp - f.halfWidth99, f.rtp + f.halfWidth99);
    } else {
        std::printf("return to player %.6f\n", f.rtp);
    }
    std::printf("lines %.6f (spins that start no round)\n", f.lines);
    std::printf("round: chance %.9f a spin, value %.6f total bets a round (lines forfeited)\n",
                f.roundChance, f.roundValue);
    std::printf("free spins %.6f of the return", f.freeSpins);
    // simulate does not fill freeSpinPay, so it is shown for exact figures only.
    if (f.spins == 0) std::printf(", %.6f total bets a free spin", f.freeSpinPay);
    std::printf("\nhit rate %.6f (paid spins)\n", f.hitRate);
    if (f.spins > 0) {
        std::printf("rounds %lld, grands %lld, free spins played %lld\n",
                    static_cast<long long>(f.rounds), static_cast<long long>(f.grands),
                    static_cast<long long>(f.freeSpinsPlayed));
    }
    std::printf("tiers at %.4f of their final values (grand 500, major 100, minor 50, mini 20 "
                "total bets)\n",
                tiers);
    if (falseWin) {
        std::printf("included: near misses one draw in %lld (a round whose lines forecast 0 "
                    "becomes a near miss); no win control on 2028\n",
                    falseWin);
    }
}

}  // namespace

// Checks the arguments, then hands over to one of three calculators: PowerRespinReturn for 2028,
// SceneReturn for a scene run, ReelViewReturn for the rest. Returns 0 on success, 2 for arguments
// it refuses and 3 when the scene cannot be played. Results go to stdout and refusals to stderr.
int runReelView(const ReelViewMachineModel& machine, long long level, long long spins,
                long long seed, bool exact, bool scene, long long falseWin, long long winControl,
                double tiers) {
    // exact == (spins > 0) holds when both or neither are given, so without a scene exactly one of
    // them must be chosen: --exact with 1000 spins is refused as true == true. The range of the
    // level is checked here, before the cast to int and before a stop law is looked up with it.
    if (level < 0 || level > 4 || (!scene && exact == (spins > 0)) || (scene && spins <= 0)) {
        std::fputs(
            "slots-rtp: a reel-view machine takes --level L and --exact, --spins N or "
            "--scene --spins N\n",
            stderr);
        return 2;
    }
    // Refused rather than ignored, so that no printed figure can be taken to include it.
    if (winControl) {
        std::fputs("slots-rtp: win control is left out for the reel-view machines\n", stderr);
        return 2;
    }
    const int at = static_cast<int>(level);
    // A scene run of 2028 skips this branch and goes on to the scene code, which serves the
    // machines by their code.
    if (machine.code == 2028 && !scene) {
        // The simulation takes the low 32 bits of the seed: 1 and 4294967297 play the same spins,
        // while the heading prints the number as given.
        const PowerRespinReturn::Figures f =
            exact ? PowerRespinReturn::exact(machine, at, falseWin, tiers)
                  : PowerRespinReturn::simulate(machine, at, spins, static_cast<uint32_t>(seed),
                                                falseWin, tiers);
        if (exact) {
            std::printf("machine %d %s, level %d (%s), exact over the 32-bit stop law, the "
                        "round by backward induction\n",
                        machine.code, machine.name, at, ReturnCalculator::levelName(at));
        } else {
            std::printf("machine %d %s, level %d (%s), %lld spins from seed %lld\n", machine.code,
                        machine.name, at, ReturnCalculator::levelName(at), spins, seed);
        }
        printPowerRespin(f, tiers, falseWin);
        return 0;
    }
    if (scene) {
        if (falseWin) {
            std::fputs("slots-rtp: --scene plays without the decisions\n", stderr);
            return 2;
        }
        ReturnCalculator::Simulated run;
        // run is read only after play has reported success, and a failure leaves stdout empty.
        if (!SceneReturn::play(machine.code, at, spins, static_cast<uint32_t>(seed), run)) {
            std::fprintf(stderr, "slots-rtp: machine %d does not spin through its scene\n",
                         machine.code);
            return 3;
        }
        std::printf(
            "machine %d %s, level %d (%s), %lld spins through the machine scene from seed "
            "%lld (free spins and jackpots included)\n",
            machine.code, machine.name, at, ReturnCalculator::levelName(at), spins, seed);
        std::printf("return to player %.6f, 99 %% interval [%.6f, %.6f]\nhit rate %.6f per spin\n",
                    run.rtp, run.rtp - run.halfWidth99, run.rtp + run.halfWidth99, run.hitRate);
        // A negative tierFraction means there is no mean to show.
        if (run.tierFraction >= 0)
            std::printf("tiers paid at %.6f of their final values on the game clock (mean)\n",
                        run.tierFraction);
        return 0;
    }
    // Scene runs and 2028 have returned by now. The exact call takes neither spins nor seed.
    const ReelViewReturn::Figures figures =
        exact ? ReelViewReturn::exact(machine, at, falseWin)
              : ReelViewReturn::simulate(machine, at, spins, static_cast<uint32_t>(seed), falseWin);
    if (exact) {
        std::printf(
            "machine %d %s, level %d (%s), exact over the 32-bit stop law, reels "
            "independent\n",
            machine.code, machine.name, at, ReturnCalculator::levelName(at));
    } else {
        std::printf("machine %d %s, level %d (%s), %lld spins from seed %lld\n", machine.code,
                    machine.name, at, ReturnCalculator::levelName(at), spins, seed);
    }
    printFigures(machine, figures);
    printNotes(machine, falseWin);
    return 0;
}

// Prints one row for each machine and level, from the exact calculation, so it needs no seed or
// spin count. The last column changes its meaning: the chance of a round for 2028, the largest pay
// for the others.
void printReelViewAll(long long falseWin, double tiers) {
    for (const ReelViewMachineModel& machine : ReelViewMachineModel::catalogue()) {
        for (int level = 0; level < 5; ++level) {
            if (machine.code == 2028) {
                const PowerRespinReturn::Figures p =
                    PowerRespinReturn::exact(machine, level, falseWin, tiers);
                std::printf("%-5d %-17s %-5d %-17s %.6f  %.6f  round %.6f\n", machine.code,
                            machine.name, level, ReturnCalculator::levelName(level), p.rtp,
                            p.hitRate, p.roundChance);
                continue;
            }
            const ReelViewReturn::Figures f = ReelViewReturn::exact(machine, level, falseWin);
            std::printf("%-5d %-17s %-5d %-17s %.6f  %.6f  %lld\n", machine.code, machine.name,
                        level, ReturnCalculator::levelName(level), f.rtp, f.hitRate,
                        static_cast<long long>(f.largestPay));
        }
    }
    // A loop of its own after the table, so a machine's note appears once and not once a level.
    for (const ReelViewMachineModel& machine : ReelViewMachineModel::catalogue())
        std::printf("  %d %s: %s left out\n", machine.code, machine.name, machine.leftOut);
}

}  // namespace rtp
