/*
 * Works out the return of a power-respin machine in two ways that share the rules and the stop
 * law. The exact path turns the law into mean prizes for the icons, folds these into a law of new
 * icons for a single reel, prices the respins with a memoised recursion, and then weights line
 * pays and round values over the stop combinations. The simulated path plays seeded spins through
 * the rules' own Round object and averages what they win. Line-bet pays are divided by kLines in
 * both, so the figures compare in total bets.
 */
#include "tools/rtp/PowerRespinReturn.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "machines/reel_view/ReelViewMachineModel.h"
#include "machines/reel_view/ZXKPowerRespinRules.h"
#include "tools/rtp/ReturnCalculator.h"

namespace rtp {

namespace {

using Rules = ZXKPowerRespinRules;

// The two-sided 99 % point of the normal law: the half width is this many standard errors of the
// mean.
constexpr long double kZ99 = 2.5758293035489004L;
// Nine places, one bit each: the mask of a round that has no free place left.
constexpr int kFull = 0x1ff;

// Bit of a visible place: reel x 3 + row - 1.
int bitOf(int reel, int row) {
    // Rows run from 1 to 3. Reel 1, row 2 gives bit 1 x 3 + 2 - 1 = 4, so the mask is 16, and
    // columnOf(16, 1) gives back 2, the second row's bit.
    return 1 << (reel * 3 + row - 1);
}

// The expected prizes of one icon, total bets.
struct Prizes {
    long double coin = 0;
    long double freeSpinCoin = 0;
    long double tier[4] = {};
    // A code for which tierOf gives a negative index, and which is neither kind of coin, counts 0.
    long double of(int code) const {
        if (code == Rules::kCoin) return coin;
        if (code == Rules::kFreeSpinCoin) return freeSpinCoin;
        const int t = Rules::tierOf(code);
        return t >= 0 ? tier[t] : 0;
    }
};

// One reel in a respin, by the rows it already holds: the chance of each set of new rows and
// the expected prize that comes with it (already weighted by its chance).
struct ColumnLaw {
    // Both tables are indexed [held rows][new rows], with bit 0 for row 1. An entry of value is a
    // sum of chance times prize, not a mean; it would have to be divided by its chance to become
    // one.
    long double chance[8][8] = {};
    long double value[8][8] = {};
};

// Sorts the stops by outcome for each of the eight held sets. With row 1 held (held = 1), a stop
// showing power icons in rows 1 and 3 counts as rows = 4 and brings only row 3's prize. A stop
// that adds nothing goes to rows = 0, so the chances for one held set still add up to the whole
// law.
ColumnLaw columnLaw(const ReelViewMachineModel& machine, const std::vector<long double>& law,
                    const Prizes& prizes) {
    ColumnLaw out;
    for (int held = 0; held < 8; ++held) {
        for (int stop = 0; stop < ReelViewRules::kStops; ++stop) {
            const long double p = law[static_cast<size_t>(stop)];
            if (p == 0) continue;
            int rows = 0;
            long double value = 0;
            for (int row = 1; row <= 3; ++row) {
                const int code = machine.strip[ReelViewRules::windowStop(stop, row, 2,
                                                                         ReelViewRules::kStops)];
                // A held place keeps the icon it has, so whatever the strip shows there brings
                // neither a bit nor a prize.
                if (!Rules::isPower(code) || (held & (1 << (row - 1)))) continue;
                rows |= 1 << (row - 1);
                value += prizes.of(code);
            }
            out.chance[held][rows] += p;
            out.value[held][rows] += p * value;
        }
    }
    return out;
}

int columnOf(int mask, int reel) {
    return (mask >> (reel * 3)) & 7;
}

// V(mask, r): the expected prizes still to come with r respins left (0 none). Places only fill
// up, so each value needs only larger masks or fewer respins.
class Induction {
  public:
    // The column law is kept by reference, so it must outlive this object.
    Induction(const ColumnLaw& column, long double grand) : law(column), grand(grand) {
        std::fill(std::begin(known), std::end(known), false);
    }
    long double value(int mask, int respins) {
        // The 0 for a full mask leaves out the grand: whoever fills the last place adds it, at the
        // transition below or in exact for a round that starts full.
        if (respins <= 0 || mask == kFull) return 0;
        // The respins take the two low bits of the key, so kRespins must stay below 4; a larger
        // count would run into the entries of the next mask.
        const int key = mask * 4 + respins;
        if (known[key]) return memo[key];
        const int held[3] = {columnOf(mask, 0), columnOf(mask, 1), columnOf(mask, 2)};
        long double total = 0;
        for (int a = 0; a < 8; ++a) {
            const long double pa = law.chance[held[0]][a];
            if (pa == 0) continue;
            for (int b = 0; b < 8; ++b) {
                const long double pb = law.chance[held[1]][b];
                if (pb == 0) continue;
                for (int c = 0; c < 8; ++c) {
                    const long double pc = law.chance[held[2]][c];
                    if (pc == 0) continue;
                    const long double p = pa * pb * pc;
                    // Each reel's value already carries its own chance, so it is multiplied by the
                    // chances of the other two reels only. Multiplying it by p would weight it
                    // twice.
                    total += law.value[held[0]][a] * pb * pc + pa * law.value[held[1]][b] * pc +
                             pa * pb * law.value[held[2]][c];
                    const int added = a | (b << 3) | (c << 6);
                    // With nothing new the places stay and one respin is used up; a new icon sets
                    // the count back to kRespins. New rows never overlap held ones, so the mask
                    // grows strictly in that case and the recursion ends.
                    if (added == 0) {
                        total += p * value(mask, respins - 1);
                        continue;
                    }
                    const int next = mask | added;
                    total += p * (next == kFull ? grand : value(next, Rules::kRespins));
                }
            }
        }
        known[key] = true;
        memo[key] = total;
        return total;
    }

