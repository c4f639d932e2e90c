#include "slot/ZXJackPotManager.h"

#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "slot/ZXJackPot.h"

namespace {

ZXJackPotManager* s_instance = nullptr;

// A start time this small is no seed: the key is missing.
const uint64_t kUnseededStart = 14400;

// The growth per tick of a seed whose ceiling lies diff above its start.
int64_t growthOf(uint64_t diff) {
    int64_t g = int64_t(diff / 72000);
    if (diff >= 936000) {
        g = engine::Random::uniformInt(g - 12, g + 12);
        g = g < 6020 ? g / 20 : g / 80;
    } else if (diff >= 576000) {
        g = int64_t(diff / 144000);
    }
    // An odd step keeps the shown digits from looking round.
    if (g != 0 && g % 2 == 0) g += 1;
    return g;
}

}  // namespace

ZXJackPotManager* ZXJackPotManager::getInstance() {
    if (!s_instance) s_instance = new ZXJackPotManager();
    return s_instance;
}

void ZXJackPotManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

ZXJackPotManager::Seed ZXJackPotManager::setJackPotWithMachineCode(int machineIndex, int bet) {
    Seed seed;
    int64_t now = engine::Clock::time();
    seed.startTime = now > 0 ? uint64_t(now) : 0;
    lastSeededBet = bet;
    // A bet is positive; anything else seeds nothing rather than wrapping.
    uint64_t b = bet > 0 ? uint64_t(bet) : 0;
    int64_t u = engine::Random::uniformInt(0, 2000);
    uint64_t base = uint64_t(400000 + 0.4 * double(u));
    seed.initialValue = b * base / 1000;
    uint64_t v = uint64_t(engine::Random::uniformInt(0, 2000));
    seed.finalValue = (500000 - v / 2) * b / 1000;
    int64_t g = growthOf(seed.finalValue - seed.initialValue);
    seed.growthFactor = g >= 3 && bet >= 50000 ? uint64_t(g) : 1;

    YQUtils* utils = YQUtils::getInstance();
    auto store = [&](const char* name, uint64_t value) {
        utils->setUnSignedLongLong(ZXJackPot::keyOf(name, machineIndex, bet).c_str(), value);
    };
    store(DeviceKey::jackpot_start_time, seed.startTime);
    store(DeviceKey::jackpot_initial_value, seed.initialValue);
    store(DeviceKey::jackpot_final_value, seed.finalValue);
    store(DeviceKey::jackpot_increment_factor, seed.growthFactor);
    return seed;
}

void ZXJackPotManager::checkAndSetJackpotData(int bet) {
    std::string key = ZXJackPot::keyOf(DeviceKey::jackpot_start_time, machineCode, bet);
    if (YQUtils::getInstance()->getUnSignedLongLong(key.c_str()) <= kUnseededStart)
        setJackPotWithMachineCode(machineCode, bet);
}
