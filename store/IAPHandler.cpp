#include "store/IAPHandler.h"

#include <cstdlib>
#include <utility>

#include "app/ChipsAccount.h"
#include "app/GameManager.h"
#include "app/JavaBridge.h"
#include "app/NDKHelper.h"
#include "app/QMUserDefault.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/JsonConvert.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "engine/StringFormat.h"
#include "engine/UserDefault.h"
#include "server/ServerData.h"
#include "store/PurchaseDetails.h"

namespace {
IAPHandler* s_instance = nullptr;

const char* const kSelectorGroup = "IAPSelectors";
const char* const kRetryKey = "iap_retry_obj";
// A transaction the store never answers gives the screen back after two minutes.
const float kStoreSilenceSeconds = 120.0f;
const int kStoreSilenceAction = 2324;

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

std::string text(const engine::ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

uint64_t decimal(const std::string& value) {
    return std::strtoull(value.c_str(), nullptr, 10);
}
}  // namespace

IAPHandler* IAPHandler::getInstance() {
    if (!s_instance) {
        s_instance = new IAPHandler();
        s_instance->init();
        s_instance->registerJavaHandlers();
    }
    return s_instance;
}

void IAPHandler::destroyInstance() {
    if (!s_instance) return;
    NDKHelper::RemoveSelectorsInGroup(kSelectorGroup);
    s_instance->release();
    s_instance = nullptr;
}

void IAPHandler::registerJavaHandlers() {
    PurchaseDetails::getInstance()->resetData();
    NDKHelper::AddSelector(
        kSelectorGroup, "ReceiptVerificationCBAndroid",
        [this](engine::Node*, const engine::Value& value) { ReceiptVerificationCBServer(value); },
        this);
    NDKHelper::AddSelector(
        kSelectorGroup, "ReceiptVerificationCB",
        [this](engine::Node*, const engine::Value& value) { ReceiptVerificationCB(value); }, this);
    NDKHelper::AddSelector(
        kSelectorGroup, "removeLoaderOnInAppPurchaseError",
        [this](engine::Node*, const engine::Value&) { removeBusyOverlay(); }, this);
}

void IAPHandler::makePurchase(int productId, int pageId) {
    if (engine::Scene* scene = runningScene(); scene && !hasBusyOverlay(scene)) {
        engine::DrawNode* overlay = engine::DrawNode::create();
        engine::Size size = engine::Director::getInstance()->getVisibleSize();
        overlay->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(size.width * 1.5f, size.height),
                               engine::Color4F(0, 0, 0, 0.8f));
        overlay->setTag(kBusyOverlayTag);
        scene->addChild(overlay, 500);
    }
    QMUserDefault::getInstance()->setIntegerForKey("inApp_Type",
                                                   PurchaseDetails::inAppType(pageId));
    // The loader turns for a second before the network is asked.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f), engine::CallFunc::create([this, productId, pageId] {
             bool online = ServerData::getInstance()->isInternetAvailable();
             if (online) {
                 QMUserDefault::getInstance()->setIntegerForKey("last_page_id", pageId);
                 PurchaseDetails::getInstance()->setPurchaseDetails(productId, pageId);
             }
             goForPurchaseNow(online);
         })}));
}

void IAPHandler::goForPurchaseNow(bool online) {
    if (!online) {
        removeBusyOverlay();
        engine::MessageBox::show("Check your Internet Connection", "No Internet");
        return;
    }
    // A product outside the table keeps the previous store identifier.
    getProductIds(PurchaseDetails::getInstance()->getProductId() - PurchaseDetails::kFirstProduct);
    BuyCoins(_storeProductId);
}

void IAPHandler::BuyCoins(const std::string& storeProductId) {
    _storeProductId = storeProductId;
    PurchaseDetails* details = PurchaseDetails::getInstance();
    std::string coins = std::to_string(details->getChips());
    engine::ValueMap message;
    message["chips_to_credit"] = coins;
    message["prod_Id"] = storeProductId;
    message["strPriceValue"] = storeProductId;
    SendMessageWithParams("doTransaction", engine::Value(message));
    stopActionByTag(kStoreSilenceAction);
    engine::Action* silence = engine::Sequence::create(
        {engine::DelayTime::create(kStoreSilenceSeconds),
         engine::CallFunc::create([this] { setResultPop(503, 0, false); })});
    silence->setTag(kStoreSilenceAction);
    runAction(silence);
    QMUserDefault* record = QMUserDefault::getInstance();
    record->setDoubleForKey("product_price", getDollarPriceValue(storeProductId, 0));
    record->setStringForKey("last_buy_coins", coins);
    record->setStringForKey("Product_id", storeProductId);
    record->setIntegerForKey("last_vip_points", details->getVIP());
}

