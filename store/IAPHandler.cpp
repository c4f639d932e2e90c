/*
 * Takes a store purchase from the product button to the paid coins, through one shared handler
 * node. makePurchase covers the screen and, after a second, leads through goForPurchaseNow to
 * BuyCoins, which hands the transaction to the Java side and starts a silence timer. The outcome
 * arrives later and ends in setResultPop; a success then passes through takeCredit,
 * openSuccessPopup and menuCB2. The delays are actions on the handler, so it must hang in a
 * running scene for them to advance. PurchaseDetails carries the product between the steps and
 * must be filled before BuyCoins.
 */
#include "store/IAPHandler.h"

#include <algorithm>

#include "app/ChipsAccount.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/JavaBridge.h"
#include "app/NDKHelper.h"
#include "app/QMUserDefault.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyBottomBarTags.h"
#include "server/ServerData.h"
#include "store/PurchaseDetails.h"

namespace {
IAPHandler* s_instance = nullptr;

const char* const kSelectorGroup = "IAPSelectors";
// A transaction the store never answers gives the screen back after two minutes.
const float kStoreSilenceSeconds = 120.0f;

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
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

// The selectors go first because their lambdas capture this handler, and a message arriving after
// the release would run on a freed object. Cleanup is true here, unlike in detachFrom, so queued
// actions and the retry schedule end too.
void IAPHandler::destroyInstance() {
    if (!s_instance) return;
    NDKHelper::RemoveSelectorsInGroup(kSelectorGroup);
    s_instance->removeFromParentAndCleanup(true);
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
        [this](engine::Node*, const engine::Value&) {
            removeBusyOverlay();
            // The buyers' wheel waiting on its paid spin takes its counters up again.
            engine::Scene* scene = runningScene();
            auto* lobby =
                scene ? dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)) : nullptr;
            if (lobby && lobby->getChildByTag(BUYER_WHEEL_LAYER_TAG))
                lobby->checkAndHandleJackPotNumbersBonusWheel();
        },
        this);
    schedule(schedule_selector(IAPHandler::retryTick), kRetrySeconds);
}

void IAPHandler::attachTo(engine::Node* layer) {
    if (!layer || getParent() == layer) return;
    retain();
    // Off the last scene without cleanup: what is queued on the handler stays queued.
    removeFromParentAndCleanup(false);
    layer->addChild(this);
    release();
}

// Only the layer that carries the handler now can let it go: if the next layer has already called
// attachTo, a late call from the old one does nothing. Reading s_instance directly keeps a
// teardown from creating a handler.
void IAPHandler::detachFrom(engine::Node* layer) {
    if (s_instance && layer && s_instance->getParent() == layer)
        s_instance->removeFromParentAndCleanup(false);
}

void IAPHandler::makePurchase(int productId, int pageId) {
    _purchaseRunning = true;
    // A leftover id could make a late verdict on an older purchase look like the one under this
    // overlay to creditVerifiedPurchase.
    _currentTransaction.clear();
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
             // Offline, neither last_page_id nor PurchaseDetails changes. Online, the details must
             // be set before goForPurchaseNow, which takes the product id from them.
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
    // A timer left from an earlier transaction would report its silence in the middle of this one.
    // Unless removeBusyOverlay stops the new timer within 120 seconds, it ends the purchase with
    // result 503.
    stopActionByTag(kStoreSilenceAction);
    engine::Action* silence = engine::Sequence::create(
        {engine::DelayTime::create(kStoreSilenceSeconds),
         engine::CallFunc::create([this] { setResultPop(503, 0, false); })});
    silence->setTag(kStoreSilenceAction);
    runAction(silence);
    QMUserDefault* record = QMUserDefault::getInstance();
    // recordOf reads these key names back from a pending entry. The coins are kept as text, which
    // can hold amounts beyond the range of an int.
    record->setDoubleForKey("product_price", getDollarPriceValue(storeProductId, 0));
    record->setStringForKey("last_buy_coins", coins);
    record->setStringForKey("Product_id", storeProductId);
    record->setIntegerForKey("last_vip_points", details->getVIP());
}

bool IAPHandler::hasBusyOverlay(engine::Scene* scene) {
    return scene && scene->getChildByTag(kBusyOverlayTag);
}

