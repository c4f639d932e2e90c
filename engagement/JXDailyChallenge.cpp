#include "engagement/JXDailyChallenge.h"

namespace {
JXDailyChallenge* s_instance = nullptr;
}

JXDailyChallenge* JXDailyChallenge::getInstance() {
    if (!s_instance) s_instance = new JXDailyChallenge();
    return s_instance;
}

void JXDailyChallenge::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void JXDailyChallenge::refreshDailyChallengesRecord(bool, const engine::Value&) {}
