/*
 * Decides what happens to a spin's draw before its reels stop, and a few checks on bets and
 * budgets. The functions keep no state: figures come in as values, and the machine is reached
 * through function objects. decide is the main path, running falseWin and then winControl on each
 * draw, and repeating both after every redraw.
 */
#include "slot/SpinDecisions.h"

namespace {

const int kLastStrategyLevel = 4;
const int kLargestStrategyBet = 1000;
const int kKeepRichTunning = 10;

}  // namespace

SpinDecisions::FalseWin SpinDecisions::falseWin(const Draw& draw, int64_t odds) {
    FalseWin step;
    if (odds == 0) return step;
    // The remainder keeps the sign of the draw, never negative, so a negative n acts as |n|.
    const int64_t r = draw.next31();
    if (r % odds != 0) return step;
    step.forecastKnown = true;
    step.forecast = draw.forecast();
    if (step.forecast == 0) {
        draw.nearMiss();
        step.rewritten = true;
    }
    return step;
}

SpinDecisions::WinControl SpinDecisions::winControl(const Draw& draw, const FalseWin& known,
                                                    int bet, int64_t multiple) {
    WinControl check;
    if (bet < SpinRules::kWinControlMinimumBet || multiple < 1) return check;
    check.checked = true;
    check.forecast = known.forecastKnown ? known.forecast : draw.forecast();
    check.over = SpinRules::overWinControl(check.forecast, bet, multiple);
    return check;
}

int SpinDecisions::redrawWhileOver(const std::function<bool()>& redraw, int bound) {
    int redraws = 0;
    bool over = true;
    while (over && redraws < bound) {
        over = redraw();
        ++redraws;
    }
    return redraws;
}

bool SpinDecisions::decide(const Draw& draw, const Settings& settings) {
    // Overwritten by each judge call, so the answer describes the draw that stands and not an
    // earlier one.
    bool controlled = false;
    // True when the draw must go.
    auto judge = [&]() {
        controlled = false;
        const FalseWin step = falseWin(draw, settings.falseWinOdds);
        // Tested after falseWin, so a machine without win control still gets its near misses.
        if (!settings.winControlOn) return false;
        controlled = winControl(draw, step, settings.bet, settings.winControlMultiple).over;
        return controlled && !settings.redrawForbidden;
    };
    if (judge()) {
        redrawWhileOver(
            [&]() {
                draw.drawAgain();
                return judge();
            },
            settings.maxRedraws);
    }
    return controlled;
}

bool SpinDecisions::retunesBeforeBet(uint64_t lifetimeBet, int minimumEasyModeBetLimit,
                                     int budget300) {
    // A negative limit turns into a huge unsigned value here: -1 becomes 2^64 - 1, which no
    // lifetime bet exceeds.
    return lifetimeBet > uint64_t(int64_t(minimumEasyModeBetLimit)) && budget300 < 1;
}

int SpinDecisions::budgetLevel(int currentBet, int betLowerLimit) {
    if (currentBet >= SpinRules::kWinControlMinimumBet ||
        (betLowerLimit != 0 && currentBet < betLowerLimit)) {
        return SpinRules::kLevel97;
    }
    return SpinRules::kLevel300;
}

bool SpinDecisions::dropsRichPlayer(int level, uint64_t chips, int machineTunning) {
    return level != SpinRules::kLevel85 && chips > SpinRules::kRichPlayerChips &&
           machineTunning != kKeepRichTunning;
}

bool SpinDecisions::strategyDue(const Strategy& player, const std::function<uint32_t()>& next31) {
    if (player.assigned || player.level > kLastStrategyLevel || player.buyer) return false;
    if (player.serverStrategy == 0) return false;
    // Drawn only after the tests above, so players they turn away leave the generator where it
    // was. A draw of 1234567 gives 567 + 2000 = 2567: 2566 chips pass, 2567 do not. The bet is
    // tested after the draw, so a large bet still uses one.
    const uint32_t r = next31();
    return player.chips < uint64_t(r % 1000 + 2000) && player.currentBet <= kLargestStrategyBet;
}