bool IAPHandler::hasBusyOverlay(engine::Scene* scene) {
    return scene && scene->getChildByTag(kBusyOverlayTag);
}

void IAPHandler::removeBusyOverlay() {
    stopActionByTag(kStoreSilenceAction);
    engine::Scene* scene = runningScene();
    if (!scene) return;
    if (engine::Node* overlay = scene->getChildByTag(kBusyOverlayTag))
        overlay->removeFromParentAndCleanup(true);
}

uint64_t IAPHandler::vipBonus(uint64_t coins, int vipPointsAfter) {
    int percent = PurchaseDetails::vipBonusPercent(PurchaseDetails::vipLevel(vipPointsAfter));
    return uint64_t(double(percent) / 100.0 * double(coins));
}

engine::ValueMap IAPHandler::pendingPurchases() const {
    std::string stored = engine::UserDefault::getInstance()->getStringForKey(kRetryKey, "");
    engine::Value parsed = engine::JsonConvert::parseJsonText(stored);
    return parsed.isMap() ? parsed.asValueMap() : engine::ValueMap();
}

void IAPHandler::storePendingPurchases(const engine::ValueMap& pending) {
    engine::UserDefault* device = engine::UserDefault::getInstance();
    device->setStringForKey(kRetryKey, GameManager::convertValueToString(engine::Value(pending)));
    device->flush();
}

void IAPHandler::ReceiptVerificationCBServer(const engine::Value& receipt) {
    if (!receipt.isMap()) return;
    stopActionByTag(kStoreSilenceAction);
    const engine::ValueMap& map = receipt.asValueMap();
    std::string transaction = text(map, "transactionID");
    std::string signature = text(map, "signature");
    std::string receiptData = text(map, "receipt");
    QMUserDefault* record = QMUserDefault::getInstance();

    engine::ValueMap entry;
    entry["receipt"] = receiptData;
    entry["transactionIdentifier"] = transaction;
    entry["product_price"] = record->getDoubleForKey("product_price");
    entry["last_buy_coins"] = record->getStringForKey("last_buy_coins", "0");
    entry["Product_id"] = record->getStringForKey("Product_id");
    entry["last_vip_points"] = record->getIntegerForKey("last_vip_points");
    entry["inAppPurchseType"] = record->getIntegerForKey("inApp_Type");
    entry["signature"] = signature;
    entry["last_page_id"] = record->getIntegerForKey("last_page_id");
    engine::ValueMap pending = pendingPurchases();
    pending[transaction] = engine::Value(entry);
    engine::UserDefault::getInstance()->setStringForKey("receipt", receiptData);
    // The record is on disk before the receipt leaves.
    storePendingPurchases(pending);
    sendForVerification(entry, 1);
}

void IAPHandler::retryPendingPurchases() {
    for (const auto& [transaction, entry] : pendingPurchases()) {
        if (!entry.isMap() || _creditedTransactions.count(transaction)) continue;
        log_printf("IAP: pending purchase %s sent again", transaction.c_str());
        sendForVerification(entry.asValueMap(), 2);
    }
}

