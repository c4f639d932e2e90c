/*
 * Works out the return of the catalogued machines in two ways that share one rule set: exactly, by
 * summing over the line codes of three reels, or by playing seeded spins. Both start from a
 * machine record built once from the rule classes, holding strips, weights and pay functions. The
 * exact way turns a reel's weights into a stationary stop law, merges it by line code, and adds
 * the expected pay of the feature to the pay of the spin. The played way keeps the last raw values
 * and stops across spins and feature draws, so its draws stay linked as a chain. In both, the
 * false-win step comes before the pay is read, and the feature is decided from the codes that step
 * leaves.
 */
#include "tools/rtp/RewindRespinReturn.h"

#include <algorithm>
#include <cmath>

#include "machines/classic_hold/RewindRules.h"
#include "machines/classic_hold/SpinSeriesRules.h"
#include "machines/classic_hold/ZXKLightningRewindRules.h"
#include "machines/classic_hold/ZXKLightningRewindTwikRules.h"
#include "machines/classic_hold/ZXKRespinRules.h"
#include "machines/classic_hold/ZXKSpinTillYouWinRules.h"
#include "machines/classic_hold/ZXKSpinTillYouWinTwikRules.h"
#include "slot/SpinDecisions.h"
#include "tools/rtp/CodeOutcome.h"
#include "tools/rtp/FeatureModel.h"
#include "tools/rtp/ReturnCalculator.h"

