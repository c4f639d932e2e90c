#pragma once

#include <cstdint>

// Who asks the lobby to count its coins up: each steps and starts differently.
enum class CountUpCaller {
    Reward,       // GameApplication::assignRewards and the popups' grants
    Hourly,       // the hourly gift
    DailyWheel,   // the daily wheel
    SocialLogin,  // the social-login bonus of the start-up
};

// The bottom-bar buttons a flight may start from, as the bar holds them.
struct FlightButtons {
    bool freeCoins = false;
    bool buyerWheel = false;
    bool piggy = false;
    bool megaBonus = false;
    bool dailyChallenges = false;
    bool megaLotto = false;
};

namespace coinflight {

constexpr int kCoins = 10;
constexpr float kTickSeconds = 0.08f;

// The reward and hourly count-ups start from the total before the credit; the others run on
// from the figure shown.
bool startsFromTotal(CountUpCaller caller);
// The amount each tick adds, never 0, so every count-up reaches its total.
uint64_t step(CountUpCaller caller, uint64_t credit, uint64_t shown, uint64_t total);
// The figure after one tick; never past the total.
uint64_t nextShown(uint64_t shown, uint64_t step, uint64_t total);
// The tag of the bottom-bar button a flight of the given kind starts from.
int startButtonTag(int kind, const FlightButtons& buttons);
// Only the last coin ends the flight.
bool endsFlight(int coinTag);

}  // namespace coinflight
