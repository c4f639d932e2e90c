/*
 * Computes a jackpot from a stored seed and the clock, then advances it tick by tick in memory.
 * Each update checks the range, and a value outside it makes JackPotManager write a new seed,
 * which is loaded back at once. Ticks are not stored; a reload derives the value again from the
 * seed's age.
 */
#include "slot/JackPot.h"

#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "engine/Clock.h"
#include "engine/StringFormat.h"
#include "engine/UserDefault.h"
#include "slot/JackPotManager.h"
#include "slot/MachineFolderNames.h"

namespace {

// Below it a value counts as unseeded: a missing seed reads 0.
const uint64_t kLowestValue = 13999999;
// The display ticks 20 times a second.
const uint64_t kTicksPerSecond = 20;

uint64_t stored(const char* keyName, int machineIndex) {
    return YQUtils::getInstance()->getUnSignedLongLong(
        JackPot::keyOf(keyName, machineIndex).c_str());
}

}  // namespace

const char* const JackPot::kSeedKeyNames[4] = {
    DeviceKey::jackpot_start_time, DeviceKey::jackpot_initial_value, DeviceKey::jackpot_final_value,
    DeviceKey::jackpot_increment_factor};

JackPot::JackPot(int index) {
    initVariables(index);
}

std::string JackPot::keyOf(const char* keyName, int index) {
    // Index 19 is code 2020, so its keys end in "_ZXKCrystalSlot".
    const char* folder = machine_folders::nameOf(index + machine_folders::kFirstCode);
    return engine::StringFormat::format("%s_%s", keyName, folder ? folder : "");
}

void JackPot::initVariables(int index) {
    machineIndex = index;
    startTime = stored(DeviceKey::jackpot_start_time, index);
    finalValue = stored(DeviceKey::jackpot_final_value, index);
    growthFactor = stored(DeviceKey::jackpot_increment_factor, index);
    // An initial value of 15,000,000 with factor 1 stands at 15,072,000 after an hour: 3600
    // seconds times 20 ticks.
    value = stored(DeviceKey::jackpot_initial_value, index) +
            growthFactor * secondsSince(startTime) * kTicksPerSecond;
}

uint64_t JackPot::updateJackPot(engine::Node* node) {
    if (node) value += growthFactor;
    // Runs without a node too. A missing final value reads 0, which any value reaches, so it also
    // re-seeds.
    if (value <= kLowestValue || value >= finalValue) resetJackpot();
    return value;
}

void JackPot::resetJackpot() {
    engine::UserDefault* device = engine::UserDefault::getInstance();
    for (const char* name : kSeedKeyNames) device->deleteValueForKey(keyOf(name, machineIndex));
    JackPotManager::getInstance()->setJackPotWithMachineCode(machineIndex);
    // Reloading replaces the old limits along with the value; the caller then returns the new
    // amount.
    initVariables(machineIndex);
}

void JackPot::setInitialValueAfterForeGround() {
    value = stored(DeviceKey::jackpot_initial_value, machineIndex) +
            growthFactor * secondsSince(startTime) * kTicksPerSecond;
}

// A clock set back would otherwise wrap the elapsed time into a huge growth.
uint64_t JackPot::secondsSince(uint64_t epoch) {
    int64_t now = engine::Clock::time();
    // The sign is tested before the cast, since a negative time would turn into a huge unsigned
    // one.
    return now > 0 && uint64_t(now) > epoch ? uint64_t(now) - epoch : 0;
}