  private:
    const ColumnLaw& law;
    long double grand;
    bool known[512 * 4];
    long double memo[512 * 4] = {};
};

// The draws of the simulation: full words for the stops, the shared generator's 31 bits for
// the false win, near misses, coin values and awards.
struct Draws {
    // Two separate streams: taking more or fewer shared draws leaves the sequence of stop words as
    // it was.
    explicit Draws(uint32_t seed) : words(seed), shared(seed ^ 0x9e3779b9u) {}
    uint32_t word() { return static_cast<uint32_t>(words()); }
    // Dropping the low bit leaves 0 to 2^31 - 1, the range that awardLaw counts over.
    uint32_t operator()() { return static_cast<uint32_t>(shared()) >> 1; }
    std::mt19937 words;
    std::mt19937 shared;
};

// Every combination of stops with its chance, and the window it shows.
template <class Visit>
void eachDraw(const ReelViewMachineModel& machine, const std::vector<long double>& law,
              Visit visit) {
    // The work grows with the cube of kStops. The window buffer is reused, so a visitor must read
    // it during the call and not keep the pointer.
    const int n = ReelViewRules::kStops;
    int stops[3];
    int window[Rules::kWindow];
    for (stops[0] = 0; stops[0] < n; ++stops[0]) {
        for (stops[1] = 0; stops[1] < n; ++stops[1]) {
            for (stops[2] = 0; stops[2] < n; ++stops[2]) {
                const long double p = law[static_cast<size_t>(stops[0])] *
                                      law[static_cast<size_t>(stops[1])] *
                                      law[static_cast<size_t>(stops[2])];
                if (p == 0) continue;
                machine.windowAt(stops, window);
                visit(p, static_cast<const int*>(window));
            }
        }
    }
}

// Takes three words, one for each reel in order.
void drawWindow(const ReelViewMachineModel& machine, int level, Draws& draws, int* window) {
    int stops[3];
    for (int& stop : stops) stop = machine.drawStop(draws.word(), level);
    machine.windowAt(stops, window);
}

}  // namespace

// law needs room for seven entries. 2^31 = 220 x 9761289 + 68, so the remainders 0 to 67 come from
// one word more than the others; counting the words keeps that small bias, and the entries add up
// to 1.
void PowerRespinReturn::awardLaw(long double* law) {
    const uint64_t words = uint64_t(1) << 31;
    for (int i = 0; i < 7; ++i) law[i] = 0;
    for (uint32_t r = 0; r < 220; ++r) {
        const uint64_t count = words / 220 + (r < words % 220 ? 1 : 0);
        law[Rules::awardIndex(r)] += static_cast<long double>(count) / words;
    }
}

// Goes over the stops twice, because the prize of a free-spin coin needs the mean pay of a free
// spin before any round can be valued.
PowerRespinReturn::Figures PowerRespinReturn::exact(const ReelViewMachineModel& machine,
                                                    int level, int64_t falseWin, double tiers) {
    const std::vector<long double> law = machine.stopLaw(level);
    const long double nearMiss = falseWin ? ReturnCalculator::oddsChance(falseWin) : 0.0L;
    long double award[7];
    awardLaw(award);
    long double meanMultiple = 0, meanFreeSpins = 0;
    for (int i = 0; i < 7; ++i) {
        meanMultiple += award[i] * Rules::kCoinMultiples[i];
        meanFreeSpins += award[i] * Rules::kFreeSpinAwards[i];
    }
    // One free spin: the draw kept only with fewer than two visible power elements.
    long double kept = 0, keptPay = 0;
    eachDraw(machine, law, [&](long double p, const int* window) {
        if (Rules::visiblePower(window) >= 2) return;
        kept += p;
        keptPay += p * static_cast<long double>(Rules::pay(window).multiple);
    });
    Figures figures;
    // Dividing by kept conditions the mean on the accepted draws; if none is accepted the pay is 0
    // instead of a division by zero.
    const long double freeSpinPay = kept > 0 ? keptPay / kept / Rules::kLines : 0;
    figures.freeSpinPay = static_cast<double>(freeSpinPay);
    Prizes prizes;
    prizes.coin = meanMultiple;
    prizes.freeSpinCoin = meanFreeSpins * freeSpinPay;
    for (int t = 0; t < 4; ++t) prizes.tier[t] = tiers * Rules::kTierFactors[t];
    // The free spins' part alone: the same induction with only the free-spin coins valued.
    Prizes onlyFreeSpins;
    // Coins and tiers stay at 0 here and freeInduction gets a grand of 0, so its result is a share
    // of the round's value, not something to add to it.
    onlyFreeSpins.freeSpinCoin = prizes.freeSpinCoin;
    const ColumnLaw column = columnLaw(machine, law, prizes);
    const ColumnLaw freeColumn = columnLaw(machine, law, onlyFreeSpins);
    Induction induction(column, prizes.tier[Rules::kGrandTier]);
    Induction freeInduction(freeColumn, 0);

    long double lines = 0, hits = 0, rounds = 0, roundValue = 0, freeSpins = 0;
    eachDraw(machine, law, [&](long double p, const int* window) {
        const int64_t linePay = Rules::pay(window).multiple;
        // A draw whose lines forecast nothing may become the near miss, which pays nothing and
        // starts no round.
        const long double stays = linePay > 0 ? 1.0L : 1.0L - nearMiss;
        if (Rules::visiblePower(window) < 3) {
            lines += p * stays * linePay / Rules::kLines;
            // No factor stays is needed: where the lines pay, it is 1.
            hits += linePay > 0 ? p : 0;
            return;
        }
        int mask = 0;
        long double start = 0, startFree = 0;
        for (int reel = 0; reel < 3; ++reel) {
            for (int row = 1; row <= 3; ++row) {
                const int code = window[reel * Rules::kRows + row];
                if (!Rules::isPower(code)) continue;
                mask |= bitOf(reel, row);
                start += prizes.of(code);
                startFree += onlyFreeSpins.of(code);
            }
        }
        // The icons that start the round count at once, and the recursion adds only what lands
        // later.
        const long double value =
            start + (mask == kFull ? prizes.tier[Rules::kGrandTier]
                                   : induction.value(mask, Rules::kRespins));
        const long double free =
            startFree + (mask == kFull ? 0 : freeInduction.value(mask, Rules::kRespins));
        rounds += p * stays;
        roundValue += p * stays * value;
        freeSpins += p * stays * free;
        hits += p * stays;
    });
    figures.lines = static_cast<double>(lines);
    figures.roundChance = static_cast<double>(rounds);
    // roundValue is summed over paid spins, so it enters rtp as it is; divided by the chance of a
    // round it becomes the mean of one. A sum of 0.3 at a chance of 0.01 is a mean of 30 total
    // bets.
    figures.roundValue = rounds > 0 ? static_cast<double>(roundValue / rounds) : 0;
    figures.freeSpins = static_cast<double>(freeSpins);
    figures.rtp = static_cast<double>(lines + roundValue);
    figures.hitRate = static_cast<double>(hits);
    return figures;
}

// The same arguments repeat the same run. A paid spin with its respins and free spins is one
// sample, which keeps the samples independent for the variance.
PowerRespinReturn::Figures PowerRespinReturn::simulate(const ReelViewMachineModel& machine,
                                                       int level, int64_t spins, uint32_t seed,
                                                       int64_t falseWin, double tiers) {
    Draws draws(seed);
    Figures figures;
    figures.spins = spins;
    long double sum = 0, squares = 0, lineSum = 0, freeSum = 0, roundSum = 0;
    int64_t hits = 0;
    int window[Rules::kWindow];
    for (int64_t spin = 0; spin < spins; ++spin) {
        drawWindow(machine, level, draws, window);
        long double won = 0;
        const int64_t forecast = Rules::pay(window).multiple;
        // Positive odds take their draw before the forecast is tested, so the shared stream moves
        // on even when the lines pay; swapping the tests would change later draws. Negative odds
        // make the step due without a draw.
        if (falseWin != 0 && (falseWin < 0 || draws() % static_cast<uint32_t>(falseWin) == 0) &&
            forecast == 0) {
            Rules::nearMiss(draws, window);
        }
        if (Rules::visiblePower(window) < 3) {
            won = static_cast<long double>(Rules::pay(window).multiple) / Rules::kLines;
            lineSum += won;
        } else {
            ++figures.rounds;
            Rules::Round round;
            int64_t values[Rules::kWindow] = {};
            for (int i = 0; i < Rules::kWindow; ++i) {
                if (window[i] == Rules::kCoin) values[i] = Rules::coinValue(draws(), 1);
            }
            bool goesOn = round.step(window, values);
            while (goesOn) {
                round.respinDrawn();
                drawWindow(machine, level, draws, window);
                // The array is reused between respins, so places without a coin are set back to 0.
                for (int i = 0; i < Rules::kWindow; ++i)
                    values[i] = window[i] == Rules::kCoin ? Rules::coinValue(draws(), 1) : 0;
                goesOn = round.step(window, values);
            }
            // Awards are drawn once the round is over, one for each free-spin coin that stuck, in
            // reel and row order.
            std::vector<int> awards;
            for (int reel = 0; reel < 3; ++reel) {
                for (int row = 1; row <= 3; ++row) {
                    if (round.codes[reel][row - 1] == Rules::kFreeSpinCoin)
                        awards.push_back(Rules::freeSpinAward(draws()));
                }
            }
            // Zero tier values keep tier money out of roundWin. It is added below as a fraction of
            // the final values; passing it here as well would count it twice.
            int64_t tierValues[4];
            for (int t = 0; t < 4; ++t) tierValues[t] = 0;
            const Rules::RoundPrizes prizes = Rules::prizesOf(round, tierValues, 1, awards);
            // Coin values are nine line bets a multiple: one total bet each.
            long double value = static_cast<long double>(prizes.roundWin) / Rules::kLines;
            for (int reel = 0; reel < 3; ++reel) {
                for (int row = 1; row <= 3; ++row) {
                    const int t = Rules::tierOf(round.codes[reel][row - 1]);
                    if (t >= 0) value += tiers * Rules::kTierFactors[t];
                }
            }
            if (round.grandWon()) {
                value += tiers * Rules::kTierFactors[Rules::kGrandTier];
                ++figures.grands;
            }
            long double free = 0;
            // Free spins pay their lines only: no near miss is applied and power icons start no
            // round.
            for (int left = prizes.freeSpins; left > 0; --left) {
                ++figures.freeSpinsPlayed;
                drawWindow(machine, level, draws, window);
                for (int i = 0; i < Rules::kFreeSpinRedraws; ++i) {
                    drawWindow(machine, level, draws, window);
                    if (Rules::visiblePower(window) < 2) break;
                }
                free += static_cast<long double>(Rules::pay(window).multiple) / Rules::kLines;
            }
            freeSum += free;
            roundSum += value + free;
            won = value + free;
        }
        hits += won > 0;
        sum += won;
        squares += won * won;
    }
    if (spins > 0) {
        const long double count = static_cast<long double>(spins);
        const long double mean = sum / count;
        // A single spin gives a variance of 0. Rounding can push the difference slightly below
        // zero, hence the clamp before the square root.
        const long double variance = spins > 1 ? (squares - sum * mean) / (count - 1) : 0;
        figures.rtp = static_cast<double>(mean);
        figures.halfWidth99 =
            static_cast<double>(kZ99 * std::sqrt(std::max(variance, 0.0L) / count));
        figures.hitRate = static_cast<double>(static_cast<long double>(hits) / count);
        figures.lines = static_cast<double>(lineSum / count);
        figures.freeSpins = static_cast<double>(freeSum / count);
        figures.roundChance = static_cast<double>(figures.rounds) / static_cast<double>(spins);
        figures.roundValue =
            figures.rounds ? static_cast<double>(roundSum / figures.rounds) : 0;
    }
    return figures;
}

}  // namespace rtp
