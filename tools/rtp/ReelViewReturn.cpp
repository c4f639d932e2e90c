/*
 * Works out the return of the reel-view machines whose spin is settled by one draw of three stops,
 * plus free spins on one of them. The exact path sums pay times chance over the stop combinations
 * and closes the free spins with a geometric series; the simulated path plays seeded spins and
 * estimates the same figures with an interval. Both branch on the machine's code and let a near
 * miss replace only draws whose forecast pays nothing.
 */
#include "tools/rtp/ReelViewReturn.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "machines/reel_view/ReelViewMachineModel.h"
#include "machines/reel_view/ZXKMagicMultiplyRules.h"
#include "machines/reel_view/ZXKXTremeMachineRules.h"
#include "tools/rtp/ReturnCalculator.h"

namespace rtp {

namespace {

using Magic = ZXKMagicMultiplyRules;
using Xtreme = ZXKXTremeMachineRules;

constexpr long double kWheelMean = 209.0L / 74.0L;
constexpr long double kZ99 = 2.5758293035489004L;

int wheelsOn(const int* codes) {
    return (codes[0] == Magic::kWinMultiplier) + (codes[1] == Magic::kWinMultiplier) +
           (codes[2] == Magic::kWinMultiplier);
}

// The draws of the simulation: full words for the stops (the platform's source), the shared
// generator's 31 bits for the false win, near misses and wheels.
struct Draws {
    explicit Draws(uint32_t seed) : words(seed), shared(seed ^ 0x9e3779b9u) {}
    uint32_t word() { return static_cast<uint32_t>(words()); }
    uint32_t operator()() { return static_cast<uint32_t>(shared()) >> 1; }
    std::mt19937 words;
    std::mt19937 shared;
};

// Odds of 0 take no draw; other odds take exactly one, even negative odds, whose answer is fixed.
// With odds of 4 the remainders 0 to 3 are about equally likely, so one draw in four is due.
bool falseWinDue(Draws& draws, int64_t odds) {
    if (odds == 0) return false;
    const uint32_t r = draws();
    if (odds < 0) return true;
    return r % static_cast<uint32_t>(odds) == 0;
}

// One 2026 draw played: its wheels turned, its pay (a multiple of the bet) and its free spins.
int64_t playMagic(Draws& draws, const int* codes, int& freeSpins) {
    int multipliers[3] = {};
    for (int r = 0; r < 3; ++r) {
        if (codes[r] == Magic::kWinMultiplier) multipliers[r] = Magic::wheelValue(draws());
    }
    if (Magic::freeSpinTrigger(codes)) {
        for (int r = 0; r < 3; ++r) freeSpins += Magic::wheelValue(draws());
    }
    return Magic::pay(codes, multipliers).multiple;
}

void codesOf(const ReelViewMachineModel& machine, const int* stops, int* codes) {
    for (int r = 0; r < 3; ++r) codes[r] = machine.strip[stops[r]];
}

// figures.spins must be set and above 0, as it is the divisor; simulate checks this before the
// call.
void finish(ReelViewReturn::Figures& figures, long double sum, long double squares, int64_t hits) {
    const long double n = static_cast<long double>(figures.spins);
    const long double mean = sum / n;
    const long double variance = figures.spins > 1 ? (squares - sum * mean) / (n - 1) : 0;
    figures.rtp = static_cast<double>(mean);
    figures.halfWidth99 = static_cast<double>(kZ99 * std::sqrt(std::max(variance, 0.0L) / n));
    figures.hitRate = static_cast<double>(static_cast<long double>(hits) / n);
}

}  // namespace

ReelViewReturn::Figures ReelViewReturn::exact(const ReelViewMachineModel& machine, int level,
                                              int64_t falseWin) {
    const std::vector<long double> law = machine.stopLaw(level);
    const long double nearMiss = falseWin ? ReturnCalculator::oddsChance(falseWin) : 0.0L;
    const int n = ReelViewRules::kStops;
    Figures figures;
    long double rtp = 0, hits = 0, trigger = 0, perFreeSpin = 0, retrigger = 0, jackpot = 0;
    int stops[3];
    for (stops[0] = 0; stops[0] < n; ++stops[0]) {
        for (stops[1] = 0; stops[1] < n; ++stops[1]) {
            for (stops[2] = 0; stops[2] < n; ++stops[2]) {
                const long double p = law[static_cast<size_t>(stops[0])] *
                                      law[static_cast<size_t>(stops[1])] *
                                      law[static_cast<size_t>(stops[2])];
                if (p == 0) continue;
                if (machine.code == Magic::kCode) {
                    int codes[3];
                    codesOf(machine, stops, codes);
                    const int ones[3] = {1, 1, 1}, zeros[3] = {0, 0, 0};
                    // With the wheels at 1 this is the pay before multipliers. The wheels turn
                    // independently, so their mean product is the mean to the power of their
                    // number: a base of 10 with two wheels gives 10 x 2.8243 x 2.8243, about
                    // 79.77.
                    const int64_t base = Magic::pay(codes, ones).multiple;
                    const int wheels = wheelsOn(codes);
                    const long double mean = static_cast<long double>(base) *
                                             std::pow(kWheelMean, static_cast<long double>(wheels));
                    // The forecast sets the wheels to 0, so a win that depends on them counts as
                    // none and can be lost to a near miss.
                    const bool forecastPays = Magic::pay(codes, zeros).multiple > 0;
                    const long double kept = forecastPays ? 1.0L : 1.0L - nearMiss;
                    const bool triple = Magic::freeSpinTrigger(codes);
                    rtp += p * mean * kept;
                    hits += base > 0 ? p * kept : 0;
                    trigger += triple ? p * kept : 0;
                    // No factor kept in these free-spin sums: near misses touch paid spins only.
                    perFreeSpin += p * mean;
                    retrigger += triple ? p : 0;
                    // Here a wheel counts as 6, so a base of 10 with two wheels gives 360.
                    figures.largestPay = std::max<int64_t>(
                        figures.largestPay, base * static_cast<int64_t>(std::pow(6, wheels)));
                } else {
                    int window[15];
                    machine.windowAt(stops, window);
                    const Xtreme::Pay pay = Xtreme::pay(window);
                    // A jackpot forecasts nothing, so the near miss can take it.
                    const long double kept = pay.multiple() > 0 ? 1.0L : 1.0L - nearMiss;
                    // No factor kept is needed, as it is 1 wherever the multiple is above 0. A
                    // jackpot is recorded by its chance and adds no prize of its own to rtp.
                    rtp += p * static_cast<long double>(pay.multiple());
                    hits += pay.multiple() > 0 ? p : 0;
                    jackpot += pay.jackpot ? p * kept : 0;
                    figures.largestPay = std::max(figures.largestPay, pay.multiple());
                }
            }
        }
    }
    if (machine.code == Magic::kCode) {
        const long double perTrigger = 3 * kWheelMean;
        // A trigger gives m = 3 x 209 / 74 = 8.473 spins on average, and each of them triggers
        // again with chance q, so S = m (1 + q S) = m / (1 - m q). With q = 0.01 that is 9.257.
        // The series converges only while m q stays below 1.
        const long double spins = perTrigger / (1 - perTrigger * retrigger);
        rtp += trigger * spins * perFreeSpin;
        figures.triggerChance = static_cast<double>(trigger);
        figures.freeSpinsPerTrigger = static_cast<double>(spins);
    }
    figures.rtp = static_cast<double>(rtp);
    figures.hitRate = static_cast<double>(hits);
    figures.jackpotChance = static_cast<double>(jackpot);
    return figures;
}

ReelViewReturn::Figures ReelViewReturn::simulate(const ReelViewMachineModel& machine, int level,
                                                 int64_t spins, uint32_t seed, int64_t falseWin) {
    Draws draws(seed);
    Figures figures;
    figures.spins = spins;
    long double sum = 0, squares = 0;
    int64_t hits = 0;
    for (int64_t spin = 0; spin < spins; ++spin) {
        int stops[3];
        for (int& stop : stops) stop = machine.drawStop(draws.word(), level);
        int64_t won = 0;
        if (machine.code == Magic::kCode) {
            int codes[3];
            codesOf(machine, stops, codes);
            if (falseWinDue(draws, falseWin)) {
                const int zeros[3] = {0, 0, 0};
                if (Magic::pay(codes, zeros).multiple == 0) {
                    Magic::nearMiss(draws, stops);
                    // codes is a copy, so it must be read again once the near miss has moved the
                    // stops.
                    codesOf(machine, stops, codes);
                }
            }
            int freeSpins = 0;
            won = playMagic(draws, codes, freeSpins);
            // Counted before the free spins, so the hit rate is that of paid spins, as in exact.
            hits += won > 0;
            while (freeSpins > 0) {
                --freeSpins;
                ++figures.freeSpinsPlayed;
                for (int& stop : stops) stop = machine.drawStop(draws.word(), level);
                codesOf(machine, stops, codes);
                // The free spins' pay joins the paid spin that won them, making one sample. The
                // largest pay of a simulation therefore includes them, while exact looks at single
                // draws.
                won += playMagic(draws, codes, freeSpins);
            }
        } else {
            int window[15];
            machine.windowAt(stops, window);
            Xtreme::Pay pay = Xtreme::pay(window);
            // falseWinDue stands first so that its draw is taken whether or not the spin pays;
            // swapping the tests would shift the shared stream.
            if (falseWinDue(draws, falseWin) && pay.multiple() == 0) {
                Xtreme::nearMiss(draws, stops);
                machine.windowAt(stops, window);
                pay = Xtreme::pay(window);
            }
            won = pay.multiple();
            figures.jackpots += pay.jackpot;
            hits += won > 0;
        }
        sum += won;
        // The cast comes before the product, so a large win is not squared in 64-bit integers.
        squares += static_cast<long double>(won) * won;
        figures.largestPay = std::max(figures.largestPay, won);
    }
    if (spins > 0) finish(figures, sum, squares, hits);
    return figures;
}

}  // namespace rtp
