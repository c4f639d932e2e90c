/*
 * Works out mission payments, counter texts and toast numbers from the tasks and the player's
 * level, drawing and storing nothing. advance() changes the tasks in place and leaves it to the
 * caller to credit the returned sum. Reach-level targets shrink to the levels still missing, so
 * counterOf() and percentOf() must cope with 0 or less.
 */
#include "engagement/OnBoardingRules.h"

#include "engine/StringFormat.h"

namespace onboarding {

namespace {

int32_t defaultTarget(int32_t id) {
    return id == 1 || id == 2 ? 5 : id == 3 ? 10 : 0;
}

}  // namespace

// The list must be in id order, as the walk stops at the first mission still to be played. At
// level 6, with mission 1 just reached and the default rewards, one call pays 1000 + 2000 and
// leaves mission 3 a target of 4.
int64_t advance(std::vector<Task>& missions, int level) {
    int64_t sum = 0;
    for (Task& task : missions) {
        if (task.isTargetReached() && !task.isCompleted) {
            task.isCompleted = 1;
            sum += task.rewardAmount;
        }
        if (task.progress > task.initalWaitage) {
            task.isActive = 0;
            continue;
        }
        task.isActive = task.isCompleted ? 0 : 1;
        if (task.isCompleted) continue;
        if (task.progress != 0) break;
        const bool reachLevel = task._id == 2 || task._id == 3;
        // A target that differs from the default has had the level taken off already; a second
        // subtraction would shorten the mission again.
        if (!reachLevel || task.initalWaitage != defaultTarget(task._id)) break;
        task.initalWaitage = defaultTarget(task._id) - level;
        // Mission 3 stays active and unpaid here even with a target below 0; a later call pays it
        // once isTargetReached() holds.
        if (task.initalWaitage > 0 || task._id != 2) break;
        task.progress = task.initalWaitage = defaultTarget(task._id);
        task.isCompleted = 1;
        task.isActive = 0;
        sum += task.rewardAmount;
    }
    return sum;
}

NextTexts nextTextsAfter(int missionId, int level) {
    NextTexts next;
    if (missionId == 1) {
        next.prepared = true;
        next.description = "REACH LEVEL \n 5";
        next.counter = level > 4 ? "5/5" : "0/" + std::to_string(5 - level);
    } else if (missionId == 2) {
        next.prepared = true;
        next.description = "REACH LEVEL \n 10";
        next.counter = level > 9 ? "10/10" : "0/" + std::to_string(10 - level);
    }
    return next;
}

int toastAfterReport(const Task& task) {
    // Reached is tested first, so a mission 3 reached at progress 4 gives toast 4, not 6.
    if (task.isTargetReached()) return task._id >= 1 && task._id <= 3 ? task._id + 1 : 0;
    if (task._id == 3 && task.progress == 2) return 5;
    if (task._id == 3 && task.progress == 4) return 6;
    return 0;
}

std::string counterOf(const Task& task) {
    // A reach-level mission started at or past its level keeps a target of 10 - level, which
    // may be below 0; it is reached, so it reads full as the panel's prepared texts do.
    if (task.initalWaitage <= 0) {
        const int32_t full = defaultTarget(task._id);
        return engine::StringFormat::format("%d/%d", full, full);
    }
    return engine::StringFormat::format("%d/%d", task.progress, task.initalWaitage);
}

float percentOf(const Task& task) {
    if (task.initalWaitage <= 0) return 100;
    return float(task.progress) * 100 / float(task.initalWaitage);
}

}  // namespace onboarding
