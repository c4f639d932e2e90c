#include "store/IAPHandler.h"

namespace {
IAPHandler* s_instance = nullptr;
}

IAPHandler* IAPHandler::getInstance() {
    if (!s_instance) {
        s_instance = new IAPHandler();
        s_instance->init();
    }
    return s_instance;
}

IAPHandler::~IAPHandler() {
    if (s_instance == this) s_instance = nullptr;
}

void IAPHandler::makePurchase(int, int) {}
