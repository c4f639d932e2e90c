#pragma once

// The tips of a loading layer, the lobby's and every machine's; one is drawn at random.
inline constexpr const char* kLoadingTips[] = {
    "Play at higher bets to win tournaments!",
    "Become a VIP member to get more rewards!",
    "Come daily to get upto 50,000 Free coins!",
    "Log in with Facebook to get Free coins!",
    "Collect bonus coins every hour!",
    "Get Bonus Coins on level up!",
    "Look out for special deals!",
};
inline constexpr int kLoadingTipCount = int(sizeof kLoadingTips / sizeof kLoadingTips[0]);