namespace rtp {

namespace {

using Machine = RewindRespinReturn::Machine;
using Feature = RewindRespinReturn::Feature;
using Frame = PlainFrameRules;

// The number of values a 31-bit draw can take, as a long double so that dividing a count by it
// gives a fraction and not an integer zero.
constexpr long double kWords = 2147483648.0L;
const char* const kLeftOut = "win control, quick stops";

template <class Rules>
Machine machineOf(const char* name, Feature feature) {
    // The rule class must offer five rows of weights and a one-argument pay. What is not set here
    // keeps its default: 36 stops, no stop rule, and no forecast pay, so that the credit pay also
    // serves as the forecast.
    Machine m;
    m.code = Rules::kCode;
    m.name = name;
    m.feature = feature;
    m.strip = Rules::kStrip;
    for (int level = 0; level < 5; ++level) m.weights[level] = Rules::kWeights[level];
    m.pay = Rules::pay;
    m.anticipates = Rules::anticipates;
    m.leftOut = kLeftOut;
    return m;
}

template <class Rules>
void nearMissOf(Machine& m) {
    m.nearExact = Rules::kNearExact;
    // The length comes from the array's own size, so the rule class must declare a real array; a
    // pointer would give a wrong count.
    m.nearExactCount = int(sizeof Rules::kNearExact / sizeof(int));
    m.nearList = Rules::kNearList;
    m.nearListCount = int(sizeof Rules::kNearList / sizeof(int));
}

// Brings the two-argument pay into the one-argument shape that the machine record stores, for
// forecastOf to call in place of the credit pay.
Frame::Pay respinForecast(const int* codes) {
    return ZXKRespinRules::pay(codes, false);
}

std::vector<Machine> build() {
    std::vector<Machine> machines;
    Machine rewind = machineOf<ZXKLightningRewindRules>("ZXKLightningRewind", Feature::Rewind);
    rewind.rewindDivisor = ZXKLightningRewindRules::kRewindDivisor;
    nearMissOf<ZXKLightningRewindRules>(rewind);
    machines.push_back(rewind);

    // Filled by hand because its credit pay is pay3 and its forecast differs. The anticipates
    // pointer stays null, which holds as long as the code calls it for rewind machines alone. It
    // gets no near-miss lists, so the false-win step leaves its results as drawn.
    Machine respin;
    respin.code = ZXKRespinRules::kCode;
    respin.name = "ZXKRespin";
    respin.feature = Feature::Respin;
    respin.stops = ZXKRespinRules::kStops;
    respin.strip = ZXKRespinRules::kStrip;
    for (int level = 0; level < 5; ++level) respin.weights[level] = ZXKRespinRules::kWeights[level];
    respin.pay = ZXKRespinRules::pay3;
    respin.forecastPay = respinForecast;
    respin.accepts = ZXKRespinRules::accepts;
    respin.leftOut = kLeftOut;
    machines.push_back(respin);

    Machine series = machineOf<ZXKSpinTillYouWinRules>("ZXKSpinTillYouWin", Feature::Series);
    series.accepts = SpinSeriesRules::accepts;
    // Replaces the shared text set by machineOf, as this machine also leaves out its scripted
    // first win.
    series.leftOut = "the scripted first win, win control, quick stops";
    nearMissOf<ZXKSpinTillYouWinRules>(series);
    machines.push_back(series);

    Machine twinSeries =
        machineOf<ZXKSpinTillYouWinTwikRules>("ZXKSpinTillYouWinTwik", Feature::Series);
    twinSeries.accepts = SpinSeriesRules::accepts;
    nearMissOf<ZXKSpinTillYouWinTwikRules>(twinSeries);
    machines.push_back(twinSeries);

    Machine twinRewind =
        machineOf<ZXKLightningRewindTwikRules>("ZXKLightningRewindTwik", Feature::Rewind);
    twinRewind.rewindDivisor = ZXKLightningRewindTwikRules::kRewindDivisor;
    nearMissOf<ZXKLightningRewindTwikRules>(twinRewind);
    machines.push_back(twinRewind);
    return machines;
}

using Outcome = CodeOutcome;

std::vector<Outcome> outcomesOf(const Machine& m, int level, int reel) {
    // The reel index goes along because the accept rule may refuse a code on one reel and take it
    // on another.
    const std::vector<long double> law =
        RewindRespinReturn::ruledStopLaw(m.weights[level], m.stops, m.strip, reel, m.accepts);
    return outcomesByCode(law, m.strip, m.stops);
}

// The frame's near miss as line codes, each with its chance.
struct NearMiss {
    int codes[3];
    long double chance;
};

std::vector<NearMiss> nearMissesOf(const Machine& m) {
    std::vector<NearMiss> law;
    // An empty law tells exact to count the drawn results unchanged, whatever the false-win odds.
    if (!m.nearExactCount || !m.nearListCount) return law;
    for (const FeatureModel::NearOutcome& near :
         FeatureModel::nearMissLaw(m.nearExact, m.nearExactCount, m.nearList, m.nearListCount)) {
        NearMiss miss;
        for (int reel = 0; reel < 3; ++reel) miss.codes[reel] = m.strip[near.stops[reel]];
        miss.chance = near.chance;
        law.push_back(miss);
    }
    return law;
}

// For a rewind this says only that the result may roll for one: exact applies the start chance
// later, and simulate counts a start when the roll gives it. The pay matters to the rewind alone;
// the other two features look at the codes.
bool entersFeature(const Machine& m, const int* codes, int64_t pay) {
    switch (m.feature) {
        case Feature::Rewind:
            return pay > 0 && !m.anticipates(codes[0], codes[1]);
        case Feature::Respin:
            return ZXKRespinRules::isRespinWild(codes[1]);
        case Feature::Series:
            return SpinSeriesRules::showsSpinSymbol(codes);
    }
    return false;
}

// Whether the draw meets the false-win step: a drawn wild on 2010, the spin symbol landing
// on 2013 and 2015 keep it out.
bool decides(const Machine& m, const int* codes) {
    // The pay function alone can't tell this: a draw may forecast 0 and still have to stand
    // because of the symbol it shows.
    if (m.feature == Feature::Respin) {
        return !ZXKRespinRules::isPlainWild(codes[0]) && !ZXKRespinRules::isRespinWild(codes[1]) &&
               !ZXKRespinRules::isPlainWild(codes[2]);
    }
    if (m.feature == Feature::Series) return codes[1] != SpinSeriesRules::kSpinSymbol;
    return true;
}

int64_t forecastOf(const Machine& m, const int* codes) {
    return (m.forecastPay ? m.forecastPay : m.pay)(codes).multiple;
}

// The feature's expected pay after a result, by the result's middle code.
class FeatureValue {
  public:
    FeatureValue(const Machine& m, int level) : machine(m) {
        // A rewind repeats a known pay and draws no reels, so the side laws are not needed.
        if (m.feature == Feature::Rewind) return;
        sides[0] = outcomesOf(m, level, 0);
        sides[1] = outcomesOf(m, level, 2);
    }
    long double after(const int* codes, int64_t pay) {
        if (!entersFeature(machine, codes, pay)) return 0;
        // The first payment is already in the base sum, hence the minus one. If a result were paid
        // 1.5 times on average, a pay of 10 would add 5 here.
        if (machine.feature == Feature::Rewind)
            return pay * (RewindRules::paidTimes(machine.rewindDivisor) - 1);
        // With the middle reel held, the value depends on its code alone, so the double loop of
        // roundPay runs once for a middle code and is then looked up.
        for (const auto& known : byMiddle) {
            if (known.first == codes[1]) return known.second;
        }
        byMiddle.emplace_back(codes[1], roundPay(codes[1]));
        return byMiddle.back().second;
    }

