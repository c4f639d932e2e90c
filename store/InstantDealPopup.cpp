#include "store/InstantDealPopup.h"

namespace {
InstantDealPopup* s_instance = nullptr;
}

InstantDealPopup* InstantDealPopup::getInstance() {
    if (!s_instance) {
        s_instance = new InstantDealPopup();
        s_instance->init();
    }
    return s_instance;
}

void InstantDealPopup::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}
