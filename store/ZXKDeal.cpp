/*
 * Runs one timed offer from choosing its product to selling it. setDealData picks the product and
 * requests a picture, flushDeal shows the popup, updator follows the time left in the player's
 * record, and menuCB hands a purchase or a close to the application. The chosen product and coins
 * travel through the saved record as text, where the buy button and the server update read them
 * back. The picture on the panel and the stored product must match, so the choice is made again
 * when the panel is built.
 */
#include "store/ZXKDeal.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/KeyCode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUpContext.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"

namespace {

// Holds the reference that new created, which destroyInstance releases.
ZXKDeal* s_instance = nullptr;

constexpr int kOpenSound = 1080;
constexpr int kClickSound = 1005;
// The countdown's per-frame job, by name so that it is unscheduled alike wherever it runs.
const char* const kUpdatorKey = "ZXKDeal::updator";

bool isBuyer() {
    return QMUserDefault::getInstance()->getBoolForKey("is_buyer");
}

// Returned by reference, so an assignment to the call changes the player's record itself.
int64_t& remainingSeconds() {
    return userDataInfo::getInstance()->deal_remaining_seconds;
}

// Zero, negative values and anything above 1800 all count as no deal, so a bad value in the record
// does not show a countdown.
bool runningDeal(int64_t seconds) {
    return seconds >= 1 && seconds <= ZXKDeal::kDealSeconds;
}

void play(int sound) {
    if (GameApplication* app = GameApplication::running())
        app->jukeBox(sound, false, "sounds/", false);
}

// A product index the store does not sell would bill whatever was bought last.
bool sellable(int product) {
    return product >= 0 && product <= ZXKDeal::kLastProduct;
}

// Both values are written together, because startDeal reports them to the server as a pair and
// menuCB later bills the stored product.
void storeDeal(int product, int64_t coins) {
    char text[32];
    QMUserDefault* record = QMUserDefault::getInstance();
    std::snprintf(text, sizeof text, "%d", product);
    record->setStringForKey("deal_product_id", text);
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(coins));
    record->setStringForKey("deal_reward_chips", text);
}

// One image serves both states, so the pressed one is darkened to about half brightness to tell
// them apart. Returns null when the item cannot be created, and buildPanel then leaves that button
// out.
engine::MenuItemImage* button(const char* image, int tag, const engine::MenuItem::Callback& press) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(image, image, press);
    if (!item) return nullptr;
    item->setTag(tag);
    if (engine::Node* selected = item->getSelectedImage())
        selected->setColor(engine::Color3B(128, 128, 128));
    return item;
}

}  // namespace

ZXKDeal* ZXKDeal::getInstance() {
    if (!s_instance) {
        s_instance = new ZXKDeal();
        s_instance->init();
    }
    return s_instance;
}

void ZXKDeal::destroyInstance() {
    if (!s_instance) return;
    ZXKDeal* deal = s_instance;
    // Cleared before the teardown, so code reached from it cannot pick up the layer that is going
    // away. The release comes last because the calls above still need the object.
    s_instance = nullptr;
    deal->removeFromParentAndCleanup(true);
    deal->release();
}

ZXKDeal::~ZXKDeal() {
    // The request's callback and the scheduled countdown both capture this, so they are cut off
    // before the members go.
    dropImageRequest();
    unscheduleAllCallbacks();
    removeAllChildren();
    if (_downloadedTexture) _downloadedTexture->release();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool ZXKDeal::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 160))) return false;
    // A countdown that was already in the record when the singleton is created counts as a running
    // deal.
    _canSetDeal = runningDeal(remainingSeconds());
    return true;
}

void ZXKDeal::onKeyReleased(int keyCode, engine::Event*) {
    // The back key only forgets that a purchase began here, and only while the layer is on a
    // parent; nothing in this handler closes the popup.
    if (keyCode == static_cast<int>(engine::KeyCode::KEY_BACK) && getParent())
        _purchaseInitiatedFromDeal = false;
}