  private:
    // The respin's expected pay, or the series' first winning respin's.
    long double roundPay(int middle) const {
        long double paid = 0;
        long double wins = 0;
        int codes[3] = {0, middle, 0};
        for (const Outcome& a : sides[0]) {
            codes[0] = a.code;
            for (const Outcome& c : sides[1]) {
                codes[2] = c.code;
                const int64_t pay = machine.pay(codes).multiple;
                if (pay <= 0) continue;
                paid += a.chance * c.chance * pay;
                wins += a.chance * c.chance;
            }
        }
        if (machine.feature == Feature::Respin) return paid;
        // A series goes on until it wins, so its pay is the average over winning draws. With pays
        // of 5 at chance 0.1 and 20 at 0.05, paid is 1.5 and wins 0.15, which gives 10; a single
        // respin would be worth 1.5. Without a winning draw the value is 0.
        return wins > 0 ? paid / wins : 0;
    }

    const Machine& machine;
    std::vector<Outcome> sides[2];
    std::vector<std::pair<int, long double>> byMiddle;
};

// Solves a x = b in place for square a (row-major, n x n) with m right-hand sides in b.
void solve(std::vector<long double>& a, std::vector<long double>& b, size_t n, size_t m) {
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t row = col + 1; row < n; ++row) {
            // Taking the largest entry left in the column as pivot keeps the factors small and
            // rounding errors with them.
            if (std::fabs(a[row * n + col]) > std::fabs(a[pivot * n + col])) pivot = row;
        }
        if (pivot != col) {
            for (size_t k = 0; k < n; ++k) std::swap(a[col * n + k], a[pivot * n + k]);
            for (size_t k = 0; k < m; ++k) std::swap(b[col * m + k], b[pivot * m + k]);
        }
        const long double head = a[col * n + col];
        if (head == 0) continue;
        for (size_t row = 0; row < n; ++row) {
            if (row == col) continue;
            const long double f = a[row * n + col] / head;
            if (f == 0) continue;
            // Starts at col because the pivot row already holds zeros to the left. Rows above the
            // pivot are cleared too, so no back substitution is needed and the last loop just
            // divides by the diagonal.
            for (size_t k = col; k < n; ++k) a[row * n + k] -= f * a[col * n + k];
            for (size_t k = 0; k < m; ++k) b[row * m + k] -= f * b[col * m + k];
        }
    }
    for (size_t row = 0; row < n; ++row) {
        const long double head = a[row * n + row];
        for (size_t k = 0; k < m; ++k) b[row * m + k] = head != 0 ? b[row * m + k] / head : 0;
    }
}

}  // namespace

const std::vector<Machine>& RewindRespinReturn::catalogue() {
    // Built on the first call and left unchanged after it, so the pointers handed out by find stay
    // valid.
    static const std::vector<Machine> machines = build();
    return machines;
}

const Machine* RewindRespinReturn::find(int code) {
    for (const Machine& m : catalogue()) {
        if (m.code == code) return &m;
    }
    return nullptr;
}

