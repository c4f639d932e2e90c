#include "engagement/DaliyChallenge.h"

DaliyChallenge* DaliyChallenge::create() {
    DaliyChallenge* popup = new DaliyChallenge();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

void DaliyChallenge::removePopUp() {
    removeFromParent();
}
