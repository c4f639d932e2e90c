/*
 * Works out the return of machines whose wilds can stay locked, so a spin's law depends on the
 * locks it starts with. The exact way builds one step per lock state, holding its pay and the
 * chances of the states that follow, then finds the long-run share of the states and weighs the
 * pays by it. The simulation carries real stops and locks from spin to spin. Both book a spin that
 * starts without locks as base game and one that starts with a lock as feature.
 */
#include "tools/rtp/HoldModel.h"

#include <algorithm>
#include <vector>

#include "machines/classic_hold/ClassicFrameRules.h"
#include "machines/classic_hold/HoldProfiles.h"

namespace rtp {

namespace {

using Rules = HoldFamilyRules;

// A lock state: per reel 0 (free) or the wild code it holds, as an index into the wild codes.
struct States {
    explicit States(const Rules::Table& table) {
        // Only codes with a multiplier in this table get an index, so the number of states follows
        // the machine: two wilds give base 3 and 27 states, three give base 4 and 64.
        for (int code : {2121, 2122, 2125}) {
            if (table.multiplierOf(code)) wilds.push_back(code);
        }
        base = static_cast<int>(wilds.size()) + 1;
        count = base * base * base;
    }
    // Packs the locks as digits with reel 0 lowest, so no locks is state 0. With wilds 2121 and
    // 2122, locks 2122, 0, 2121 have digits 2, 0, 1 and give 2 + 0 * 3 + 1 * 9 = 11.
    int encode(const int* locks) const {
        int id = 0;
        for (int reel = 2; reel >= 0; --reel) {
            // A lock must be one of the wilds. For another code the index would equal base and
            // spill into the next reel's digit.
            const int index = locks[reel]
                                  ? int(std::find(wilds.begin(), wilds.end(), locks[reel]) -
                                        wilds.begin()) + 1
                                  : 0;
            id = id * base + index;
        }
        return id;
    }
    // Undoes encode by taking digits from reel 0 up: 11 gives 2, then 0, then 1.
    void decode(int id, int* locks) const {
        for (int reel = 0; reel < 3; ++reel) {
            const int index = id % base;
            locks[reel] = index ? wilds[size_t(index - 1)] : 0;
            id /= base;
        }
    }
    std::vector<int> wilds;
    int base = 1;
    int count = 1;
};

struct CodeChance {
    int code;
    long double chance;
};

std::vector<CodeChance> codeLaw(const int32_t* strip, const int32_t* weights) {
    const std::vector<long double> law =
        ReturnCalculator::stationaryStopLaw(weights, Rules::kStops);
    std::vector<CodeChance> codes;
    for (int stop = 0; stop < Rules::kStops; ++stop) {
        if (law[size_t(stop)] <= 0) continue;
        auto same = std::find_if(codes.begin(), codes.end(),
                                 [&](const CodeChance& c) { return c.code == strip[stop]; });
        if (same == codes.end()) {
            codes.push_back({strip[stop], law[size_t(stop)]});
        } else {
            same->chance += law[size_t(stop)];
        }
    }
    return codes;
}

// The credit pass's next lock state: the line's wilds stay locked while the draw brought a
// new one and the line is not three wilds; otherwise every lock goes.
int nextState(const States& states, const Rules::Line& line, const int* codes, bool newWild) {
    int locks[3] = {0, 0, 0};
    if (newWild && line.wilds < 3) {
        for (int reel = 0; reel < 3; ++reel) {
            // The marks cover wilds held from before as well as the new one, since codes holds the
            // whole line. With 2121 held on reel 0 and 2122 new on reel 2, both are locked for the
            // next spin.
            if (line.wildMarks & (1u << reel)) locks[reel] = codes[reel];
        }
    }
    return states.encode(locks);
}

// What one lock state leads to: its expected pay and hit chance, and the chance of each
// state after it.
struct StateStep {
    long double pay = 0;
    long double hit = 0;
    // Indexed by the ids of States::encode.
    std::vector<long double> next;
    int64_t largest = 0;
};

}  // namespace

FeatureModel::Exact HoldModel::exact(int level, int64_t falseWin) const {
    const Rules::Table& table = *machine.table;
    const States states(table);
    // One law serves the three reels, which share a strip and a set of weights.
    const std::vector<CodeChance> law = codeLaw(machine.strip, machine.weights[level]);
    const long double nearChance = ReturnCalculator::oddsChance(falseWin);
    const std::vector<NearOutcome> nearLaw = nearMissLaw(
        machine.nearExact, machine.nearExactCount, machine.nearList, machine.nearListCount);

    std::vector<StateStep> steps(size_t(states.count));
    for (int id = 0; id < states.count; ++id) {
        StateStep& step = steps[size_t(id)];
        step.next.assign(size_t(states.count), 0);
        int locks[3];
        states.decode(id, locks);
        if (locks[0] && locks[1] && locks[2]) continue;  // never reached: three wilds release
        const bool unlocked = !locks[0] && !locks[1] && !locks[2];
        // Every combination of the free reels' codes, as an odometer over the code law.
        size_t digits[3] = {0, 0, 0};
        // Total chance of the combinations that are not refused. It is complete only after the
        // whole enumeration, so the outcomes are stored first and weighed in a second pass.
        long double accepted = 0;
        struct Outcome {
            long double chance;
            int codes[3];
            int newWilds;
        };
        std::vector<Outcome> outcomes;
        for (;;) {
            Outcome outcome{1, {0, 0, 0}, 0};
            for (int reel = 0; reel < 3; ++reel) {
                if (locks[reel]) {
                    // A locked reel shows its wild for certain: it brings no factor to the chance
                    // and does not count as a new wild.
                    outcome.codes[reel] = locks[reel];
                    continue;
                }
                const CodeChance& c = law[digits[reel]];
                outcome.codes[reel] = c.code;
                outcome.chance *= c.chance;
                outcome.newWilds += table.multiplierOf(c.code) != 0;
            }
            // A draw with two or more new wilds is refused. Held wilds are not counted, so one
            // held and one new still pass.
            if (outcome.newWilds <= 1) {
                accepted += outcome.chance;
                outcomes.push_back(outcome);
            }
            // Moves to the next combination. A digit that runs out returns to 0 and carries to the
            // next free reel. With two codes and reel 1 locked, reels 0 and 2 run through 00, 10,
            // 01, 11, and the carry past reel 2 ends the loop.
            int reel = 0;
            for (; reel < 3; ++reel) {
                if (locks[reel]) continue;
                if (++digits[reel] < law.size()) break;
                digits[reel] = 0;
            }
            if (reel == 3) break;
        }
        for (const Outcome& outcome : outcomes) {
            // Dividing by accepted spreads the refused draws over the rest, as drawing again does:
            // with 0.9 accepted, a chance of 0.09 becomes 0.1.
            const long double chance = outcome.chance / accepted;
            const Rules::Line line = Rules::evaluate(table, outcome.codes);
            const bool newWild = outcome.newWilds == 1;
            // A draw that pays nothing becomes a near miss with the false-win chance, while
            // no reel is locked.
            const long double kept = unlocked && line.factor == 0 ? 1 - nearChance : 1;
            step.pay += chance * kept * static_cast<long double>(line.factor);
            step.hit += line.factor > 0 ? chance * kept : 0;
            step.largest = std::max(step.largest, line.factor);
            step.next[size_t(nextState(states, line, outcome.codes, newWild))] += chance * kept;
            // Nothing was set aside for a near miss: the line pays, a reel is locked, or the
            // near-miss chance is 0.
            if (kept == 1) continue;
            for (const NearOutcome& near : nearLaw) {
                int codes[3];
                for (int reel = 0; reel < 3; ++reel) codes[reel] = machine.strip[near.stops[reel]];
                const Rules::Line missed = Rules::evaluate(table, codes);
                const long double c = chance * nearChance * near.chance;
                step.pay += c * static_cast<long double>(missed.factor);
                step.hit += missed.factor > 0 ? c : 0;
                // The near miss keeps the newWild of the draw it replaces, as simulate does, so a
                // wild that only the near miss shows locks nothing.
                step.next[size_t(nextState(states, missed, codes, newWild))] += c;
            }
        }
    }

    // The stationary law of the chain, from the state without locks.
    std::vector<long double> pi(size_t(states.count), 0);
    pi[0] = 1;
    // Each round moves the law one spin ahead. It stops once the shares barely change, with the
    // round count as a limit.
    for (int round = 0; round < 100000; ++round) {
        std::vector<long double> after(size_t(states.count), 0);
        for (int from = 0; from < states.count; ++from) {
            if (pi[size_t(from)] == 0) continue;
            for (int to = 0; to < states.count; ++to)
                after[size_t(to)] += pi[size_t(from)] * steps[size_t(from)].next[size_t(to)];
        }
        long double change = 0;
        for (int s = 0; s < states.count; ++s) change += std::fabs(after[size_t(s)] - pi[size_t(s)]);
        // Swapped before the test, so the newest law is in pi when the loop ends.
        pi.swap(after);
        if (change < 1e-17L) break;
    }
    Exact result;
    for (int s = 0; s < states.count; ++s) {
        // The state's share of spins times its pay. State 0 with share 0.8 and pay 0.5 adds 0.4 to
        // the base; the other states go to the feature.
        const long double share = pi[size_t(s)] * steps[size_t(s)].pay;
        (s == 0 ? result.base : result.feature) += double(share);
        result.hitRate += double(pi[size_t(s)] * steps[size_t(s)].hit);
        // A state that play does not reach has share 0 and must not raise the largest pay.
        if (pi[size_t(s)] > 0) result.largestPay = std::max(result.largestPay, steps[size_t(s)].largest);
    }
    result.rtp = result.base + result.feature;
    return result;
}

FeatureModel::Simulated HoldModel::simulate(int level, int64_t spins, uint32_t seed,
                                            int64_t falseWin) const {
    const Rules::Table& table = *machine.table;
    ReturnCalculator::SeededDraw next31(seed);
    const int32_t* weights = machine.weights[level];
    const int32_t total = PlainFrameRules::total(weights, Rules::kStops);
    int32_t lastDraws[3] = {-1, -1, -1};
    int stops[3] = {0, 0, 0};
    bool locks[3] = {false, false, false};
    // Only the size of the number counts: 5 and -5 both mean one in 5, and 0 turns the near miss
    // off.
    const uint64_t odds = falseWin < 0 ? uint64_t(-falseWin) : uint64_t(falseWin);
    Tally tally;
    for (int64_t n = 0; n < spins; ++n) {
        // Read before the draw because locks is rewritten below, while the pay is booked by how
        // the spin started.
        const bool held = locks[0] || locks[1] || locks[2];
        int newWilds = 0;
        ClassicFrameRules::drawReels(next31, weights, Rules::kStops, total, lastDraws, stops, locks,
                                     [&](const int* s) {
                                         // The test also leaves its count in newWilds for use
                                         // after the draw. It needs the locks of the previous spin
                                         // to tell new wilds from held ones.
                                         newWilds = Rules::newWilds(table, machine.strip, s, locks);
                                         return newWilds <= 1;
                                     });
        bool fireGenerated = newWilds == 1;
        int codes[3];
        for (int reel = 0; reel < 3; ++reel) codes[reel] = machine.strip[stops[reel]];
        // With odds set, a number is drawn even on a winning or held spin. Moving the other tests
        // in front would change the later draws for a given seed.
        if (odds && next31() % odds == 0 && Rules::evaluate(table, codes).factor == 0 && !held) {
            PlainFrameRules::nearMiss(next31, machine.nearExact, machine.nearExactCount,
                                      machine.nearList, machine.nearListCount, stops);
            // The near miss has moved the stops, so the codes must be read again before the line
            // is settled.
            for (int reel = 0; reel < 3; ++reel) codes[reel] = machine.strip[stops[reel]];
        }
        const Rules::Line line = Rules::evaluate(table, codes);
        if (line.wilds == 3) fireGenerated = false;
        for (int reel = 0; reel < 3; ++reel) locks[reel] = locks[reel] || (line.wildMarks >> reel & 1u);
        // Comes after the marks are merged: without a new wild, or with three on the line, old and
        // new locks go together. One held wild and no new one therefore leaves every reel free.
        if (!fireGenerated) std::fill(locks, locks + 3, false);
        tally.add(held ? 0 : line.factor, held ? line.factor : 0);
    }
    return tally.result(spins);
}

namespace {

// The counts must match the lists they follow, as a pointer carries no length. This machine and
// the next differ only in code and name, so equal arguments give them equal figures.
const HoldModel kFire({2017, "ZXKFire", &Rules::kFireTable, Rules::kFireStrip, Rules::kFireWeights,
                       HoldProfiles::kFireExact, 3, HoldProfiles::kFireNear, 2});
const HoldModel kHalloween({2022, "ZXKHalloweenSlot", &Rules::kFireTable, Rules::kFireStrip,
                            Rules::kFireWeights, HoldProfiles::kFireExact, 3,
                            HoldProfiles::kFireNear, 2});
const HoldModel kFreeze({2018, "ZXKFreeze", &Rules::kFreezeTable, Rules::kFreezeStrip,
                         Rules::kFreezeWeights, HoldProfiles::kFreezeExact, 2,
                         HoldProfiles::kFreezeNear, 3});
// Must stay below the three models, whose addresses it stores in the catalogue.
const FeatureModel::Registration kRegistered[] = {FeatureModel::Registration(kFire),
                                                  FeatureModel::Registration(kHalloween),
                                                  FeatureModel::Registration(kFreeze)};

}  // namespace

}  // namespace rtp