std::string ZXKDeal::getTimeString(int64_t seconds) {
    // Whole hours are dropped: 1800 gives "30:00", 4000 gives "06:40" and 3600 gives "00:00".
    const int64_t inHour = seconds % 3600;
    auto twoDigits = [](int64_t value) {
        char text[24];
        std::snprintf(text, sizeof text, value < 10 ? "0%ld" : "%ld", static_cast<long>(value));
        return std::string(text);
    };
    return twoDigits(inHour / 60) + ":" + twoDigits(inHour % 60);
}

std::string ZXKDeal::getDealStatus() const {
    const int64_t left = remainingSeconds();
    return runningDeal(left) ? getTimeString(left) : std::string();
}

void ZXKDeal::setDealData(int mode) {
    userDataInfo* user = userDataInfo::getInstance();
    if (mode == 5) {
        const bool buyer = isBuyer();
        const int64_t left = user->deal_remaining_seconds;
        const int64_t reflush = user->deal_reflush_remaining_seconds;
        // A non-buyer gets a new deal as soon as none is left. A buyer also needs a reflush time
        // of at least 1, so a buyer at -1 or 0 gets none here.
        if ((!buyer && left <= 0) || (buyer && reflush >= 1 && left <= 0)) {
            startDeal();
        } else if (!(buyer && reflush == -1 && left > 0)) {
            if (GameApplication* app = GameApplication::running()) app->setDealShownInSession(true);
        }
        return;
    }
    // A panel that is already built keeps its product, since its picture advertises that one.
    // Without a panel the choice follows whether the server names a picture, before the download
    // has proved itself; buildPanel corrects it if the picture never arrives.
    if (!dealPanel) {
        ServerData* server = ServerData::getInstance();
        const std::string image = isBuyer() ? server->getserver_deal_buyer_image()
                                            : server->getserver_deal_nonbuyer_image();
        chooseDeal(!image.empty());
        callBGImage(image);
    }
    _offerSessionCount = 0;
    if (user->deal_remaining_seconds == 0) user->deal_remaining_seconds = 0;
    _canSetDeal = runningDeal(user->deal_remaining_seconds);
}

void ZXKDeal::startDeal() {
    userDataInfo* user = userDataInfo::getInstance();
    user->deal_remaining_seconds = kDealSeconds;
    // While a deal runs the reflush time stays at -1, which setDealData tells apart from the
    // values that allow a buyer's next deal.
    user->deal_reflush_remaining_seconds = -1;
    _offerSessionCount = 0;
    _canSetDeal = true;
    QMUserDefault* record = QMUserDefault::getInstance();
    // Sends the product and coins that storeDeal saved last; with no coins stored it sends 0.
    ServerData::getInstance()->updateDealActive(
        kDealSeconds, record->getStringForKey("deal_product_id"),
        std::strtoll(record->getStringForKey("deal_reward_chips", "0").c_str(), nullptr, 10), 1);
    if (GameApplication* app = GameApplication::running()) app->setDealShownInSession(false);
}

// The server's product and coins go with the server's picture; anything else, or a product
// the store does not sell, is the deal the packaged picture advertises.
void ZXKDeal::chooseDeal(bool serverPicture) {
    ServerData* server = ServerData::getInstance();
    const bool buyer = isBuyer();
    int product = buyer ? kBuyerProduct : kNonBuyerProduct;
    int64_t coins = buyer ? kBuyerCoins : kNonBuyerCoins;
    if (serverPicture) {
        const int offered = buyer ? server->getserver_deal_buyer_product()
                                  : server->getserver_deal_nonbuyer_product();
        // An unsellable product drops the server's coins along with it: a buyer offered product 9
        // gets product 4 with 1500000 coins, never the default product with the server's amount.
        if (sellable(offered)) {
            product = offered;
            coins = buyer ? server->getserver_deal_buyer_coins()
                          : server->getserver_deal_nonbuyer_coins();
        }
    }
    storeDeal(product, coins);
}

void ZXKDeal::dropImageRequest() {
    if (!_imageRequest) return;
    // A reply still on its way then reaches nobody.
    _imageRequest->detachCallback();
    _imageRequest->release();
    _imageRequest = nullptr;
}

