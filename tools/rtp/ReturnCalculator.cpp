#include "tools/rtp/ReturnCalculator.h"

#include <algorithm>
#include <cmath>

#include "machines/classic_plain/PlainMachineModel.h"

namespace rtp {

namespace {

constexpr long double kWords = 2147483648.0L;  // 2^31 values of U

// The stops a reel can show, with their stationary chances.
struct Outcome {
    int code;
    long double chance;
};

std::vector<Outcome> outcomesOf(const PlainMachineModel::Reel& reel, int level) {
    const std::vector<long double> law =
        ReturnCalculator::stationaryStopLaw(reel.weights[level], reel.stops);
    std::vector<Outcome> outcomes;
    for (int stop = 0; stop < reel.stops; ++stop) {
        if (law[size_t(stop)] <= 0) continue;
        // Stops of one code pay alike: merge them to shorten the enumeration.
        const int code = reel.strip[stop];
        auto same = std::find_if(outcomes.begin(), outcomes.end(),
                                 [code](const Outcome& o) { return o.code == code; });
        if (same == outcomes.end()) {
            outcomes.push_back({code, law[size_t(stop)]});
        } else {
            same->chance += law[size_t(stop)];
        }
    }
    return outcomes;
}

}  // namespace

std::vector<long double> ReturnCalculator::stationaryStopLaw(const int32_t* weights, int stops) {
    std::vector<long double> law(size_t(stops), 0.0L);
    int64_t total = 0;
    for (int j = 0; j < stops; ++j) total += weights[j];
    if (total < 2) return law;
    // q(r) = (K + 1) / 2^31 below R, K / 2^31 from R on; pi is proportional to q (1 - q).
    const int64_t words = int64_t(1) << 31;
    const int64_t k = words / total;
    const int64_t rest = words % total;
    const long double high = (k + 1) * (kWords - (k + 1));
    const long double low = k * (kWords - k);
    const long double norm = rest * high + (total - rest) * low;
    // Stop j takes r in (S(j-1), S(j)], stop 0 also r = 0: the first running sum reaching r.
    int64_t sum = 0;
    for (int j = 0; j < stops; ++j) {
        const int64_t from = j == 0 ? 0 : sum + 1;
        sum += weights[j];
        const int64_t to = std::min(sum, total - 1);
        if (from > to) continue;
        const int64_t below = std::max<int64_t>(0, std::min(to, rest - 1) - from + 1);
        law[size_t(j)] = (below * high + (to - from + 1 - below) * low) / norm;
    }
    return law;
}

ReturnCalculator::Exact ReturnCalculator::exact(const PlainMachineModel& machine, int level) {
    std::vector<Outcome> reels[PlainMachineModel::kMaxReels];
    for (int i = 0; i < machine.reelCount; ++i) reels[i] = outcomesOf(machine.reels[i], level);
    long double paid = 0;
    long double hit = 0;
    int64_t largest = 0;
    int codes[PlainMachineModel::kMaxReels] = {};
    // Reels beyond the third: a one-entry list of a code that is never read.
    static const std::vector<Outcome> kNone = {{0, 1.0L}};
    const std::vector<Outcome>& fourth = machine.reelCount > 3 ? reels[3] : kNone;
    for (const Outcome& a : reels[0]) {
        codes[0] = a.code;
        for (const Outcome& b : reels[1]) {
            codes[1] = b.code;
            const long double ab = a.chance * b.chance;
            for (const Outcome& c : reels[2]) {
                codes[2] = c.code;
                const long double abc = ab * c.chance;
                for (const Outcome& d : fourth) {
                    codes[3] = d.code;
                    const int64_t pay = machine.pay(codes).multiple;
                    if (pay <= 0) continue;
                    const long double chance = abc * d.chance;
                    paid += chance * pay;
                    hit += chance;
                    largest = std::max(largest, pay);
                }
            }
        }
    }
    return {double(paid), double(hit), largest};
}

ReturnCalculator::Simulated ReturnCalculator::simulate(const PlainMachineModel& machine, int level,
                                                       int64_t spins, uint32_t seed) {
    SeededDraw draw(seed);
    int32_t lastDraws[PlainMachineModel::kMaxReels] = {-1, -1, -1, -1};
    int stops[PlainMachineModel::kMaxReels * 4];
    int codes[PlainMachineModel::kMaxReels];
    long double sum = 0;
    long double squares = 0;
    int64_t hits = 0;
    int64_t largest = 0;
    for (int64_t n = 0; n < spins; ++n) {
        const int64_t won = machine.spin(draw, level, lastDraws, stops);
        sum += won;
        squares += static_cast<long double>(won) * won;
        largest = std::max(largest, won);
        if (won == 0) continue;
        for (int s = 0; s < machine.screens; ++s) {
            machine.codesAt(stops + s * machine.reelCount, codes);
            hits += machine.pay(codes).multiple > 0;
        }
    }
    Simulated result;
    result.spins = spins;
    if (spins <= 0) return result;
    // Per unit bet: a spin costs one bet per reel set.
    const long double perBet = 1.0L / machine.screens;
    const long double mean = sum / spins;
    const long double variance = spins > 1 ? (squares - sum * mean) / (spins - 1) : 0;
    result.rtp = double(mean * perBet);
    result.halfWidth99 =
        double(2.5758293035489004L * std::sqrt(std::max(variance, 0.0L) / spins) * perBet);
    result.hitRate = double(static_cast<long double>(hits) / (spins * machine.screens));
    result.largestPay = largest;
    return result;
}

const char* ReturnCalculator::levelName(int level) {
    static const char* const kNames[] = {"payout_array_85", "payout_array_92", "payout_array_97",
                                         "payout_array_140", "payout_array_300"};
    return level >= 0 && level < 5 ? kNames[level] : "";
}

}  // namespace rtp
