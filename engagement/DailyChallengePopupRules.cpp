/*
 * Pure functions that turn the day's task list into cards, pages and count-up steps, keeping no
 * state.
 */
#include "engagement/DailyChallengePopupRules.h"

#include <cmath>

#include "engagement/DailyChallengeRules.h"

namespace daily_challenge_popup {

CardKind cardKindOf(const std::vector<DailyChallengeTask>& tasks, size_t index) {
    if (index >= tasks.size()) return CardKind::Missing;
    const DailyChallengeTask& task = tasks[index];
    // Collected is tested first, so it wins over isActive.
    if (task.collected) return CardKind::Collected;
    return task.isActive ? CardKind::Active : CardKind::Locked;
}

float pageCountOf(size_t taskCount) {
    float pages = float(taskCount) / kTasksPerPage;
    // Outside this range the fraction stays: 2 tasks give about 0.67.
    if (pages > 1 && pages <= 4) pages = std::ceil(pages);
    return pages;
}

int firstPageFor(int missionNumber) {
    return missionNumber < 4 ? 0 : 1;
}

int pageOfNextCard(int taskIndex, int page) {
    return taskIndex < 2 ? page : 1;
}

bool showsProgressBar(const DailyChallengeTask& task) {
    return !daily_challenge::isTargetReached(task);
}

int64_t rewardOf(const DailyChallengeTask& task) {
    // Eighteen digits always fit in int64_t, so the sum below cannot overflow.
    if (task.reward.empty() || task.reward.size() > 18) return 0;
    int64_t coins = 0;
    for (char c : task.reward) {
        if (c < '0' || c > '9') return 0;
        coins = coins * 10 + (c - '0');
    }
    return coins;
}

int64_t countUpStep(int64_t reward) {
    // A reward of 500 steps by 38, so thirteen steps reach 494 and a fourteenth is needed.
    return reward >= 13 ? reward / 13 : 1;
}

}  // namespace daily_challenge_popup