std::vector<long double> RewindRespinReturn::ruledStopLaw(const int32_t* weights, int stops,
                                                          const int32_t* strip, int reel,
                                                          RedrawRules::Accepts accepts) {
    std::vector<long double> law(size_t(stops), 0.0L);
    const int32_t total = Frame::total(weights, stops);
    // A total of 0 can't be divided by, and with a single raw value the ban on repeats would leave
    // nothing to draw. The law returned is all zeros.
    if (total < 2) return law;
    // Raw values fall in classes by stop and by their chance q: (K + 1) / 2^31 below R, K / 2^31
    // from R on. Values of one class are alike, so the chain is solved over classes.
    const int64_t words = int64_t(1) << 31;
    // Reducing a 31-bit word by the total gives k words to a raw value, and one more to the first
    // rest values. With a total of 10, k is 214748364 and rest is 8, so raw values 0 to 7 are
    // slightly likelier than 8 and 9.
    const int64_t k = words / total;
    const int64_t rest = words % total;
    struct Class {
        int stop;
        long double count;
        long double q;
        bool accepted;
    };
    std::vector<Class> classes;
    int64_t sum = 0;
    for (int j = 0; j < stops; ++j) {
        // A raw value belongs to the first stop whose running sum reaches it, so stop 0 gets one
        // value more than its weight and the end is cut at total - 1. Weights 3, 2, 5 give the
        // ranges 0-3, 4-5 and 6-9. A later stop of weight 0 has an empty range and is skipped.
        const int64_t from = j == 0 ? 0 : sum + 1;
        sum += weights[j];
        const int64_t to = std::min<int64_t>(sum, total - 1);
        if (from > to) continue;
        // Counts the values of this stop that lie below rest. For the range 6-9 with rest 8 these
        // are 6 and 7, so the stop makes two classes of two values.
        const int64_t high = std::max<int64_t>(0, std::min(to, rest - 1) - from + 1);
        const bool ok = !accepts || accepts(strip[j], reel);
        if (high > 0) classes.push_back({j, (long double)high, (k + 1) / kWords, ok});
        if (to - from + 1 - high > 0)
            classes.push_back({j, (long double)(to - from + 1 - high), k / kWords, ok});
    }
    std::vector<size_t> in;
    std::vector<size_t> out;
    for (size_t c = 0; c < classes.size(); ++c) (classes[c].accepted ? in : out).push_back(c);
    // With nothing accepted the chain has no place to end and mass below would be 0, so the law
    // stays all zeros.
    if (in.empty()) return law;
    // From a value of class d the next raw value falls in class e with this chance.
    auto step = [&](size_t d, size_t e) {
        // The last raw value can't come again, so its own class has one value fewer to offer, and
        // dividing by 1 - q spreads its chance over the rest. A class of 4 values offers 3 to
        // itself.
        const long double others = classes[e].count - (d == e ? 1 : 0);
        return others * classes[e].q / (1 - classes[d].q);
    };
    // Where a refused value's redraws end: (I - T_out,out) X = T_out,in.
    const size_t n = out.size();
    const size_t m = in.size();
    std::vector<long double> a(n * n), x(n * m);
    for (size_t i = 0; i < n; ++i) {
        // A refused value becomes the one that may not repeat next, so redraws pass from refused
        // class to refused class, and the system sums over however many refusals come before an
        // accepted value.
        for (size_t j = 0; j < n; ++j) a[i * n + j] = (i == j ? 1 : 0) - step(out[i], out[j]);
        for (size_t j = 0; j < m; ++j) x[i * m + j] = step(out[i], in[j]);
    }
    if (n) solve(a, x, n, m);
    // The chain of accepted values and its stationary law, by iteration from one draw's law.
    std::vector<long double> moves(m * m);
    for (size_t i = 0; i < m; ++i) {
        for (size_t j = 0; j < m; ++j) {
            long double p = step(in[i], in[j]);
            // Adds the roundabout ways to the direct one: first into a refused class f, then from
            // there to where its redraws end.
            for (size_t f = 0; f < n; ++f) p += step(in[i], out[f]) * x[f * m + j];
            moves[i * m + j] = p;
        }
    }
    std::vector<long double> pi(m), next(m);
    long double mass = 0;
    // Refused classes are left out of the start, so its sum may be below 1 and is scaled back
    // before the iteration.
    for (size_t i = 0; i < m; ++i) mass += pi[i] = classes[in[i]].count * classes[in[i]].q;
    for (long double& p : pi) p /= mass;
    for (int round = 0; round < 200; ++round) {
        std::fill(next.begin(), next.end(), 0.0L);
        for (size_t i = 0; i < m; ++i) {
            for (size_t j = 0; j < m; ++j) next[j] += pi[i] * moves[i * m + j];
        }
        long double change = 0;
        long double norm = 0;
        for (size_t j = 0; j < m; ++j) norm += next[j];
        for (size_t j = 0; j < m; ++j) {
            // Rescaling in each round keeps rounding from letting the total drift away from 1 over
            // the rounds.
            next[j] /= norm;
            change += std::fabs(next[j] - pi[j]);
        }
        pi.swap(next);
        if (change < 1e-18L) break;
    }
    // A stop may hold two classes, one on each side of rest, so their shares are added.
    for (size_t i = 0; i < m; ++i) law[size_t(classes[in[i]].stop)] += pi[i];
    return law;
}

