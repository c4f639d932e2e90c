#include "slot/JackPotManager.h"

namespace {
JackPotManager* s_instance = nullptr;
}

JackPotManager* JackPotManager::getInstance() {
    if (!s_instance) s_instance = new JackPotManager();
    return s_instance;
}

void JackPotManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// The seeding rule comes with the machine jackpots themselves.
void JackPotManager::setJackPotWithMachineCode(int) {}

void JackPotManager::checkAndSetJackpotData() {}
