#include "store/ZXKDeal.h"

#include <cstdio>

namespace {
ZXKDeal* s_instance = nullptr;
}

ZXKDeal* ZXKDeal::getInstance() {
    if (!s_instance) {
        s_instance = new ZXKDeal();
        s_instance->initWithColor(engine::Color4B(0, 0, 0, 160));
    }
    return s_instance;
}

void ZXKDeal::destroyInstance() {
    if (!s_instance) return;
    ZXKDeal* deal = s_instance;
    s_instance = nullptr;
    deal->removeFromParentAndCleanup(true);
    deal->release();
}

std::string ZXKDeal::getDealStatus() const {
    if (secondsLeft < 1 || secondsLeft > 1800) return std::string();
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", int(secondsLeft / 60), int(secondsLeft % 60));
    return text;
}

bool ZXKDeal::flushDeal(bool force) {
    ++flushCount;
    if (!dealOnOffer || (!force && offersThisRun >= offerFrequency)) return false;
    ++offersThisRun;
    return true;
}

void ZXKDeal::setDealData(int) {}

void ZXKDeal::resetDealData() {}