RewindRespinReturn::Exact RewindRespinReturn::exact(const Machine& m, int level,
                                                    int64_t falseWinOdds) {
    const std::vector<Outcome> reels[3] = {outcomesOf(m, level, 0), outcomesOf(m, level, 1),
                                           outcomesOf(m, level, 2)};
    const long double odds = ReturnCalculator::oddsChance(falseWinOdds);
    // With the odds at 0 the list stays empty, and the loops below then count each draw whole.
    const std::vector<NearMiss> misses = odds > 0 ? nearMissesOf(m) : std::vector<NearMiss>();
    FeatureValue feature(m, level);
    long double base = 0, extra = 0, hits = 0, entered = 0;
    int64_t largest = 0;
    // A result with its chance: its own pay, then what its feature adds.
    auto count = [&](const int* codes, long double chance) {
        // Near misses come through here as well, so one that pays or shows a feature symbol is
        // counted like a drawn result.
        const int64_t pay = m.pay(codes).multiple;
        if (pay > 0) {
            base += chance * pay;
            hits += chance;
            largest = std::max(largest, pay);
        }
        if (entersFeature(m, codes, pay)) entered += chance;
        extra += chance * feature.after(codes, pay);
    };
    int codes[3];
    for (const Outcome& a : reels[0]) {
        codes[0] = a.code;
        for (const Outcome& b : reels[1]) {
            codes[1] = b.code;
            for (const Outcome& c : reels[2]) {
                codes[2] = c.code;
                const long double chance = a.chance * b.chance * c.chance;
                if (misses.empty() || !decides(m, codes) || forecastOf(m, codes) != 0) {
                    count(codes, chance);
                    continue;
                }
                // A draw that forecasts nothing is split. With chance 0.01 and odds 0.2, 0.008
                // stays with the drawn codes and 0.002 is shared out among the near misses by
                // their own chances.
                count(codes, chance * (1 - odds));
                for (const NearMiss& miss : misses) count(miss.codes, chance * odds * miss.chance);
            }
        }
    }
    Exact result;
    result.base = double(base);
    result.feature = double(extra);
    result.rtp = double(base + extra);
    result.hitRate = double(hits);
    // For a rewind, entered holds the results that may roll for one, so the start chance is still
    // to be applied; the other features start whenever their symbol shows.
    result.featureRate =
        double(m.feature == Feature::Rewind ? entered * RewindRules::startChance(m.rewindDivisor)
                                            : entered);
    result.largestPay = largest;
    return result;
}