void IAPHandler::removeBusyOverlay() {
    // The timer and the purchase state are cleared before the scene is checked, so the purchase
    // ends even when no scene is running.
    stopActionByTag(kStoreSilenceAction);
    // The purchase under the overlay has ended, one way or another.
    _purchaseRunning = false;
    _currentTransaction.clear();
    engine::Scene* scene = runningScene();
    if (!scene) return;
    if (engine::Node* overlay = scene->getChildByTag(kBusyOverlayTag))
        overlay->removeFromParentAndCleanup(true);
}

// The failures end the purchase at once, while 501 leaves the overlay up for half a second more.
// Other tags do nothing, and bonus and firstPurchase matter to 501 only.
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
        case 501: {
            // The credit is taken now: another purchase may be credited within the 0.5 s.
            PurchaseCredit credit = takeCredit(bonus, firstPurchase);
            // Copied because creditVerifiedPurchase sets _creditEndsPurchase back to true before
            // the delayed step runs. Reading the member there could take the overlay from another
            // purchase still running.
            const bool ends = _creditEndsPurchase;
            runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.5f), engine::CallFunc::create([this, credit, ends] {
                     if (ends) removeBusyOverlay();
                     openSuccessPopup(credit);
                 })}));
            break;
        }
        default:
            break;
    }
}

void IAPHandler::setSuccessFulPop(int64_t bonus, bool firstPurchase) {
    openSuccessPopup(takeCredit(bonus, firstPurchase));
}

// Copies the purchase out of PurchaseDetails, which the next one overwrites. With 1,000 coins and
// a bonus of 200, _unpaidCredits grows by 1,200. A negative bonus counts as 0, since the cast to
// unsigned would make it a huge amount.
PurchaseCredit IAPHandler::takeCredit(int64_t bonus, bool firstPurchase) {
    PurchaseDetails* details = PurchaseDetails::getInstance();
    PurchaseCredit credit;
    credit.productId = details->getProductId();
    credit.pageId = details->getPageId();
    credit.coins = details->getChips();
    credit.bonus = bonus > 0 ? uint64_t(bonus) : 0;
    credit.vipPoints = details->getVIP();
    credit.firstPurchase = firstPurchase;
    _unpaidCredits += credit.total();
    return credit;
}

void IAPHandler::openSuccessPopup(const PurchaseCredit& credit) {
    _credits.push_back(credit);
    if (credit.firstPurchase) resetDeal();
    // With no screen to show it, the verified coins are paid at once rather than lost.
    if (showSuccessPopup) {
        showSuccessPopup(credit);
    } else {
        menuCB2();
    }
}

void IAPHandler::menuCB2() {
    // Pays one credit per call, oldest first, so two waiting credits need two calls. The entry
    // leaves the queue before it is paid, so a repeated call cannot pay it again.
    if (_credits.empty()) return;
    PurchaseCredit credit = _credits.front();
    _credits.pop_front();
    // The min keeps the unsigned count from wrapping below zero.
    _unpaidCredits -= std::min(_unpaidCredits, credit.total());
    // The server already holds the new balance: the device catches up without sending it.
    if (GameApplication* app = GameApplication::running()) {
        app->assignRewards(credit.total(), false, BUTTON_CLICK_DEFAULT, false,
                           ChipsSource::Purchase);
    } else {
        GameManager::getInstance()->chipsAccount().credit(credit.total(), ChipsSource::Purchase);
    }
}

double IAPHandler::getDollarPriceValue(const std::string& storeProductId, int productId) {
    return PurchaseDetails::dollarPrice(storeProductId, productId);
}

void IAPHandler::getProductIds(int index) {
    // The index counts from 0 and the offset is added back here. An index with no product leaves
    // _storeProductId as it was.
    if (const PurchaseDetails::Product* pack =
            PurchaseDetails::product(index + PurchaseDetails::kFirstProduct)) {
        _storeProductId = pack->storeProductId;
    }
}

int IAPHandler::currentVIPLevel() const {
    return PurchaseDetails::vipLevel(QMUserDefault::getInstance()->getIntegerForKey("vip"));
}
