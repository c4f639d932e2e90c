#include "store/ZXKDeal.h"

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

bool ZXKDeal::flushDeal(bool force) {
    ++flushCount;
    if (!_canSetDeal || (!force && offersThisRun >= offerFrequency)) return false;
    ++offersThisRun;
    return true;
}

void ZXKDeal::setDealData(int) {}

void ZXKDeal::resetDealData() {}