void ZXKDeal::callBGImage(const std::string& url) {
    if (url.empty()) return;
    // At most one request is kept, so a newer picture address replaces the one still under way.
    dropImageRequest();
    _imageRequest = new engine::network::HttpRequest();
    _imageRequest->setRequestType(engine::network::HttpRequest::Type::GET);
    _imageRequest->setUrl(url);
    _imageRequest->setTag("deal_background");
    _imageRequest->setResponseCallback(
        [this](engine::network::HttpClient*, engine::network::HttpResponse* response) {
            onImageReceivedCB(response);
        });
    engine::network::HttpClient::getInstance()->sendImmediate(_imageRequest);
}

void ZXKDeal::onImageReceivedCB(engine::network::HttpResponse* response) {
    // Copied before the request is dropped, because the release may free the object that holds the
    // address.
    const std::string key =
        _imageRequest ? _imageRequest->getUrl() : std::string("deal_background");
    dropImageRequest();
    // The first picture received is kept for the life of the singleton. A failed reply leaves no
    // texture, and the next panel built falls back to the packaged picture.
    if (!response || !response->isSucceed() || _downloadedTexture) return;
    const std::vector<char>& data = *response->getResponseData();
    auto* image = new engine::Image();
    if (image->initWithImageData(std::string(data.begin(), data.end()))) {
        _downloadedTexture = new engine::Texture2D();
        _downloadedTexture->initWithImage(image, key);
    }
    image->release();
}

bool ZXKDeal::flushDeal(bool force) {
    // With the default frequency of 1, the first unforced showing raises the count to 1 and the
    // next is refused until the count is reset. Forced showings pass this check and are not
    // counted below.
    if (_offerSessionCount >= _offerFrequency && !force) {
        _dealOnScreen = false;
        return false;
    }
    if (_closing) {
        // Shown again before the close ended: the close is called off.
        stopAllActions();
        _closing = false;
        _releaseOnClose = false;
    }
    if (dealPanel) {
        setOpacity(160);
        // A kept panel grows again from nothing to the scale saved when it was built, whatever
        // scale the last close left it with.
        dealPanel->setScale(0);
        dealPanel->runAction(
            engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, _panelScaleX, _panelScaleY)));
        play(kOpenSound);
    } else {
        buildPanel();
    }
    QMCAppHelper::getInstance()->fadeLayerAnimToPopup(this, 0.2f);
    // The countdown outlives a single showing, so it is scheduled only if it is not already
    // running.
    if (!isCountingDown()) schedule([this](float dt) { updator(dt); }, kUpdatorKey);
    if (!force) ++_offerSessionCount;
    _dealOnScreen = true;
    return true;
}

void ZXKDeal::buildPanel() {
    stopAllActions();
    _usesDownloadedImage = _downloadedTexture != nullptr;
    if (_usesDownloadedImage)
        dealPanel = engine::Sprite::createWithTexture(_downloadedTexture);
    else
        dealPanel = engine::Sprite::create(isBuyer() ? "deal_default_bg_buyer.png"
                                                     : "deal_default_bg_nonBuyer.png");
    // An empty sprite stands in when the picture cannot be loaded, so the buttons and the timer
    // still have a parent.
    if (!dealPanel) dealPanel = engine::Sprite::create();
    const engine::Size size = getContentSize();
    dealPanel->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(dealPanel);
    // Settles the product by the picture actually used: if the server's image did not arrive, the
    // packaged deal replaces the one setDealData had stored.
    chooseDeal(_usesDownloadedImage);

    const engine::Size panel = dealPanel->getContentSize();
    auto press = [this](engine::Ref* sender) { menuCB(sender); };
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    dealPanel->addChild(menu);
    if (engine::MenuItemImage* close = button("close_btn.png", CLOSE_BUTTON_TAG, press)) {
        close->setPosition(panel.width - close->getContentSize().width * 1.2f,
                           panel.height * 0.68f);
        menu->addChild(close);
    }
    if (engine::MenuItemImage* buy = button("deal_buy_btn.png", BUY_BUTTON_TAG, press)) {
        buy->setPosition(panel.width * 0.52f, buy->getContentSize().height * 1.5f);
        menu->addChild(buy);
    }
    _timerLabel = engine::Label::createWithTTF("00:00:00", "fonts/CarterOne.ttf", 35);
    if (_timerLabel) {
        const engine::Size text = _timerLabel->getContentSize();
        // The box keeps the size of the eight-character text, so the label does not change size as
        // the shorter "MM:SS" texts replace it.
        _timerLabel->setDimensions(text.width, text.height);
        _timerLabel->setPosition(panel.width * 0.56f, text.height * 4.1f);
        dealPanel->addChild(_timerLabel);
    }

    ZXKResizer::getInstance()->setFinalScalingAccToheight(dealPanel);
    setOpacity(160);
    // Read after the resizer has fitted the panel and before the scale drops to 0; otherwise the
    // opening animation would have no size to grow to.
    _panelScaleX = dealPanel->getScaleX();
    _panelScaleY = dealPanel->getScaleY();
    dealPanel->setScale(0);
    dealPanel->runAction(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, _panelScaleX, _panelScaleY)));
    play(kOpenSound);
}

