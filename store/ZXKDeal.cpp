#include "store/ZXKDeal.h"

namespace {
ZXKDeal* s_instance = nullptr;
}

ZXKDeal* ZXKDeal::getInstance() {
    if (!s_instance) {
        s_instance = new ZXKDeal();
        s_instance->init();
    }
    return s_instance;
}

void ZXKDeal::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}
