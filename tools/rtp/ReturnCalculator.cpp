#include "tools/rtp/ReturnCalculator.h"

#include <algorithm>
#include <cmath>

#include "machines/classic_plain/PlainMachineModel.h"
#include "slot/SpinRules.h"
#include "tools/rtp/CodeOutcome.h"

namespace rtp {

namespace {

constexpr long double kWords = 2147483648.0L;  // 2^31 values of U

using Outcome = CodeOutcome;

// The codes a reel can show, with their stationary chances.
std::vector<Outcome> outcomesOf(const PlainMachineModel::Reel& reel, int level) {
    const std::vector<long double> law =
        ReturnCalculator::stationaryStopLaw(reel.weights[level], reel.stops);
    return outcomesByCode(law, reel.strip, reel.stops);
}

// The chance that U mod modulus is residue, U uniform on [0, 2^31).
long double residueChance(uint32_t residue, uint32_t modulus) {
    const int64_t words = int64_t(1) << 31;
    return static_cast<long double>((words - 1 - residue) / modulus + 1) / kWords;
}

// Every combination of stops of one reel set: its chance under the stationary law, as the
// chance of the first three stops and the fourth reel's outcome (their product is left to the
// visit, which most combinations, paying nothing, never need), its line codes (the fourth a code
// never read on three-reel machines) and the multiple the line pays.
template <class Visit>
void forEachLine(const PlainMachineModel& machine, int level, Visit&& visit) {
    std::vector<Outcome> reels[PlainMachineModel::kMaxReels];
    for (int i = 0; i < machine.reelCount; ++i) reels[i] = outcomesOf(machine.reels[i], level);
    int codes[PlainMachineModel::kMaxReels] = {};
    const PlainMachineModel::PayFunction pay = machine.pay;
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
                    visit(abc, d, codes, pay(codes).multiple);
                }
            }
        }
    }
}

// One near miss the machine can write: its stops (the fourth -1 when it keeps the drawn one)
// and its chance.
struct NearMiss {
    int stops[PlainMachineModel::kMaxReels];
    long double chance;
};

// The law of the frame's near miss, each of its draws a fresh U: the near reel (0 or 1 by
// U mod 3, 2 only when a second U mod 10 is 3, else a third U mod 2), the exact index, the
// near pick and its jitter, and a uniform fourth stop where the machine sets one.
std::vector<NearMiss> nearMissLaw(const PlainMachineModel& machine) {
    std::vector<NearMiss> law;
    if (!machine.nearExactCount || !machine.nearListCount) return law;
    const long double two = residueChance(2, 3);
    const long double stays = residueChance(3, 10);
    const long double reelChance[3] = {
        residueChance(0, 3) + two * (1 - stays) * residueChance(0, 2),
        residueChance(1, 3) + two * (1 - stays) * residueChance(1, 2), two * stays};
    const uint32_t exactCount = uint32_t(machine.nearExactCount);
    const uint32_t nearCount = uint32_t(machine.nearListCount);
    const int fourthStops = std::max(machine.nearFourthStops, 1);
    for (int p = 0; p < 3; ++p) {
        for (uint32_t idx = 0; idx < exactCount; ++idx) {
            for (uint32_t pick = 0; pick < nearCount; ++pick) {
                for (uint32_t parity = 0; parity < 2; ++parity) {
                    for (int k = 0; k < fourthStops; ++k) {
                        NearMiss miss;
                        for (int reel = 0; reel < 3; ++reel) {
                            miss.stops[reel] =
                                reel == p
                                    ? PlainFrameRules::nearStop(machine.nearList[pick], parity)
                                    : PlainFrameRules::wrapStop(machine.nearExact[idx]);
                        }
                        miss.stops[3] = machine.nearFourthStops ? k : -1;
                        miss.chance = reelChance[p] * residueChance(idx, exactCount) *
                                      residueChance(pick, nearCount) * residueChance(parity, 2) *
                                      (machine.nearFourthStops
                                           ? residueChance(uint32_t(k), uint32_t(fourthStops))
                                           : 1.0L);
                        law.push_back(miss);
                    }
                }
            }
        }
    }
    return law;
}

// What a losing line turned into a near miss pays on average, by the drawn fourth code.
struct NearMissPay {
    long double paid = 0;
    long double hit = 0;
    int64_t largest = 0;
};

NearMissPay nearMissPay(const PlainMachineModel& machine, const std::vector<NearMiss>& law,
                        int fourthCode) {
    NearMissPay result;
    int codes[PlainMachineModel::kMaxReels] = {0, 0, 0, fourthCode};
    for (const NearMiss& miss : law) {
        for (int reel = 0; reel < 3; ++reel)
            codes[reel] = machine.reels[reel].strip[miss.stops[reel]];
        if (miss.stops[3] >= 0) codes[3] = machine.reels[3].strip[miss.stops[3]];
        const int64_t pay = machine.pay(codes).multiple;
        if (pay <= 0) continue;
        result.paid += miss.chance * pay;
        result.hit += miss.chance;
        result.largest = std::max(result.largest, pay);
    }
    return result;
}

}  // namespace

