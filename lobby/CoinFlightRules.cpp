/*
 * Does the arithmetic of a coin count-up and of the flying coins. A caller takes its increment
 * from step once and feeds it to nextShown tick by tick until the total is reached.
 */
#include "lobby/CoinFlightRules.h"

#include <algorithm>

#include "lobby/LobbyBottomBarTags.h"

namespace coinflight {

bool startsFromTotal(CountUpCaller caller) {
    return caller == CountUpCaller::Reward || caller == CountUpCaller::Hourly;
}

uint64_t step(CountUpCaller caller, uint64_t credit, uint64_t shown, uint64_t total) {
    uint64_t raw = 0;
    switch (caller) {
        case CountUpCaller::Reward:
            // A reward of 19 counts by 1; one of 200 gives 20, made odd as 21, so the last digit
            // changes on every tick.
            if (credit < 20) return 1;
            raw = credit / 10;
            if (raw % 2 == 0) ++raw;
            break;
        case CountUpCaller::Hourly:
            raw = credit / 10;
            break;
        case CountUpCaller::DailyWheel:
        case CountUpCaller::SocialLogin:
            // The values are unsigned, so subtracting a larger figure would wrap to a huge step.
            raw = total > shown ? (total - shown) / 10 : 0;
            break;
    }
    return std::max<uint64_t>(raw, 1);
}

uint64_t nextShown(uint64_t shown, uint64_t step, uint64_t total) {
    step = std::max<uint64_t>(step, 1);
    // Comparing the remaining distance avoids overflow in shown + step. From 95 by 10 to 100 it
    // lands on 100.
    if (shown >= total || total - shown <= step) return total;
    return shown + step;
}

int startButtonTag(int kind, const FlightButtons& buttons) {
    switch (kind) {
        case 1:
            if (buttons.freeCoins) return FREE_COINS_BUTTON_TAG;
            if (buttons.buyerWheel) return BUYER_WHEEL_BUTTON_TAG;
            break;
        case 2:
            if (buttons.megaBonus) return MEGA_BONUS_BUTTON_TAG;
            break;
        case 3:
            if (buttons.piggy) return PIGGY_BUTTON_TAG;
            break;
        case 4:
            if (buttons.dailyChallenges) return DAILY_CHALLENGE_BUTTON_TAG;
            break;
        case 5:
            if (buttons.megaLotto) return MEGA_LOTTO_BUTTON_TAG;
            break;
        default:
            break;
    }
    // Reached for unknown kinds and when the wanted button is absent from the bar.
    return HOURLY_BUTTON_TAG;
}

// Coins tagged 0 to 9 make the flight, so tag 9 ends it.
bool endsFlight(int coinTag) {
    return coinTag == kCoins - 1;
}

}  // namespace coinflight
