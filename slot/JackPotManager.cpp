/*
 * Draws random seeds for time-driven jackpots and writes them under the keys JackPot reads.
 * Start-up fills in the seeds that are absent, and JackPot asks for a new one when its value
 * leaves the range.
 */
#include "slot/JackPotManager.h"

#include <cstdint>

#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "slot/JackPot.h"

namespace {

JackPotManager* s_instance = nullptr;

// A seed is meant to reach its ceiling in about three days.
const int64_t kSeedLifeSeconds = 259200;
// Machines 2020, 2021 and 2022.
const int kJackpotMachines[] = {19, 20, 21};

}  // namespace

JackPotManager* JackPotManager::getInstance() {
    if (!s_instance) s_instance = new JackPotManager();
    return s_instance;
}

void JackPotManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void JackPotManager::setJackPotWithMachineCode(int machineIndex) {
    int64_t now = engine::Clock::time();
    // The lowest start lies just above the 13,999,999 that JackPot treats as unseeded, and the
    // highest stays 3,000,000 below the lowest ceiling.
    int64_t initial = engine::Random::uniformInt(14000000, 17000000);
    int64_t finalValue = engine::Random::uniformInt(20000000, 22000000);
    int64_t c = (finalValue - initial) / kSeedLifeSeconds;
    int64_t d = engine::Random::uniformInt(c - 12, c + 12);
    // The rate per second becomes a rate per tick, at least 1. From 14,000,000 to 22,000,000 c is
    // 30 and d is 18 to 42, so the factor is 2 from 40 up, else 1.
    int64_t factor = d / 20 >= 2 ? d / 20 : 1;

    YQUtils* utils = YQUtils::getInstance();
    auto store = [&](const char* name, int64_t v) {
        utils->setUnSignedLongLong(JackPot::keyOf(name, machineIndex).c_str(), uint64_t(v));
    };
    store(DeviceKey::jackpot_start_time, now);
    store(DeviceKey::jackpot_initial_value, initial);
    store(DeviceKey::jackpot_final_value, finalValue);
    store(DeviceKey::jackpot_increment_factor, factor);
}

void JackPotManager::checkAndSetJackpotData() {
    YQUtils* utils = YQUtils::getInstance();
    for (int index : kJackpotMachines) {
        std::string key = JackPot::keyOf(DeviceKey::jackpot_start_time, index);
        // A present-day epoch time is far above this bound, so a smaller reading means no seed;
        // existing seeds are kept.
        if (utils->getUnSignedLongLong(key.c_str()) <= uint64_t(kSeedLifeSeconds))
            setJackPotWithMachineCode(index);
    }
}
