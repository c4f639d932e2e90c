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

void IAPHandler::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

void IAPHandler::makePurchase(int, int) {}

void IAPHandler::setVariablesFromJSON(int responseValue) {
    engine::ValueMap response;
    response["responseValue"] = engine::Value(responseValue);
    ReceiptVerificationCB(engine::Value(response));
}

void IAPHandler::setVariablesFromJSON(int responseValue, const engine::ValueMap& purchase) {
    engine::ValueMap response;
    response["responseValue"] = engine::Value(responseValue);
    response["purchase"] = engine::Value(purchase);
    ReceiptVerificationCB(engine::Value(response));
}

void IAPHandler::ReceiptVerificationCBServer() {}

void IAPHandler::ReceiptVerificationCB(engine::Value response) {
    verdicts.push_back(std::move(response));
}
