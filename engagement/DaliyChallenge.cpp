#include "engagement/DaliyChallenge.h"

#include "engine/Ref.h"

DaliyChallenge* DaliyChallenge::create() {
    return engine::createAndInit<DaliyChallenge>();
}

bool DaliyChallenge::init() {
    if (!engine::Layer::init()) return false;
    setTag(kTag);
    return true;
}

void DaliyChallenge::removePopUp() {
    removeFromParent();
}
