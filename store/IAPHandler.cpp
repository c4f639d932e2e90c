#include "store/IAPHandler.h"

#include "app/ChipsAccount.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "engine/Scene.h"
#include "store/PurchaseDetails.h"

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

void IAPHandler::makePurchase(int productId, int pageId) {
    PurchaseDetails::getInstance()->setPurchaseDetails(productId, pageId);
    // A product outside the table keeps the previous store identifier.
    getProductIds(productId - PurchaseDetails::kFirstProduct);
}

bool IAPHandler::hasBusyOverlay(engine::Scene* scene) {
    return scene && scene->getChildByTag(kBusyOverlayTag);
}

void IAPHandler::setSuccessFulPop(int bonus, bool firstPurchase) {
    PurchaseDetails* details = PurchaseDetails::getInstance();
    _pendingCredit.productId = details->getProductId();
    _pendingCredit.pageId = details->getPageId();
    _pendingCredit.coins = details->getChips();
    _pendingCredit.bonus = bonus > 0 ? uint64_t(bonus) : 0;
    _pendingCredit.vipPoints = details->getVIP();
    _pendingCredit.firstPurchase = firstPurchase;
    _hasPendingCredit = true;
    if (showSuccessPopup) showSuccessPopup(_pendingCredit);
}

void IAPHandler::menuCB2() {
    if (!_hasPendingCredit) return;
    _hasPendingCredit = false;
    GameManager::getInstance()->chipsAccount().credit(_pendingCredit.total(),
                                                      ChipsSource::Purchase);
}

double IAPHandler::getDollarPriceValue(const std::string& storeProductId, int productId) {
    return PurchaseDetails::dollarPrice(storeProductId, productId);
}

void IAPHandler::getProductIds(int index) {
    if (const PurchaseDetails::Product* pack =
            PurchaseDetails::product(index + PurchaseDetails::kFirstProduct)) {
        _storeProductId = pack->storeProductId;
    }
}

int IAPHandler::currentVIPLevel() const {
    return PurchaseDetails::vipLevel(QMUserDefault::getInstance()->getIntegerForKey("vip"));
}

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
