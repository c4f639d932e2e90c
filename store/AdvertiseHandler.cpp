#include "store/AdvertiseHandler.h"

namespace {
AdvertiseHandler* s_instance = nullptr;
}

AdvertiseHandler* AdvertiseHandler::getInstance() {
    if (!s_instance) s_instance = new AdvertiseHandler();
    return s_instance;
}

void AdvertiseHandler::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
