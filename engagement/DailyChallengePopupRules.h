#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engagement/DailyChallengeTask.h"

// What the daily-challenge popup shows for the day's tasks, without a scene: the cards, the
// pages and the reward's count-up.
namespace daily_challenge_popup {

enum class CardKind { Missing, Collected, Active, Locked };

constexpr int kTasksPerPage = 3;

CardKind cardKindOf(const std::vector<DailyChallengeTask>& tasks, size_t index);
// Tasks / 3, rounded up when above 1 and at most 4: six tasks make two pages.
float pageCountOf(size_t taskCount);
// The page shown first: the second once the first three missions are collected.
int firstPageFor(int missionNumber);
// The page holding the card after taskIndex when the claim ran on page.
int pageOfNextCard(int taskIndex, int page);
// Active or collected cards whose target is not reached carry a progress bar.
bool showsProgressBar(const DailyChallengeTask& task);
// The reward text as coins; 0 for anything but digits.
int64_t rewardOf(const DailyChallengeTask& task);
// The count-up adds a thirteenth of the reward at a time, 1 for small rewards.
int64_t countUpStep(int64_t reward);

}  // namespace daily_challenge_popup
