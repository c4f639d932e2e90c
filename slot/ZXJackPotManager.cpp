#include "slot/ZXJackPotManager.h"

namespace {
ZXJackPotManager* s_instance = nullptr;
}

ZXJackPotManager* ZXJackPotManager::getInstance() {
    if (!s_instance) s_instance = new ZXJackPotManager();
    return s_instance;
}

void ZXJackPotManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// The seeding rule comes with the per-bet jackpot itself.
void ZXJackPotManager::setJackPotWithMachineCode(int, int bet) {
    lastSeededBet = bet;
}

void ZXJackPotManager::checkAndSetJackpotData(int) {}
