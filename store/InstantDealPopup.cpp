/*
 * Prepares the server's deals for showing and queues them as a series, leaving the drawing to the
 * popup's other methods. The list is filtered for the device, then each picture comes from disk or
 * by download, and the arrival of the last listed deal's picture groups the loaded deals by price
 * into dealGroup. Queueing sets the shared instantDealIndex to 0 and hands the popup's tag to
 * PopUps; currentDeal then reads the series through that index. loadedDeals and dealGroup hold
 * plain pointers to records that ServerData's list owns, so those records must outlive them.
 * Showings and purchases are counted on the records and reported to the server.
 */
#include "store/InstantDealPopup.h"

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/YQUtils.h"
#include "app/userDataInfo.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Scheduler.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "lobby/PopUps.h"
#include "server/InstantDealParams.h"
#include "server/InstantDealVar.h"
#include "server/ServerData.h"
#include "store/InstantDealRules.h"

namespace {

// Holds the reference that new gave, until destroyInstance releases it.
InstantDealPopup* s_instance = nullptr;

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

// Gives 0 when no application is running.
int deviceClass() {
    GameApplication* app = GameApplication::running();
    return app ? app->DeviceClassCode : 0;
}

// The position of the deal of that id in the server's (filtered) list, or -1.
int listPosition(int dealId) {
    const auto& deals = ServerData::getInstance()->instantDeals;
    for (size_t i = 0; i < deals.size(); ++i) {
        if (deals[i]->_id == dealId) return int(i);
    }
    return -1;
}

}  // namespace

InstantDealPopup* InstantDealPopup::getInstance() {
    if (!s_instance) {
        // Assigned before init runs, so a getInstance call made during init gets this object and
        // does not build a second.
        s_instance = new InstantDealPopup();
        s_instance->init();
    }
    return s_instance;
}

void InstantDealPopup::destroyInstance() {
    if (!s_instance) return;
    InstantDealPopup* gone = s_instance;
    // Cleared first, so calls made during the teardown find no instance; currentDealCoins, for
    // one, gives 0.
    s_instance = nullptr;
    // Ends the token that picture downloads watch, so a reply still on its way returns before it
    // touches this object.
    gone->_alive.reset();
    scheduler()->unscheduleAllForTarget(gone);
    gone->removeFromParentAndCleanup(true);
    gone->release();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

InstantDealPopup::~InstantDealPopup() {
    scheduler()->unscheduleAllForTarget(this);
}

bool InstantDealPopup::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 220))) return false;
    _visibleSize = engine::Director::getInstance()->getVisibleSize();
    cacheDealImage();
    return true;
}

// Deal 12 is kept as instant_deal_12.png. The same path is the picture's key in the texture cache.
std::string InstantDealPopup::picturePath(int dealId) {
    return engine::FileUtils::getInstance()->getWritablePath() + "instant_deal_" +
           std::to_string(dealId) + ".png";
}

void InstantDealPopup::cacheDealImage() {
    auto& deals = ServerData::getInstance()->instantDeals;
    // Filters the server's own list in place and must come first: the two steps after it judge by
    // that list which pictures to delete and which to load.
    instantdeal::filterDeals(deals, deviceClass());
    deleteImageIfNotReq();
    // Each picture that loads appends its deal, so without this a second pass would list deals
    // twice.
    loadedDeals.clear();
    for (size_t i = 0; i < deals.size(); ++i) loadImage(int(i));
}

void InstantDealPopup::deleteImageIfNotReq() {
    engine::UserDefault* device = engine::UserDefault::getInstance();
    std::string ids = device->getStringForKey(kCachedIdsKey);
    if (ids.empty()) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The ids are parsed once before the loop, so shortening the string inside it is harmless.
    // With ",12,15," stored and only 15 still listed, the file of 12 is deleted and 15 remains.
    for (int id : YQUtils::extractIntVectorFromSring(ids)) {
        if (listPosition(id) >= 0) continue;
        ids = instantdeal::withoutCachedId(ids, id);
        const std::string path = picturePath(id);
        if (files->isFileExist(path)) files->removeFile(path);
    }
    device->setStringForKey(kCachedIdsKey, ids);
}

