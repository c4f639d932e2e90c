/*
 * Computes what a bonus game pays on average and over what range, either exactly or by seeded
 * play. Builder functions turn each game into a mode holding its picks, a pay function for picked
 * indices and a play function that runs the game's own draw code. The exact route counts the draws
 * behind each index and weighs every combination by its chance; the simulated route calls play
 * repeatedly and gathers mean, spread and shares. find and catalogue are the ways to get a mode,
 * which is then passed to exact or simulate.
 */
#include "tools/rtp/BonusGameReturn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/QMCAppHelper.h"
#include "bonus/BoxGameRules.h"
#include "bonus/BuyerCompensateWheelRules.h"
#include "bonus/GrandWheelRules.h"
#include "bonus/LottoMiniBonusRules.h"
#include "engine/Random.h"

namespace rtp {

namespace {

// The number of values a draw can take, 0 to 2^31 - 1; shares are counted against it.
constexpr int64_t kDraws = int64_t(1) << 31;
// The two-sided 99 % point of the normal law.
constexpr double kZ99 = 2.5758293035489;

// The lambda keeps the weights pointer, not a copy of the table, so the table must outlive the
// pick and the mode that holds it.
BonusGameReturn::Pick wheelPick(const int* weights, int (*at)(const int*, int64_t), int sum) {
    BonusGameReturn::Pick pick;
    pick.name = "segment";
    pick.weightSum = sum;
    pick.indexAt = [weights, at](int64_t r) { return at(weights, r); };
    pick.outcomes = 15;
    return pick;
}

// indexAt captures the caller's vector by reference; it has to outlive the pick, and a local
// vector passed here would dangle.
BonusGameReturn::Pick lottoPick(const char* name, const std::vector<int>& weights) {
    BonusGameReturn::Pick pick;
    pick.name = name;
    pick.weightSum = QMCAppHelper::sumOfProbabilities(weights);
    pick.indexAt = [&weights](int64_t r) { return QMCAppHelper::fallingIndexOfNumber(weights, r); };
    pick.outcomes = LottoMiniBonusRules::kEntries;
    return pick;
}

BonusGameReturn::Mode grandMode(int tier, bool paid) {
    using Rules = GrandWheelRules;
    // A paid wheel never reads tier, which is why find lets any tier through when paid is set.
    const int* weights = paid ? Rules::kPaidWeights : Rules::weights(tier);
    const int* coins = paid ? Rules::kPaidCoins : Rules::coins(tier);
    BonusGameReturn::Mode mode;
    mode.game = "grand";
    mode.title = paid ? std::string("grand wheel, paid (page 162, before the VIP bonus)")
                      : "grand wheel in a machine, tier " + std::to_string(tier);
    mode.picks.push_back(wheelPick(weights, Rules::segmentAt, Rules::weightSum(weights)));
    mode.payOf = [coins](const std::vector<int>& i) { return int64_t(coins[i[0]]); };
    // Playing goes through segmentFor with the raw draw, while the pick above goes through
    // segmentAt with a residue, so the two must agree for simulated shares to approach the exact
    // ones.
    mode.play = [weights, coins](const BonusGameReturn::Draw& draw) {
        const int segment = Rules::segmentFor(weights, draw());
        return BonusGameReturn::Play{{segment}, int64_t(coins[segment])};
    };
    return mode;
}

BonusGameReturn::Mode buyersMode(bool paid, double multiple) {
    using Rules = BuyerCompensateWheelRules;
    // Counters are numbered from 1 and slot 0 stays 0, hence the extra element. The cast drops
    // fractions: a base of 15 at multiple 1.1 gives 16.5 and is stored as 16.
    std::vector<uint64_t> counters(Rules::kCounters + 1, 0);
    for (int c = 1; c <= Rules::kCounters; ++c)
        counters[size_t(c)] = uint64_t(double(Rules::bases(paid)[c]) * multiple);
    const int* weights = Rules::weights(paid);
    BonusGameReturn::Mode mode;
    mode.game = "buyers";
    char title[160];
    std::snprintf(title, sizeof title,
                  "buyers' wheel, %s spin, jackpot counters at %.4g x their bases",
                  paid ? "paid (after a device's first, which is always a jackpot)" : "free",
                  multiple);
    mode.title = title;
    mode.picks.push_back(wheelPick(weights, Rules::segmentAt, Rules::weightSum(weights)));
    // The counters are captured by value because the local vector ends with this function. Each
    // play therefore sees the same jackpots, and no play raises them for the next.
    mode.payOf = [counters, paid](const std::vector<int>& i) {
        return int64_t(Rules::resultOf(i[0], counters.data(), paid).pay);
    };
    mode.play = [counters, paid, weights](const BonusGameReturn::Draw& draw) {
        const int segment = Rules::segmentFor(weights, draw());
        return BonusGameReturn::Play{{segment},
                                     int64_t(Rules::resultOf(segment, counters.data(), paid).pay)};
    };
    return mode;
}

BonusGameReturn::Mode lottoMode(bool paid) {
    using Rules = LottoMiniBonusRules;
    BonusGameReturn::Mode mode;
    mode.game = "lotto";
    mode.title = paid ? "mega lotto, paid play (page 167)" : "mega lotto, free play";
    mode.picks.push_back(lottoPick("value ball", Rules::firstWeights()));
    mode.picks.push_back(lottoPick("multiplier ball", Rules::secondWeights(paid)));
    mode.payOf = [paid](const std::vector<int>& i) {
        return int64_t(Rules::playAt(paid, i[0], i[1]).win);
    };
    mode.play = [paid](const BonusGameReturn::Draw& draw) {
        // Two separate statements fix the order of the draws; as arguments of one call they could
        // be evaluated in either order and swap the balls.
        const uint32_t first = draw();
        const uint32_t second = draw();
        const Rules::Play play = Rules::playOf(paid, first, second);
        return BonusGameReturn::Play{{play.first, play.second}, int64_t(play.win)};
    };
    return mode;
}

BonusGameReturn::Mode boxMode(bool paid, int dealAt) {
    const bool isFree = !paid;
    const boxgame::Table& table = boxgame::tableOf(isFree);
    BonusGameReturn::Mode mode;
    mode.game = "box";
    // Any dealAt outside 1 to kStages counts as no deal here, and the same test decides hasExact
    // below.
    const std::string deal = dealAt >= 1 && dealAt <= boxgame::kStages
                                 ? "DEAL at offer " + std::to_string(dealAt)
                                 : std::string("NO DEAL to the end");
    mode.title = std::string("box game, ") + (paid ? "paid" : "free") + " table, " + deal;
    // Never dealt, the box left closed is any box alike: the mean box.
    mode.hasExact = !(dealAt >= 1 && dealAt <= boxgame::kStages);
    // The mode has no picks and leaves payOf empty, so exact must take these three figures and not
    // walk any combinations.
    mode.exactMean = boxgame::meanBox(isFree);
    const auto range = std::minmax_element(table.values.begin(), table.values.end());
    // Both factors are widened first so that the product is formed in 64 bits.
    mode.exactLow = int64_t(*range.first) * int64_t(table.unit);
    mode.exactHigh = int64_t(*range.second) * int64_t(table.unit);
    // The empty index list means simulate gathers pay for this game but no shares.
    mode.play = [isFree, dealAt](const BonusGameReturn::Draw& draw) {
        return BonusGameReturn::Play{{}, int64_t(boxgame::playGame(isFree, dealAt, draw))};
    };
    return mode;
}

}  // namespace

std::vector<double> BonusGameReturn::sharesOf(const Pick& pick) {
    std::vector<double> shares(size_t(pick.outcomes), 0.0);
    // Guards the divisions below; such a pick gets a share of 0 for each index.
    if (pick.weightSum <= 0) return shares;
    // Each residue of the sum takes the draws that leave it: the quotient, and one more
    // for the residues below the remainder.
    const int64_t each = kDraws / pick.weightSum;
    // With a weight sum of 1000, each is 2147483 and rest is 648: residues 0 to 647 get 2147484
    // draws and the others 2147483, which adds up to 2^31.
    const int64_t rest = kDraws % pick.weightSum;
    std::vector<int64_t> counts(shares.size(), 0);
    for (int64_t r = 0; r < pick.weightSum; ++r)
        counts[size_t(pick.indexAt(r))] += each + (r < rest ? 1 : 0);
    for (size_t i = 0; i < shares.size(); ++i) shares[i] = double(counts[i]) / double(kDraws);
    return shares;
}

// Without picks the mode's own figures are copied. Otherwise the mean is the sum of chance times
// pay over the index combinations, so the work grows with the product of the picks' outcomes.
BonusGameReturn::Exact BonusGameReturn::exact(const Mode& mode) {
    Exact exact;
    if (mode.picks.empty()) {
        exact.mean = mode.exactMean;
        exact.low = mode.exactLow;
        exact.high = mode.exactHigh;
        return exact;
    }
    for (const Pick& pick : mode.picks) exact.shares.push_back(sharesOf(pick));
    // Low and high start at opposite extremes so that the first reachable pay sets both.
    exact.low = std::numeric_limits<int64_t>::max();
    exact.high = std::numeric_limits<int64_t>::min();
    // Every combination of the picks' indices, the picks being independent draws.
    std::vector<int> indices(mode.picks.size(), 0);
    for (;;) {
        double chance = 1;
        for (size_t p = 0; p < indices.size(); ++p) chance *= exact.shares[p][size_t(indices[p])];
        // An index no draw can reach must not widen the range, so combinations of chance 0 are
        // passed over without asking for their pay.
        if (chance > 0) {
            const int64_t pay = mode.payOf(indices);
            exact.mean += chance * double(pay);
            exact.low = std::min(exact.low, pay);
            exact.high = std::max(exact.high, pay);
        }
        // Counts up like an odometer, first pick fastest: with 3 and 2 outcomes the indices go 00,
        // 10, 20, 01, 11, 21. An index that hits its limit returns to 0 and carries on to the next
        // pick; a carry past the last pick ends the loop.
        size_t p = 0;
        while (p < indices.size() && ++indices[p] == mode.picks[p].outcomes) indices[p++] = 0;
        if (p == indices.size()) break;
    }
    return exact;
}

BonusGameReturn::Simulated BonusGameReturn::simulate(const Mode& mode, long long plays,
                                                     uint32_t seed) {
    Simulated run;
    run.plays = plays;
    for (const Pick& pick : mode.picks) run.shares.emplace_back(size_t(pick.outcomes), 0.0);
    // This resets the generator shared through engine::Random, so anything else drawing from it is
    // affected too. It must come before the first play for a seed to repeat its run.
    engine::Random::seed(seed);
    const Draw draw = [] { return engine::Random::next31(); };
    run.low = std::numeric_limits<int64_t>::max();
    run.high = std::numeric_limits<int64_t>::min();
    long double sum = 0;
    long double squares = 0;
    for (long long n = 0; n < plays; ++n) {
        const Play play = mode.play(draw);
        sum += play.pay;
        // The cast comes before the multiplication, so a large pay is squared in floating point
        // and can't overflow int64_t.
        squares += (long double)play.pay * play.pay;
        run.low = std::min(run.low, play.pay);
        run.high = std::max(run.high, play.pay);
        for (size_t p = 0; p < play.indices.size() && p < run.shares.size(); ++p)
            run.shares[p][size_t(play.indices[p])] += 1;
    }
    // With no plays the divisions by plays below must not be reached.
    if (plays <= 0) return run;
    const long double mean = sum / plays;
    // Rounding can push this difference slightly below 0 when the pays hardly vary, and the square
    // root would then give NaN.
    const long double variance = std::max<long double>(squares / plays - mean * mean, 0);
    run.mean = double(mean);
    // A variance of 10000 over 1000000 plays gives a standard error of 0.1 and a half width of
    // about 0.258 coins.
    run.halfWidth99 = kZ99 * std::sqrt(double(variance) / double(plays));
    for (auto& shares : run.shares)
        for (double& share : shares) share /= double(plays);
    return run;
}

// Checks the settings the chosen game uses and ignores the rest, such as a tier given for the
// lotto. mode is assigned only when the answer is true.
bool BonusGameReturn::find(const Settings& settings, Mode& mode) {
    if (settings.game == "grand") {
        if (!settings.paid && (settings.tier < 0 || settings.tier >= GrandWheelRules::kTiers))
            return false;
        mode = grandMode(settings.tier, settings.paid);
    } else if (settings.game == "buyers") {
        // Written as a negated comparison so that NaN is refused as well as negative values.
        if (!(settings.multiple >= 0)) return false;
        mode = buyersMode(settings.paid, settings.multiple);
    } else if (settings.game == "lotto") {
        mode = lottoMode(settings.paid);
    } else if (settings.game == "box") {
        if (settings.dealAt < 0 || settings.dealAt > boxgame::kStages) return false;
        mode = boxMode(settings.paid, settings.dealAt);
    } else {
        return false;
    }
    return true;
}

// The box games are listed without a DEAL, so each mode here has an exact figure. The 0 passed for
// the paid grand wheel is a tier that grandMode doesn't read.
std::vector<BonusGameReturn::Mode> BonusGameReturn::catalogue() {
    std::vector<Mode> modes;
    for (int tier = 0; tier < GrandWheelRules::kTiers; ++tier)
        modes.push_back(grandMode(tier, false));
    modes.push_back(grandMode(0, true));
    for (bool paid : {false, true}) modes.push_back(buyersMode(paid, 1.0));
    for (bool paid : {false, true}) modes.push_back(lottoMode(paid));
    for (bool paid : {false, true}) modes.push_back(boxMode(paid, 0));
    return modes;
}

}  // namespace rtp