RewindRespinReturn::Simulated RewindRespinReturn::simulate(const Machine& m, int level,
                                                           int64_t spins, uint32_t seed,
                                                           int64_t falseWinOdds) {
    ReturnCalculator::SeededDraw draw(seed);
    const int32_t* weights = m.weights[level];
    const int32_t total = Frame::total(weights, m.stops);
    // No raw value is -1, so the first draw of a reel can't count as a repeat. The array lives
    // outside the spin loop and is also handed to the feature draws, which keeps the chain going
    // between spins.
    int32_t last[3] = {-1, -1, -1};
    int stops[3] = {0, 0, 0};
    int codes[3];
    auto lineCodes = [&] {
        for (int reel = 0; reel < 3; ++reel) codes[reel] = m.strip[stops[reel]];
    };
    auto drawReels = [&](bool skipMiddle, RedrawRules::Accepts rule) {
        for (int reel = 0; reel < 3; ++reel) {
            if (skipMiddle && reel == 1) continue;
            stops[reel] = rule ? RedrawRules::drawStop(draw, weights, m.stops, total, last[reel],
                                                       m.strip, reel, rule)
                               : Frame::drawStop(draw, weights, m.stops, total, last[reel]);
        }
        lineCodes();
    };
    SpinDecisions::Draw decide;
    decide.next31 = [&draw] { return draw(); };
    // The multiple is held at 0 from below, since a negative one would turn into a huge unsigned
    // forecast.
    decide.forecast = [&] { return uint64_t(std::max<int64_t>(forecastOf(m, codes), 0)); };
    decide.nearMiss = [&] {
        if (!m.nearExactCount) return;
        Frame::nearMiss(draw, m.nearExact, m.nearExactCount, m.nearList, m.nearListCount, stops);
        // The near miss changes stops, while pay and feature checks read codes, so the codes must
        // be taken again.
        lineCodes();
    };
    long double sum = 0, squares = 0, baseSum = 0;
    int64_t hits = 0, entered = 0, largest = 0;
    for (int64_t n = 0; n < spins; ++n) {
        drawReels(false, m.accepts);
        // Has to come before the pay is read, as it may replace the whole line.
        if (decides(m, codes)) SpinDecisions::falseWin(decide, falseWinOdds);
        const int64_t pay = m.pay(codes).multiple;
        int64_t won = pay;
        hits += pay > 0;
        const bool enters = entersFeature(m, codes, pay);
        if (m.feature == Feature::Rewind && pay > 0) {
            int count = 0;
            // The count starts at 0 for each paid result and is carried through its replays. With
            // a pay of 10, a Start followed by one Next and then an end gives 10 + 10 + 10 = 30.
            RewindRules::Step step = RewindRules::afterPaidResult(
                draw, count, m.anticipates(codes[0], codes[1]), m.rewindDivisor);
            entered += step == RewindRules::Step::Start;
            // Each replay pays the same again and rolls once more, counting down.
            while (step == RewindRules::Step::Start || step == RewindRules::Step::Next) {
                won += pay;
                step = RewindRules::afterPaidResult(draw, count, false, m.rewindDivisor);
            }
        } else if (m.feature == Feature::Respin && enters) {
            ++entered;
            ZXKRespinRules::respinDraw(draw, m.strip, weights, total, last, stops);
            lineCodes();
            // Added to won alone; pay keeps the spin's own result, so the base return and the hit
            // rate leave the respin out.
            won += m.pay(codes).multiple;
        } else if (m.feature == Feature::Series) {
            SpinSeriesRules::State series;
            // The state is new for each spin and must see the codes before active is read or
            // afterCredit is asked for a respin.
            SpinSeriesRules::record(series, codes);
            entered += series.active;
            while (SpinSeriesRules::afterCredit(
                       series, uint64_t(std::max<int64_t>(m.pay(codes).multiple, 0)))
                       .nextRespin) {
                // The order matters: draw new stops, turn them into codes, record them, and only
                // then add the pay. The loop condition reads the pay of these same codes to decide
                // on another respin.
                SpinSeriesRules::draw(draw, m.strip, weights, total, last, stops, series);
                lineCodes();
                SpinSeriesRules::record(series, codes);
                won += m.pay(codes).multiple;
            }
        }
        baseSum += pay;
        sum += won;
        // The cast comes before the product, so a very large win can't overflow 64-bit integers.
        squares += static_cast<long double>(won) * won;
        largest = std::max(largest, won);
    }
    Simulated result;
    result.spins = spins;
    if (spins <= 0) return result;
    const long double mean = sum / spins;
    // Sample variance from running sums, so no wins need storing. Wins of 0, 0 and 6 give a sum of
    // 6, a mean of 2 and squares of 36, hence (36 - 12) / 2 = 12.
    const long double variance = spins > 1 ? (squares - sum * mean) / (spins - 1) : 0;
    result.rtp = double(mean);
    result.base = double(baseSum / spins);
    result.feature = double((sum - baseSum) / spins);
    // Half of the 99 percent interval by the normal approximation. Rounding can push a variance
    // near zero slightly below it, which the square root would turn into NaN, so it is held at 0.
    result.halfWidth99 = double(2.5758293035489004L * std::sqrt(std::max(variance, 0.0L) / spins));
    result.hitRate = double(static_cast<long double>(hits) / spins);
    result.featureRate = double(static_cast<long double>(entered) / spins);
    result.largestPay = largest;
    return result;
}

}  // namespace rtp