void InstantDealPopup::loadImage(int index) {
    const auto& deals = ServerData::getInstance()->instantDeals;
    if (index < 0 || size_t(index) >= deals.size()) return;
    InstantDealVar* deal = deals[size_t(index)].get();
    const std::string path = picturePath(deal->_id);
    if (engine::FileUtils::getInstance()->isFileExist(path)) {
        // A file that does not give a texture falls through to the download below, which writes it
        // anew.
        if (engine::Texture2D* cached = engine::TextureCache::getInstance()->addImage(path)) {
            keepPicture(deal, cached);
            return;
        }
    }
    auto* request = new engine::network::HttpRequest();
    request->setRequestType(engine::network::HttpRequest::Type::GET);
    request->setUrl(deal->image_url);
    request->setTag("instant_deal_" + std::to_string(deal->_id));
    // Bound to this object and to the deal's id, never to a position another deal may take.
    std::weak_ptr<int> alive = _alive;
    const int dealId = deal->_id;
    request->setResponseCallback([this, alive, dealId](engine::network::HttpClient*,
                                                       engine::network::HttpResponse* response) {
        if (alive.expired()) return;
        pictureArrived(dealId, response);
    });
    engine::network::HttpClient::getInstance()->send(request);
    request->release();
}

// Looks the deal up again by id, since the list may have changed during the download. A failed
// reply or data that is no image leaves the deal out of loadedDeals.
void InstantDealPopup::pictureArrived(int dealId, engine::network::HttpResponse* response) {
    const int position = listPosition(dealId);
    if (position < 0 || !response || !response->isSucceed()) return;
    const std::vector<char>& body = *response->getResponseData();
    auto* image = new engine::Image();
    if (!image->initWithImageData(std::string(body.begin(), body.end()))) {
        image->release();
        return;
    }
    const std::string path = picturePath(dealId);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Drops whatever texture the cache holds under this path, so that the new picture takes the
    // key.
    cache->removeTextureForKey(path);
    engine::Texture2D* texture = cache->addImage(image, path);
    image->saveToFile(path);
    image->release();
    keepPicture(ServerData::getInstance()->instantDeals[size_t(position)].get(), texture);
    engine::UserDefault* device = engine::UserDefault::getInstance();
    // deleteImageIfNotReq goes by this list alone, so a picture whose id is missing from it would
    // stay on the device.
    device->setStringForKey(
        kCachedIdsKey, instantdeal::withCachedId(device->getStringForKey(kCachedIdsKey), dealId));
}

void InstantDealPopup::keepPicture(InstantDealVar* deal, engine::Texture2D* texture) {
    if (!texture) return;
    loadedDeals.push_back(deal);
    deal->setTexture(texture);
    // Deals whose pictures come after the last listed one's take no part in this series.
    const auto& deals = ServerData::getInstance()->instantDeals;
    // With deals 12, 15 and 18 listed and pictures arriving as 15, 18, 12, the group is made at 18
    // from 15 and 18, and 12 comes too late.
    if (!deals.empty() && deals.back().get() == deal) createGroupOfSamePID();
}

void InstantDealPopup::createGroupOfSamePID() {
    dealGroup = instantdeal::groupByPrice(loadedDeals);
}

void InstantDealPopup::showInstantDeal() {
    GameApplication* app = GameApplication::running();
    if (app && app->machineOpened) {
        showInstantDealOnMachineSwitch();
        return;
    }
    // Any earlier poll is dropped first, so repeated calls leave one job at most.
    scheduler()->unschedule(kPollKey, this);
    // Polled only while the pictures are still on their way: a series queued twice would
    // start again from its first deal under the one on screen.
    if (queueSeries()) return;
    // Tries after one second and then every second; queueSeries removes the job itself once it
    // succeeds.
    scheduler()->schedule([this](float dt) { showInstantDealPopUp(dt); }, this, 1.0,
                          engine::Scheduler::REPEAT_FOREVER, 1.0, false, kPollKey);
}