long double ReturnCalculator::oddsChance(int64_t odds) {
    if (odds == 0) return 0;
    const uint64_t size = odds < 0 ? uint64_t(0) - uint64_t(odds) : uint64_t(odds);
    const uint64_t last = (uint64_t(1) << 31) - 1;
    return static_cast<long double>(last / size + 1) / kWords;
}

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
    long double paid = 0;
    long double hit = 0;
    int64_t largest = 0;
    forEachLine(machine, level, [&](long double abc, const Outcome& d, const int*, int64_t pay) {
        if (pay <= 0) return;
        const long double chance = abc * d.chance;
        paid += chance * pay;
        hit += chance;
        largest = std::max(largest, pay);
    });
    return {double(paid), double(hit), largest};
}

ReturnCalculator::Exact ReturnCalculator::exact(const PlainMachineModel& machine, int level,
                                                const SpinDecisions::Settings& decisions) {
    const long double odds = machine.decides ? oddsChance(decisions.falseWinOdds) : 0;
    const bool controls = machine.decides && decisions.winControlOn &&
                          decisions.bet >= SpinRules::kWinControlMinimumBet &&
                          decisions.winControlMultiple >= 1;
    auto over = [&](int64_t pay) {
        return controls && pay > 0 &&
               SpinRules::overWinControl(uint64_t(pay) * uint64_t(decisions.bet), decisions.bet,
                                         decisions.winControlMultiple);
    };
    long double overChance = 0;
    if (controls) {
        forEachLine(machine, level, [&](long double abc, const Outcome& d, const int*, int64_t pay) {
            if (over(pay)) overChance += abc * d.chance;
        });
    }
    // A line under the limit is kept at any of the 1 + B draws, one over it only at the last.
    long double kept = 0;
    long double last = 1;
    for (int k = 0; k <= std::max(decisions.maxRedraws, 0); ++k) {
        kept += last;
        if (k < decisions.maxRedraws) last *= overChance;
    }
    const std::vector<NearMiss> misses = odds > 0 ? nearMissLaw(machine) : std::vector<NearMiss>();
    std::vector<std::pair<int, NearMissPay>> missPays;
    long double paid = 0;
    long double hit = 0;
    int64_t largest = 0;
    forEachLine(machine, level, [&](long double abc, const Outcome& d, const int* codes, int64_t pay) {
        const long double chance = abc * d.chance;
        if (pay > 0) {
            const long double weight = chance * (over(pay) ? last : kept);
            paid += weight * pay;
            hit += weight;
            largest = std::max(largest, pay);
            return;
        }
        if (misses.empty()) return;
        auto known =
            std::find_if(missPays.begin(), missPays.end(),
                         [&](const std::pair<int, NearMissPay>& p) { return p.first == codes[3]; });
        if (known == missPays.end()) {
            missPays.emplace_back(codes[3], nearMissPay(machine, misses, codes[3]));
            known = missPays.end() - 1;
        }
        const long double weight = chance * kept * odds;
        paid += weight * known->second.paid;
        hit += weight * known->second.hit;
        if (known->second.hit > 0) largest = std::max(largest, known->second.largest);
    });
    Exact result{double(paid), double(hit), largest};
    result.overChance = double(overChance);
    result.redraws = double(kept - 1);
    return result;
}

ReturnCalculator::Simulated ReturnCalculator::simulate(const PlainMachineModel& machine, int level,
                                                       int64_t spins, uint32_t seed,
                                                       const SpinDecisions::Settings& decisions) {
    SeededDraw draw(seed);
    int32_t lastDraws[PlainMachineModel::kMaxReels] = {-1, -1, -1, -1};
    int stops[PlainMachineModel::kMaxReels * 4];
    // The screen being drawn, as the machine's own draw hands it to the decisions.
    int* screen = stops;
    const uint64_t bet = uint64_t(std::max(decisions.bet, 1));
    SpinDecisions::Draw decide;
    decide.next31 = [&draw] { return draw(); };
    decide.forecast = [&] {
        const int64_t pay = machine.multipleAt(screen);
        return pay > 0 ? uint64_t(pay) * bet : 0;
    };
    decide.nearMiss = [&] { machine.nearMiss(draw, screen); };
    decide.drawAgain = [&] { machine.drawScreen(draw, level, lastDraws, screen); };
    long double sum = 0;
    long double squares = 0;
    int64_t hits = 0;
    int64_t largest = 0;
    for (int64_t n = 0; n < spins; ++n) {
        int64_t won = 0;
        for (int s = 0; s < machine.screens; ++s) {
            screen = stops + s * machine.reelCount;
            machine.drawScreen(draw, level, lastDraws, screen);
            if (machine.decides) SpinDecisions::decide(decide, decisions);
            const int64_t pay = machine.multipleAt(screen);
            won += pay;
            hits += pay > 0;
        }
        sum += won;
        squares += static_cast<long double>(won) * won;
        largest = std::max(largest, won);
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
