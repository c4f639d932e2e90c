#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engagement/DailyChallengeTask.h"

// The daily missions' numbers, without a scene or the server: user types, the day's set and
// what one report adds.
namespace daily_challenge {

// 1-6 from the coin balance.
int userTypeForChips(uint64_t chips);

// The six types 1-6 in the classic shuffle's order; draw(n) answers in [0, n).
std::array<int, 6> shuffledTypes(const std::function<int(int)>& draw);

// The day's six missions for that order and user type; formatNumber writes the heading's
// numbers.
std::vector<DailyChallengeTask> generateTasks(
    const std::array<int, 6>& types, int userType,
    const std::function<std::string(uint64_t)>& formatNumber);

// A target of 0 or less counts as reached.
bool isTargetReached(const DailyChallengeTask& task);
// 0-100; 100 for a target of 0 or less.
float percentOf(const DailyChallengeTask& task);

// What a report adds to a task of its type: 1 for the counted types, the amount for the
// win totals, 0 for anything else.
int64_t stepOf(int taskType, int64_t amount);

}  // namespace daily_challenge