void InstantDealPopup::showInstantDealPopUp(float) {
    queueSeries();
}

bool InstantDealPopup::queueSeries() {
    // A series under way keeps its place.
    if (_openInstantDeal) return false;
    // Testing the front deal is enough, because a deal enters loadedDeals, and so the group,
    // together with its texture.
    if (dealGroup.empty() || !dealGroup.front()->getTexture()) return false;
    ServerData* server = ServerData::getInstance();
    // machineSwitchDue is given this time, so a series queued here counts towards the wait before
    // a machine-switch one.
    server->lastInstantDealTime = time_t(engine::Clock::time());
    scheduler()->unschedule(kPollKey, this);
    server->instantDealIndex = 0;
    // Nothing is drawn here; the popup appears when showInstantDealIfAvailable runs.
    PopUps::getInstance()->addPopUpIndex(kPopupTag);
    return true;
}

void InstantDealPopup::showInstantDealOnMachineSwitch() {
    ServerData* server = ServerData::getInstance();
    InstantDealParams* params = server->instantDealParams.get();
    if (dealGroup.empty() || !params) return;
    const time_t now = time_t(engine::Clock::time());
    // Returning here leaves the parameters and the time as they were, so a later machine switch
    // can still bring the series.
    if (!instantdeal::machineSwitchDue(*params, server->lastInstantDealTime, now)) return;
    // The pick replaces dealGroup itself, so the index, the counts and the popup all work on the
    // shorter series from now on.
    dealGroup =
        instantdeal::pickForMachineSwitch(dealGroup, params->show_no_of_deals_on_machine_switch);
    if (!dealGroup.empty()) {
        _specialDealSoundPlayed = false;
        showInstantDealPopUp(0);
    }
    // Once a login: the next login's parameters allow it again.
    params->show_no_of_deals_on_machine_switch = 0;
    server->lastInstantDealTime = now;
}

bool InstantDealPopup::showSlidingModuleInstantDeal() const {
    return ServerData::getInstance()->instantDealIndex < int32_t(dealGroup.size());
}

// An index outside the series gives null, as it does for an empty dealGroup, so callers must test
// the result.
InstantDealVar* InstantDealPopup::currentDeal() const {
    const int32_t index = ServerData::getInstance()->instantDealIndex;
    if (index < 0 || size_t(index) >= dealGroup.size()) return nullptr;
    return dealGroup[size_t(index)];
}

uint64_t InstantDealPopup::currentDealCoins() {
    if (!s_instance) return 0;
    int64_t coins = s_instance->_boughtCoins;
    // -1 means no buy button has been pressed yet. A taken amount of 0 counts as taken and does
    // not fall back to the deal on screen.
    if (coins < 0) {
        InstantDealVar* deal = s_instance->currentDeal();
        coins = deal ? deal->coins : 0;
    }
    // A negative amount must not reach the cast: -1 would turn into 18446744073709551615 coins.
    return coins > 0 ? uint64_t(coins) : 0;
}

void InstantDealPopup::countShowing(InstantDealVar* deal) {
    // Raised before storeCounts, so the list it builds from these records already holds the new
    // number.
    ++deal->view_count;
    ServerData::getInstance()->instantDealViewAndBuy(deal->_id, true);
    storeCounts();
}

void InstantDealPopup::countPurchase(InstantDealVar* deal) {
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
    ++deal->buy_count;
    ServerData::getInstance()->instantDealViewAndBuy(deal->_id, false);
    storeCounts();
}

// Writes the list for the whole series over the old one, then sends the custom data on.
void InstantDealPopup::storeCounts() {
    userDataInfo::getInstance()->custom_data["instant_deal_inapp_list"] =
        engine::Value(instantdeal::countsList(dealGroup));
    ServerData::getInstance()->updateCustomDataOnServer();
}
