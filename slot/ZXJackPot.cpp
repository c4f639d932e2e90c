/*
 * Keeps a growing jackpot value in memory, backed by four stored numbers per machine and bet.
 * Construction erases the ladder's seeds, stores a new one and loads it; updateJackPot then adds
 * growth until the ceiling, where resetJackpot starts over. machineCode and currentBet select the
 * stored keys in the reset and delete methods, so they must be right before those are called.
 */
#include "slot/ZXJackPot.h"

#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "engine/Clock.h"
#include "engine/StringFormat.h"
#include "engine/UserDefault.h"
#include "slot/JackPot.h"
#include "slot/MachineFolderNames.h"
#include "slot/ZXJackPotManager.h"

namespace {

ZXJackPot* s_instance = nullptr;

// A store that never keeps the start time (or a clock at 0) would otherwise seed for ever.
const int kSeedAttempts = 3;
// Catch-up per second: the display of small bets ticks slower.
const uint64_t kSmallBetPerSecond = 5;
const uint64_t kPerSecond = 15;

uint64_t stored(const char* keyName, int machineIndex, int bet) {
    std::string key = ZXJackPot::keyOf(keyName, machineIndex, bet);
    return YQUtils::getInstance()->getUnSignedLongLong(key.c_str());
}

ZXJackPotManager::Seed storedSeed(int machineIndex, int bet) {
    ZXJackPotManager::Seed seed;
    seed.startTime = stored(DeviceKey::jackpot_start_time, machineIndex, bet);
    seed.initialValue = stored(DeviceKey::jackpot_initial_value, machineIndex, bet);
    seed.finalValue = stored(DeviceKey::jackpot_final_value, machineIndex, bet);
    seed.growthFactor = stored(DeviceKey::jackpot_increment_factor, machineIndex, bet);
    return seed;
}

}  // namespace

// The arguments matter only while no object exists; to move an existing one to another bet, call
// initVariables.
ZXJackPot* ZXJackPot::getInstance(int machineIndex, int bet) {
    if (!s_instance) s_instance = new ZXJackPot(machineIndex, bet);
    return s_instance;
}

// The next getInstance builds a new object, whose constructor erases the ladder's seeds again.
void ZXJackPot::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

// Each run of the app starts the per-bet jackpots of the machine afresh.
ZXJackPot::ZXJackPot(int machineIndex, int bet) : machineCode(machineIndex), currentBet(bet) {
    // Moves currentBet along the ladder, so the two calls below use the last ladder bet, not the
    // constructor's argument, unless the ladder is empty.
    resetAllJackpot();
    ZXJackPotManager::getInstance()->setJackPotWithMachineCode(machineCode, currentBet);
    initVariables(machineCode, currentBet);
}

std::string ZXJackPot::keyOf(const char* keyName, int machineIndex, int bet) {
    const char* folder = machine_folders::nameOf(machineIndex + machine_folders::kFirstCode);
    return engine::StringFormat::format("%s_%s_%d", keyName, folder ? folder : "", bet);
}

void ZXJackPot::initVariables(int machineIndex, int bet) {
    machineCode = machineIndex;
    currentBet = bet;
    ZXJackPotManager* manager = ZXJackPotManager::getInstance();
    uint64_t start = stored(DeviceKey::jackpot_start_time, machineIndex, bet);
    ZXJackPotManager::Seed made;
    // A start of 0 means no seed is stored. If the store still reads 0 after the last attempt, the
    // seed in made is used from memory.
    for (int attempt = 0; start == 0 && attempt < kSeedAttempts; ++attempt) {
        made = manager->setJackPotWithMachineCode(machineIndex, bet);
        start = stored(DeviceKey::jackpot_start_time, machineIndex, bet);
    }
    ZXJackPotManager::Seed seed = start != 0 ? storedSeed(machineIndex, bet) : made;
    startTime = seed.startTime;
    finalValue = seed.finalValue;
    growthFactor = seed.growthFactor;
    bool smallBet = bet >= 1 && bet <= 999;
    uint64_t perSecond = smallBet ? kSmallBetPerSecond : kPerSecond;
    // A factor of 3 at bet 50000 after 10 seconds adds 3 * 15 * 10 = 450. The sum may pass
    // finalValue; the next updateJackPot then seeds anew.
    value = seed.initialValue + growthFactor * perSecond * JackPot::secondsSince(startTime);
}

uint64_t ZXJackPot::updateJackPot(engine::Node* node) {
    // Without a node nothing is added, but the ceiling is still checked.
    if (node) value += growthFactor;
    if (value < finalValue) return value;
    resetJackpot();
    return value;
}

void ZXJackPot::resetAllJackpot() {
    YQUtils* utils = YQUtils::getInstance();
    for (int i = 0; i < utils->getBetRangesVecSize(); ++i) {
        // deleteDefaultValue takes its bet from currentBet, so the loop has to set the member.
        currentBet = utils->getBetValue(i);
        deleteDefaultValue();
    }
}

void ZXJackPot::resetJackpot() {
    deleteDefaultValue();
    ZXJackPotManager::getInstance()->setJackPotWithMachineCode(machineCode, currentBet);
    initVariables(machineCode, currentBet);
}

void ZXJackPot::deleteDefaultValue() {
    engine::UserDefault* device = engine::UserDefault::getInstance();
    for (const char* name : JackPot::kSeedKeyNames)
        device->deleteValueForKey(keyOf(name, machineCode, currentBet));
}

void ZXJackPot::setInitialValueAfterForeGround() {
    // Computed from the seed rather than added to the old value, so repeated calls do not count
    // the same seconds twice. startTime and growthFactor must already belong to the current bet.
    value = stored(DeviceKey::jackpot_initial_value, machineCode, currentBet) +
            growthFactor * kPerSecond * JackPot::secondsSince(startTime);
}
