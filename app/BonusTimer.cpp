#include "app/BonusTimer.h"

namespace {
BonusTimer* s_instance = nullptr;
}

BonusTimer* BonusTimer::getInstance() {
    if (!s_instance) s_instance = new BonusTimer();
    return s_instance;
}

void BonusTimer::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void BonusTimer::backgroundTimerHandler(float) {}
