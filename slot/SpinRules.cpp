/*
 * Pure functions that turn bets, wins and a player's numbers into payout levels, count-up steps,
 * celebrations, sounds and reel stops. They keep no state, so calls may come in any order. Win
 * tiers are compared through the two helpers below, and winSound builds on celebrationKind, so
 * moving a tier's limit moves its sound too.
 */
#include "slot/SpinRules.h"

#include <limits>

namespace {

const int kLastStop = 35;

// The bet is 32-bit and the multiples small, so the product cannot overflow.
uint64_t times(int64_t bet, uint64_t multiple) {
    // A negative bet cast to unsigned would become huge, so any bet not above 0 gives 0.
    return bet > 0 ? uint64_t(bet) * multiple : 0;
}

bool atLeastTimes(uint64_t win, int64_t bet, uint64_t multiple) {
    return win >= times(bet, multiple);
}

}  // namespace

int SpinRules::initialPayoutLevel(const Tuning& tuning, bool forceNewPlayer) {
    int level = kLevel97;
    if (forceNewPlayer || tuning.lifetimeBet <= uint64_t(int64_t(tuning.minimumEasyModeBetLimit))) {
        level = kLevel140;
    } else if (tuning.machineTunning == 1) {
        level = kLevel85;
    } else if (tuning.machineTunning == 2) {
        level = kLevel92;
    } else {
        level = tuning.easyModeBet > 0 ? kLevel140 : kLevel97;
    }
    // Tested last so that it overrides even a forced new player: 25000000 chips give kLevel85.
    if (tuning.chips > kRichPlayerChips) level = kLevel85;
    return level;
}

int SpinRules::tunedPayoutLevel(int machineTunning, int64_t easyModeBet) {
    if (machineTunning == 2) return kLevel92;
    if (machineTunning == 1) return kLevel85;
    return easyModeBet > 0 ? kLevel140 : kLevel97;
}

uint64_t SpinRules::countUpStep(uint64_t win, int64_t totalBet) {
    uint64_t step = win / 23;
    if (win > times(totalBet, 25)) {
        step = win / 81;
    } else if (atLeastTimes(win, totalBet, 10)) {
        step = win / 61;
    }
    // Also lifts a step of 0, from a win under 23, to 1 so that the count advances. A win of 230
    // at bet 100 gives 10, then 11.
    if (step % 10 == 0) ++step;
    return step;
}

int SpinRules::celebrationKind(uint64_t win, int64_t totalBet) {
    if (atLeastTimes(win, totalBet, 100)) return kGrandWin;
    if (atLeastTimes(win, totalBet, 50)) return kMegaWin;
    if (atLeastTimes(win, totalBet, 25)) return kBigWin;
    return 0;
}

bool SpinRules::celebrationEnabled(const std::string& control, int kind) {
    size_t position = size_t(kind - kBigWin);
    // With control "101", kMegaWin reads position 1, a '0', and is off.
    if (kind < kBigWin || position >= control.size()) return false;
    return control[position] != '0';
}

int SpinRules::winSound(uint64_t win, int64_t totalBet, bool celebrationShows) {
    switch (celebrationKind(win, totalBet)) {
        case kGrandWin:
            return celebrationShows ? 1016 : 1019;
        case kMegaWin:
            return celebrationShows ? 1013 : 1017;
        case kBigWin:
            return celebrationShows ? 1014 : 1018;
        default:
            return atLeastTimes(win, totalBet, 10) ? 1015 : 1010;
    }
}

bool SpinRules::overWinControl(uint64_t forecastWin, int currentBet, int64_t multiple) {
    if (currentBet < kWinControlMinimumBet || multiple < 1) return false;
    // Dividing avoids the overflow bet times multiple could cause; 250000 at bet 100000 counts as
    // 2.
    return forecastWin / uint64_t(currentBet) >= uint64_t(multiple);
}

int SpinRules::wrapStop(int stop, bool jitter, uint32_t draw) {
    if (jitter) stop += (draw % 2 == 1) ? 1 : -1;
    // Stop 35 moved up wraps to 0, and stop 0 moved down to 35.
    if (stop > kLastStop) return 0;
    if (stop < 0) return kLastStop;
    return stop;
}

int SpinRules::saturatedInt(uint64_t value) {
    const uint64_t most = uint64_t(std::numeric_limits<int>::max());
    return value > most ? std::numeric_limits<int>::max() : int(value);
}

bool SpinRules::soundWeights(const int32_t* weights, size_t count) {
    // Summed in 64 bits so that the total can pass the 32-bit limit and be refused.
    int64_t total = 0;
    for (size_t i = 0; i < count; ++i) {
        if (weights[i] < 0) return false;
        total += weights[i];
    }
    return total >= 2 && total <= std::numeric_limits<int32_t>::max();
}