bool ZXKDeal::isCountingDown() const {
    return isScheduled(kUpdatorKey);
}

void ZXKDeal::updator(float) {
    const int64_t left = remainingSeconds();
    // This only displays the time and never lowers it. Once the value leaves 1-1800, the code
    // below ends the deal.
    if (runningDeal(left)) {
        if (_timerLabel && dealPanel) _timerLabel->setString(getTimeString(left));
        return;
    }
    // While the popup counts as on screen the job stays scheduled and the record is left alone; a
    // later frame clears both once the popup is gone.
    if (!_dealOnScreen) {
        remainingSeconds() = 0;
        _canSetDeal = false;
        _offerSessionCount = 0;
        unschedule(kUpdatorKey);
    }
    // The popup closes once, however many frames its close animation takes.
    if (getParent() && !_closing) {
        if (GameApplication* app = GameApplication::running()) app->dealHiding(true);
    }
}

void ZXKDeal::resetDealData() {
    // A showing popup is left to updator, which asks the application to hide it when the time runs
    // out.
    if (_dealOnScreen) return;
    remainingSeconds() = 0;
    _canSetDeal = false;
    _offerSessionCount = 0;
    unschedule(kUpdatorKey);
}

void ZXKDeal::menuCB(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    play(kClickSound);
    if (node->getTag() == BUY_BUTTON_TAG) {
        const int index = std::atoi(
            QMUserDefault::getInstance()->getStringForKey("deal_product_id", "0").c_str());
        // Set before the purchase starts, so code that runs inside purchaseNow already sees it. A
        // stored index of 4 is bought as product 105.
        _purchaseInitiatedFromDeal = true;
        if (GameApplication* app = GameApplication::running()) app->purchaseNow(index + 101, 161);
        return;
    }
    if (node->getTag() == CLOSE_BUTTON_TAG) closePressed();
}

void ZXKDeal::closePressed() {
    GameApplication* app = GameApplication::running();
    // Closing without buying ends the deal's claim on a purchase, in the lobby and in a machine
    // alike.
    _purchaseInitiatedFromDeal = false;
    if (Lobby* lobby = PopUpContext::runningLobby()) {
        lobby->setShowingScreen(false);
        lobby->setKeyboardEnabled(true);
        lobby->pauseResumeButtonGAFAnimations();
        // Last: the queue's next popup may take the screen at once.
        if (app) app->dealHiding(false);
        return;
    }
    if (app) app->dealHiding(false);
    // Reached only outside the lobby. The ad check runs only when the opener asked for the video,
    // and the two flags are set before the rewards popup is set up.
    if (offerVideoOnClose &&
        AdvertiseHandler::getInstance()->checkGameRewardOutOfCreditAdsAvailability()) {
        PopUps::getInstance()->isLobbyRewardPopup = false;
        AdvertiseHandler::getInstance()->outOfCreditVideoPending = true;
        PopUps::getInstance()->setupRewardsPopUp(false, false);
    }
    offerVideoOnClose = false;
}
