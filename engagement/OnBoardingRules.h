#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engagement/Task.h"

// The on-boarding missions' advance and the panel's texts, without a scene.
namespace onboarding {

// The codes a welcome may offer.
constexpr int kFirstWelcomeMachine = 2001;
constexpr int kLastWelcomeMachine = 2028;

// Pays the reached missions and makes the next one active; a reach-level mission starts
// from the levels still missing, and mission 2 is paid at once when the level is already
// there. The sum paid.
int64_t advance(std::vector<Task>& missions, int level);

// What the panel prepares for the mission after the one just reached.
struct NextTexts {
    bool prepared = false;
    std::string description;
    std::string counter;
};
NextTexts nextTextsAfter(int missionId, int level);

// The toast a counted report shows for the active mission: 2-4 when mission 1-3 is
// reached, 5 and 6 at mission 3's progress 2 and 4, else 0.
int toastAfterReport(const Task& task);

// "%d/%d" of progress and target; a target of 0 or less reads as the mission's full default.
std::string counterOf(const Task& task);
// 0-100; 100 for a target of 0 or less.
float percentOf(const Task& task);

}  // namespace onboarding