void IAPHandler::sendForVerification(const engine::ValueMap& entry, int retryFlag) {
    QMUserDefault* record = QMUserDefault::getInstance();
    uint64_t coins = decimal(text(entry, "last_buy_coins"));
    int vipPoints = entry.at("last_vip_points").asInt();
    // The bonus at the level the purchase's own points reach, as crediting pays it.
    uint64_t reported = coins;
    if (vipPoints != 0) reported += vipBonus(coins, record->getIntegerForKey("vip") + vipPoints);
    ServerData::getInstance()->updateInAppOnServer(
        text(entry, "signature"), text(entry, "Product_id"),
        engine::StringFormat::format("%f", entry.at("product_price").asDouble()),
        std::to_string(reported), entry.at("inAppPurchseType").asInt(),
        text(entry, "transactionIdentifier"), text(entry, "receipt"), vipPoints, retryFlag, 1);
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

void IAPHandler::ReceiptVerificationCB(engine::Value response) {
    if (!response.isMap()) return;
    const engine::ValueMap& map = response.asValueMap();
    int verdict = map.count("responseValue") ? map.at("responseValue").asInt() : 0;
    auto purchase = map.find("purchase");
    if (purchase == map.end() || !purchase->second.isMap()) {
        // The Java side reports failures only; coins come from the server's verification.
        if (verdict == 1) {
            log_printf("IAP: a positive verdict from the store side is not credited");
        } else {
            setResultPop(verdict == 2 ? 504 : 503, 0, false);
        }
        return;
    }
    verdicts.push_back(response);
    if (verdict == 1) creditVerifiedPurchase(purchase->second.asValueMap());
}

void IAPHandler::creditVerifiedPurchase(const engine::ValueMap& purchase) {
    std::string transaction = text(purchase, "transaction_id");
    if (!_creditedTransactions.insert(transaction).second) return;
    engine::ValueMap pending = pendingPurchases();
    PurchaseDetails* details = PurchaseDetails::getInstance();
    auto stored = pending.find(transaction);
    // Without a record of its own the verified "chips" are paid as they are, bonus included.
    bool bonusIncluded = stored == pending.end() || !stored->second.isMap();
    if (bonusIncluded) {
        details->setChips(decimal(text(purchase, "chips")));
        details->setVIP(std::atoi(text(purchase, "vip_points").c_str()));
    } else {
        // The purchase's own record, so that purchases never mix.
        const engine::ValueMap& entry = stored->second.asValueMap();
        details->setPageId(entry.at("last_page_id").asInt());
        details->setChips(decimal(text(entry, "last_buy_coins")));
        details->setVIP(entry.at("last_vip_points").asInt());
        pending.erase(stored);
    }
    QMUserDefault* record = QMUserDefault::getInstance();
    int vipAfter = record->getIntegerForKey("vip") + details->getVIP();
    record->setIntegerForKey("vip", vipAfter);
    uint64_t bonus =
        !bonusIncluded && details->getVIP() != 0 ? vipBonus(details->getChips(), vipAfter) : 0;
    bool firstPurchase = !record->getBoolForKey("is_buyer");
    record->setBoolForKey("is_buyer", true);
    engine::UserDefault::getInstance()->setStringForKey("receipt", "");
    storePendingPurchases(pending);
    setResultPop(501, int64_t(bonus), firstPurchase);
}

void IAPHandler::setResultPop(int tag, int64_t bonus, bool firstPurchase) {
    switch (tag) {
        case 504:
            removeBusyOverlay();
            engine::MessageBox::show(
                "We are unable to process your request at this time, please check your internet "
                "connection.",
                "Internet Error!");
            break;
        case 503:
            removeBusyOverlay();
            engine::MessageBox::show("We are unable to process your request at this time.",
                                     "Sorry!");
            break;
        case 501:
            runAction(
                engine::Sequence::create({engine::DelayTime::create(0.5f),
                                          engine::CallFunc::create([this, bonus, firstPurchase] {
                                              removeBusyOverlay();
                                              setSuccessFulPop(bonus, firstPurchase);
                                          })}));
            break;
        default:
            break;
    }
}

void IAPHandler::setSuccessFulPop(int64_t bonus, bool firstPurchase) {
    PurchaseDetails* details = PurchaseDetails::getInstance();
    _pendingCredit.productId = details->getProductId();
    _pendingCredit.pageId = details->getPageId();
    _pendingCredit.coins = details->getChips();
    _pendingCredit.bonus = bonus > 0 ? uint64_t(bonus) : 0;
    _pendingCredit.vipPoints = details->getVIP();
    _pendingCredit.firstPurchase = firstPurchase;
    _hasPendingCredit = true;
    // With no screen to show it, the verified coins are paid at once rather than lost.
    if (showSuccessPopup) {
        showSuccessPopup(_pendingCredit);
    } else {
        menuCB2();
    }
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
