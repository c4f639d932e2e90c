#include "lobby/TopBarLayer.h"

TopBarLayer* TopBarLayer::create(bool) {
    return engine::createAndInit<TopBarLayer>();
}

void TopBarLayer::addSurpiseBonusCoinsLbl(uint64_t) {}

void TopBarLayer::scheduleDealTimer() {}

void TopBarLayer::updateUserCurrentCoins(float) {}
