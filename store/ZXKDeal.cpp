#include "store/ZXKDeal.h"

namespace {
ZXKDeal* s_instance = nullptr;
}

ZXKDeal* ZXKDeal::getInstance() {
    if (!s_instance) s_instance = new ZXKDeal();
    return s_instance;
}

void ZXKDeal::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// The deal's clock is not kept yet, so no deal is ever running.
std::string ZXKDeal::getDealStatus() const {
    return std::string();
}

void ZXKDeal::setDealData(int) {}
