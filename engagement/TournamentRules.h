#pragma once

#include <cstdint>
#include <vector>

class QMPlayer;

// The numbers of a tournament round, apart from any node: tiers, target, bots, pool and
// ranking. Draws come from the engine's shared generator and rand(), so a seed fixes them.
namespace tournament_rules {

constexpr int kRoundSeconds = 300;
constexpr int kBotStepSeconds = 5;
constexpr int kPoolStepSeconds = 10;
constexpr int kPlayers = 100;
constexpr int kUserId = 100;

struct Tier {
    int64_t minBet;
    int64_t maxBet;
    int32_t unit;
};

// Tiers 1-3; anything else reads as tier 1.
Tier tierOf(int id);
int64_t lowScore(int64_t maxBet);
int64_t highScore(int64_t maxBet);
// x := low + draw mod (high - low), rounded down to the unit in single precision.
int64_t targetOf(int64_t low, int64_t high, int32_t unit, uint32_t draw);
// 6-9 % of the target, by a draw.
int64_t finalPoolOf(int64_t target, uint32_t draw);
// Tier 1 also rounds to the fifty: remainders 0-25 down, 26-74 to 50, 75-99 up.
int64_t roundToUnit(int64_t value, int32_t unit, bool tierOne);
// The percentage of the base score a bot at this index finishes on.
int botPercent(int index, uint32_t draw);
// The bots' final scores, index 0 strongest; the user's entry (index 99) is the target.
std::vector<int64_t> finalScores(int64_t target, int32_t unit, bool tierOne);
// The 100 picture numbers, a block out of 1-2000 shuffled in two parts.
std::vector<int32_t> pictureNumbers();
// The shown pool after one step.
int64_t poolAfterStep(int64_t finalPool, int64_t shown, int stepsLeft);
// A bot's points after one step (one in four skips while steps remain).
int64_t botAfterStep(int64_t points, int64_t targetWin, int stepsLeft, int32_t unit, bool tierOne);
// Highest first; equal points keep their order. Ranks follow the positions.
void rank(std::vector<QMPlayer*>& players);
// The rank circle of a row ("" above 50).
const char* circleOfRank(int rank);

}  // namespace tournament_rules
