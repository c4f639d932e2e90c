/*
 * Sends the game's calls to its server and acts on the replies. Startup runs from
 * loadAppConfigJSONData through loadConfigReply, which fills the addresses and ids the other calls
 * use and then goes to the upgrade of an old install or to login. Most calls build a body and go
 * through sendGameRequest; the upgrade and receipt checks are encrypted and posted by callService.
 * A call that needs the network or a player id can be parked in a slot, and a one-second poll runs
 * it later. Replies reach the object through getInstance(), not through a kept pointer.
 */
#include "server/ServerData.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/JavaBridge.h"
#include "app/JavaNativeCalls.h"
#include "app/NDKManager.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "app/userDataInfo.h"
#include "engine/BoundedRecord.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/JsonConvert.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/MessageBox.h"
#include "engine/NumberConvert.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/StringFormat.h"
#include "engine/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "server/CustomDataText.h"
#include "server/ReplyAmount.h"
#include "store/IAPHandler.h"
#include "store/ZXKDeal.h"

// The country service's JSON endpoint; a build setting, and a host option.
#ifndef SLOTS_GEOLOCATION_URL
#define SLOTS_GEOLOCATION_URL "https://geolocation.invalid/json.gp"
#endif
const char* const kGeolocationUrl = SLOTS_GEOLOCATION_URL;

// The remote configuration's address; a build setting, and a host option.
#ifndef SLOTS_CONFIG_URL
#define SLOTS_CONFIG_URL "https://assets.slots.invalid/Assets/config.json"
#endif

namespace {

const char* const kFormContentType =
    "Content-Type: application/x-www-form-urlencoded; charset=utf-8";
// Made once: every call parked offline restarts its slot's poll under this key.
const std::string& slotKey(int slot) {
    // Each slot has its own key, so restarting one poll leaves the other running.
    static const std::string keys[2] = {"checkInternetAvail", "checkUserIdAvail"};
    return keys[slot];
}
// The error_code by which a reply says the session is no longer valid; pings and receipt replies
// test for it.
const int kInvalidSession = 706;
const double kLongestConfigRetryWait = 30.0;
const char* const kConfigRetryJob = "loadAppConfigJSONData";

ServerData* s_instance = nullptr;

std::string boolText(bool value) {
    return value ? "1" : "0";
}

engine::UserDefault* device() {
    return engine::UserDefault::getInstance();
}

// A member of a reply map, or the null value when it is absent.
const engine::Value& member(const engine::ValueMap& map, const char* key) {
    return engine::valueAt(map, key);
}

}  // namespace

ServerData* ServerData::getInstance() {
    if (!s_instance) s_instance = new ServerData();
    return s_instance;
}

void ServerData::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

ServerData::ServerData() : configUrl(SLOTS_CONFIG_URL), geolocationUrl(kGeolocationUrl) {
    initiateVariables();
}

ServerData::~ServerData() {
    ZXKDeal::destroyInstance();
    // Parked calls die with the client: their polls must not reach a freed object.
    if (engine::Director* director = engine::Director::peekInstance()) {
        // These jobs name this object as their target. A keyed job added elsewhere in the class
        // has to be unscheduled here too, or it fires after the object is gone.
        for (int slot = 0; slot < 2; ++slot)
            director->getScheduler()->unschedule(slotKey(slot), this);
        director->getScheduler()->unschedule(kConfigRetryJob, this);
        director->getScheduler()->unschedule(kLoginRetryJob, this);
        director->getScheduler()->unschedule(kServerRetryJob, this);
    }
}

void ServerData::record(const char* name, std::vector<std::string> args) {
    // A long session makes a call every spin and every ping: only the latest are kept.
    engine::appendBounded(_sentCalls, SentCall{name, std::move(args)}, 512);
}

// Static, so the numbering goes on when the instance is destroyed and made again.
uint64_t ServerData::s_nextOrder = 1;

// Each request gets its order number here, at the time of the call. In replaces and changes the
// caller names the player columns the request sets outright or alters, as updateData does with its
// column and collectBonus with "coins".
void ServerData::sendGameRequest(const std::string& path, engine::ValueMap body,
                                 ServiceCallback callback, bool withSessionToken, Resend resend,
                                 std::vector<std::string> replaces,
                                 std::vector<std::string> changes) {
    dispatch(HeldRequest{s_nextOrder++, path, std::move(body), std::move(callback),
                         withSessionToken, resend, std::move(replaces), std::move(changes)});
}

// Taken by reference: the record and the body copy what they keep, the custom data's long text
// included.
void ServerData::updateData(const std::string& column, const std::string& columnValue,
                            const std::string& data, const std::string& action) {
    // Recorded on each entry, so a call that is parked and run later appears twice in the record.
    record("updateData", {column, columnValue, data, action});
    // Offline changes are parked for a logged-in player. Before login an offline change passes on
    // to the id check, which drops it when there is no player yet.
    if (!isInternetAvailable() && isLoggedIn) {
        checkInternetAvailability([column, columnValue, data, action] {
            ServerData::getInstance()->updateData(column, columnValue, data, action);
        });
        return;
    }
    // Without a player there is nobody to update: the change is dropped.
    if (userDataInfo::getInstance()->getuser_id().empty()) return;
    engine::ValueMap body;
    body["action"] = action;
    body["column"] = column;
    body["data"] = data;
    body["column_value"] = columnValue;
    // The column ends up in one list or neither, not both: if replacedColumns finds nothing
    // replaced, a named column counts as changed. A multiplereplace call passes an empty column,
    // so nothing is added to changes for it.
    std::vector<std::string> replaces = replacedColumns(column, data, action);
    std::vector<std::string> changes;
    if (replaces.empty() && !column.empty()) changes.push_back(column);
    sendGameRequest("game_user/update_data", std::move(body), nullptr, true, resendOfUpdate(action),
                    std::move(replaces), std::move(changes));
}

void ServerData::updateCustomDataOnServer() {
    record("updateCustomDataOnServer", {});
    // Parked without the map: it is read when the network is back, as it is then.
    if (!isInternetAvailable() && isLoggedIn) {
        checkInternetAvailability([] { ServerData::getInstance()->updateCustomDataOnServer(); });
        return;
    }
    // The whole map travels as one text under singlereplace, so callers edit custom_data first and
    // then call this.
    updateData("custom_data", CustomDataText::shared().of(userDataInfo::getInstance()->custom_data),
               "", "singlereplace");
}

void ServerData::updateOriginalSource(std::string column, std::string value) {
    record("updateOriginalSource", {column, value});
    // updateData drops a change made without a player id, so the wait for the id happens here,
    // before anything is marked as stored.
    if (userDataInfo::getInstance()->getuser_id().empty()) {
        checkUserIdAvailability(
            [column, value] { ServerData::getInstance()->updateOriginalSource(column, value); });
        return;
    }
    // Inside this method the name now means the player's stored record and hides the record()
    // method.
    QMUserDefault* record = QMUserDefault::getInstance();
    auto unset = [record](const char* key) {
        std::string stored = record->getStringForKey(key, "");
        return stored.empty() || stored == "N/A";
    };
    // The current source is sent each time, the original one just once. With "ads" first and
    // "mail" later, media_source goes from ads to mail while original_media_source stays ads,
    // because the stored copy is no longer empty or "N/A".
    if (column == "media_source") {
        updateData("media_source", value, "", "singlereplace");
        if (unset("original_media_source")) {
            updateData("original_media_source", value, "", "singlereplace");
            record->setStringForKey("original_media_source", value);
        }
    } else if (column == "media_source_attribution") {
        // The first attribution fills both columns. A later one replaces the current column only
        // when it parses to a map whose conversion_data and attribution_data both hold text, so a
        // partial report does not overwrite what is there.
        if (unset("original_media_source_attribution")) {
            updateData("original_media_source_attribution", value, "", "singlereplace");
            record->setStringForKey("original_media_source_attribution", value);
            updateData("media_source_attribution", value, "", "singlereplace");
            return;
        }
        engine::Value parsed = GameManager::convertStringToValue(value.c_str());
        if (!parsed.isMap()) return;
        const engine::ValueMap& fields = parsed.asValueMap();
        auto text = [&fields](const char* key) { return engine::valueAt(fields, key).asString(); };
        if (!text("conversion_data").empty() && !text("attribution_data").empty())
            updateData("media_source_attribution", value, "", "singlereplace");
    }
}

void ServerData::updateActiveMultipleReplaceOnServer(engine::ValueMap map) {
    // Column and value stay empty: the map, as text in data, names the columns itself.
    updateData("", "", GameManager::convertValueToString(engine::Value(std::move(map))),
               "multiplereplace");
}

void ServerData::updateActiveGameMachineOnServer(std::string game, std::string machine) {
    engine::ValueMap map;
    // Both fields go in one request, so the server gets game and machine together.
    map["active_game"] = game;
    map["active_machine"] = machine;
    updateActiveMultipleReplaceOnServer(std::move(map));
}

// One-way and never parked: made offline, it is lost.
void ServerData::updatefavouriteMachinesOnServer(std::string machine_id, std::string action) {
    record("updatefavouriteMachinesOnServer", {machine_id, action});
    engine::ValueMap body;
    body["machine_id"] = machine_id;
    body["action"] = action;
    sendGameRequest("game/user/machines/favourite", std::move(body), nullptr);
}

// The callback runs on failure as well, with a null reply when the exchange failed. Callers
// therefore test reply.isMap() before they read a member.
void ServerData::callService(std::string url, std::string body, ServiceCallback callback) {
    post(url, std::move(body), [callback](engine::network::HttpResponse* response) {
        engine::Value reply;
        if (response && response->isSucceed())
            reply = YQUtils::convertStringToValue(replyText(response).c_str());
        if (callback) callback(reply, response);
    });
}

void ServerData::post(const std::string& url, std::string body, ResponseCallback callback) {
    auto* request = new engine::network::HttpRequest();
    request->setRequestType(engine::network::HttpRequest::Type::POST);
    request->setUrl(url);
    // The wire body is the text up to its first NUL byte.
    body.resize(std::strlen(body.c_str()));
    request->setRequestData(body.data(), body.size());
    request->setHeaders({kFormContentType});
    request->setResponseCallback(
        [callback](engine::network::HttpClient*, engine::network::HttpResponse* response) {
            if (callback) callback(response);
        });
    engine::network::HttpClient::getInstance()->sendImmediate(request);
    // Gives up the creator's reference; request must not be used past this point.
    request->release();
}

std::string ServerData::replyText(engine::network::HttpResponse* response) {
    if (!response || !response->getResponseData()) return std::string();
    const std::vector<char>* data = response->getResponseData();
    std::string text(data->begin(), data->end());
    // Cut at the first NUL, like the body in post: the bytes "ab", NUL, "cd" become "ab".
    text.resize(std::strlen(text.c_str()));
    return text;
}

void ServerData::checkInternetAvailability(std::function<void()> action) {
    record("checkInternetAvailability", {});
    // Online the action runs at once, inside this call; offline it is parked. Callers that park
    // themselves pass a closure that repeats the whole call, so their checks are made again when
    // it runs.
    if (isInternetAvailable()) {
        if (action) action();
        return;
    }
    park(kNetworkSlot, std::move(action));
}

void ServerData::checkUserIdAvailability(std::function<void()> action) {
    if (slotReady(kUserIdSlot)) {
        if (action) action();
        return;
    }
    park(kUserIdSlot, std::move(action));
}

// The condition a slot waits for. checkUserIdAvailability tests it before parking and pollSlot on
// each tick, so both go by the same rule.
bool ServerData::slotReady(Slot slot) const {
    if (slot == kNetworkSlot) return isInternetAvailable();
    return !userDataInfo::getInstance()->getuser_id().empty();
}

// Every park restarts the once-a-second poll, so the first check comes a second after
// the latest call parked.
void ServerData::park(Slot slot, std::function<void()> action) {
    // An empty action is not queued and leaves the poll as it is.
    if (!action) return;
    // One poll serves everything in its slot: calls parked at 0.0 s and 0.6 s both get their first
    // check at 1.6 s.
    _parked[slot].push_back(std::move(action));
    // Scheduling under the slot's key replaces the poll under way, counting from now.
    engine::Director::getInstance()->getScheduler()->schedule(
        [this, slot](float) { pollSlot(slot); }, this, 1.0, false, slotKey(slot));
}

// Runs what waited, in the order it was parked; a call that finds its condition gone
// again parks itself anew behind the others.
void ServerData::pollSlot(Slot slot) {
    if (!slotReady(slot)) return;
    // Stopped before the actions run. One of them may park again and start a new poll under the
    // same key, and stopping afterwards would cancel that one and strand its call.
    engine::Director::getInstance()->getScheduler()->unschedule(slotKey(slot), this);
    std::vector<std::function<void()>> waiting;
    // The queue is emptied into a local list first, because an action that parks again appends to
    // _parked while this loop runs.
    waiting.swap(_parked[slot]);
    for (std::function<void()>& action : waiting) action();
}

bool ServerData::isInternetAvailable() const {
    return JavaNativeCalls::currentNetworkStatus();
}

// Every ping counts as unanswered until a reply map comes; offline pings count too, so
// the watchdog's thresholds see them.
void ServerData::pingServer() {
    record("pingServer", {});
    ++unansweredPingCount;
    if (!isInternetAvailable()) return;
    sendGameRequest("game_user/ping", engine::ValueMap(),
                    [](const engine::Value& reply, engine::network::HttpResponse* response) {
                        ServerData::getInstance()->pingResp(reply, response);
                    });
}

void ServerData::pingResp(const engine::Value& reply, engine::network::HttpResponse* response) {
    if (response && !response->isSucceed()) {
        GameManager::getInstance()->checkForLastPingResp();
        return;
    }
    if (!reply.isMap()) return;
    // Any map counts as an answer, a refusal included, because it shows that the server is
    // reachable.
    unansweredPingCount = 0;
    const engine::ValueMap& map = reply.asValueMap();
    auto read = [&map](const char* key) { return member(map, key); };
    if (read("result").asInt() == 1) {
        // verifyReceipt reads this flag: when set, a first attempt credits the purchase before the
        // server has answered.
        userDataInfo::getInstance()->is_inapp_verified = read("is_inapp_verified").asBool();
    } else if (read("error_code").asInt() == kInvalidSession) {
        GameManager::getInstance()->handleInvalidSession();
    }
}

void ServerData::loadAppConfigJSONData() {
    record("loadAppConfigJSONData", {});
    if (!isInternetAvailable()) {
        PopUps::getInstance()->showInternetLostPopUp();
        engine::MessageBox::show("Cannot contact the server. Please try again later.", "Sorry!");
        // One parked call does both steps: it starts the load again and then closes the
        // lost-connection popup.
        checkInternetAvailability([] {
            ServerData::getInstance()->loadAppConfigJSONData();
            PopUps::getInstance()->deactivateInternetPopup();
        });
        return;
    }
    log_printf("CONFIG_URL -- Request ");
    auto* request = new engine::network::HttpRequest();
    request->setRequestType(engine::network::HttpRequest::Type::GET);
    request->setUrl(configUrl);
    request->setResponseCallback(
        [](engine::network::HttpClient*, engine::network::HttpResponse* response) {
            ServerData::getInstance()->loadConfigReply(response);
        });
    engine::network::HttpClient::getInstance()->sendImmediate(request);
    request->release();
}

void ServerData::loadConfigReply(engine::network::HttpResponse* response) {
    engine::Value config;
    if (response && response->isSucceed())
        config = YQUtils::convertStringToValue(replyText(response).c_str());
    if (!config.isMap()) {
        // Failed, or not a configuration at all: try again after a wait that grows, so a
        // broken server is not asked back to back.
        double wait = configRetryWait;
        // From 1 second the waits run 1, 2, 4, 8, 16 and then 30, as doubling 16 would pass the
        // limit. The next good configuration sets it back to 1.
        configRetryWait = std::min(configRetryWait * 2, kLongestConfigRetryWait);
        // One run after the wait, under a fixed key. The job waits for the network through
        // checkInternetAvailability, so a retry that falls due offline is parked without raising
        // the popup and message box of loadAppConfigJSONData.
        engine::Director::getInstance()->getScheduler()->schedule(
            [](float) {
                ServerData::getInstance()->checkInternetAvailability(
                    [] { ServerData::getInstance()->loadAppConfigJSONData(); });
            },
            this, 0, 0, wait, false, kConfigRetryJob);
        return;
    }
    configRetryWait = 1.0;
    const engine::ValueMap& keys = config.asValueMap();
    auto read = [&keys](const char* key) { return member(keys, key); };
    appNameId = read("APP_NAME_ID").asString();
    appIdText = read("APPID").asString();
    serverBaseUrl = read("SERVER_BASE_URL").asString();
    assetUrl = read("ASSET_URL").asString();
    appleAppId = read("APPLE_APP_ID").asString();
    fbAppPageId = read("FB_APP_PAGE_ID").asString();
    machineTuningMode = read("MACHINE_TUNING").asInt();
    productionMode = read("PRODUCTION_MODE").asInt();
    appIdNumber = read("APPID").asInt();
    // Has to follow the reading of ASSET_URL above, since it appends to assetUrl; each load reads
    // the address afresh, so the suffix is added once.
    doAssetURLVersioning();
    std::vector<std::string> parts =
        GameManager::splitOfString(read("SERVER_UNDER_MAINTENANCE_DATA").asString(), ':');
    // "1:3600" gives maintenance 1 and duration 3600. Text with fewer than two parts leaves both
    // values as they were.
    if (parts.size() >= 2) {
        setmaintenance(engine::Value(parts[0]).asInt());
        setmaintenance_duration(uint64_t(int64_t(engine::Value(parts[1]).asInt())));
    }
    // Startup ends here during maintenance: neither the upgrade nor the login is begun. A duration
    // of 0 counts as no maintenance.
    if (getmaintenance() >= 1 && getmaintenance_duration() != 0) {
        PopUps::getInstance()->setServerMaintenancePopUp(NDKManager::getInstance());
        return;
    }
    // A stored user_created of two or more characters marks an install that has not been uploaded
    // yet; migrateOlduserOnNewTool goes on to the login itself.
    if (engine::UserDefault::getInstance()->getStringForKey("user_created").size() >= 2) {
        checkInternetAvailability([] { ServerData::getInstance()->migrateOlduserOnNewTool(); });
    } else {
        checkInternetAvailability([] { ServerData::getInstance()->login(false, true); });
    }
}

void ServerData::doAssetURLVersioning() {
    assetUrl += "GameResources/";
}

bool ServerData::replace(std::string& text, const std::string& from, const std::string& to) {
    // An empty search text would be found at every position and the loop would not end. The result
    // tells whether a search was made, not whether anything was replaced.
    if (from.empty()) return false;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        // Goes past the inserted text, so that replacing "a" with "aa" in "aba" gives "aabaa"
        // instead of finding its own output again.
        at += to.size();
    }
    return true;
}

std::string ServerData::getNotificationJsonURL() const {
    std::string url = configUrl;
    size_t at = url.find("config.json");
    // 11 is the length of "config.json". Just the name changes, so the notification file is looked
    // for in the configuration's own folder; an address without that name comes back as it is.
    if (at != std::string::npos) url.replace(at, 11, "notification_message.json");
    return url;
}

namespace {

const int kOfferVerifyCode = 5001;
const char* const kPiggyDealCode = "5";
const char* const kDealNoDealCode = "13";
// A tuning level from 1 to 999 is raised to this; 0 is left alone.
const int kLeastTuningLevel = 1000;
const int kFridayEvening = 18;
// The buy page that replaces 4 on each weekday, Sunday first.
const int kBuyPageByWeekday[7] = {4, 4, 3, 3, 3, 3, 4};

// Amounts go out as signed decimal text whatever the width of long.
std::string amountText(int64_t amount) {
    return engine::StringFormat::format("%lld", static_cast<long long>(amount));
}

// A record integer cannot hold more than 32 bits: a larger amount is held at the top.
int clampedToInt(uint64_t value) {
    const uint64_t top = uint64_t(std::numeric_limits<int>::max());
    return int(std::min(value, top));
}

// The tag of the screen a piggy request leaves: a machine with its top bar, the lobby, or 0.
int piggyScreenTag(engine::Scene* scene) {
    if (!scene) return 0;
    engine::Node* machine = scene->getChildByTag(MACHINE_LAYER_TAG);
    // A machine screen without its top bar has no piggy item to switch, so the lobby is tried
    // next.
    if (machine && machine->getChildByTag(TOP_BAR_TAG)) return MACHINE_LAYER_TAG;
    return scene->getChildByTag(LOBBY_LAYER_TAG) ? LOBBY_LAYER_TAG : 0;
}

TopBarLayer* machineTopBar(engine::Node* machine) {
    return machine ? dynamic_cast<TopBarLayer*>(machine->getChildByTag(TOP_BAR_TAG)) : nullptr;
}

// The lobby's piggy item: the bottom bar's, else the top bar's; null when it has neither.
engine::MenuItem* lobbyPiggyItem(Lobby* lobby) {
    if (lobby->piggyItem) return lobby->piggyItem;
    return lobby->topBar ? lobby->topBar->piggyButton : nullptr;
}

void setPiggyEnabled(int screenTag, bool enabled) {
    // The screen is looked up anew on each call. If the player has left it since the request, no
    // layer has the tag and nothing happens.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* layer = scene && screenTag ? scene->getChildByTag(screenTag) : nullptr;
    if (!layer) return;
    if (screenTag == MACHINE_LAYER_TAG) {
        if (TopBarLayer* topBar = machineTopBar(layer))
            topBar->piggyPlaySequence(enabled ? "piggy_enable" : "piggy_disable");
        return;
    }
    auto* lobby = dynamic_cast<Lobby*>(layer);
    engine::MenuItem* item = lobby ? lobbyPiggyItem(lobby) : nullptr;
    if (!item) return;
    item->setEnabled(enabled);
    // Just the bottom bar's own item has this sequence; an item found in the top bar is enabled
    // and nothing more.
    if (enabled && item == lobby->piggyItem) lobby->updatePiggySequence("piggy_enable");
}

}  // namespace

void ServerData::collectBonus(std::string bonus_type, int64_t coins) {
    record("collectBonus", {bonus_type, std::to_string(coins)});
    GameManager* manager = GameManager::getInstance();
    const uint64_t chips = manager->getChips();
    // Adding could overflow, so the coins are taken off the cap instead, and the first test keeps
    // that from wrapping below 0. With a cap of 1000 and 900 chips, 99 coins pass (900 is below
    // 901) and 100 are refused (900 equals 900). Amounts of 0 or less are not tested.
    const bool overCap = coins > 0 && (uint64_t(coins) >= GameManager::kChipsCap ||
                                       chips >= GameManager::kChipsCap - uint64_t(coins));
    if (overCap) {
        manager->refuseChips();
        return;
    }
    if (!isInternetAvailable()) {
        // The whole call is repeated, so the cap is tested again against the chips held when the
        // network is back.
        checkInternetAvailability(
            [bonus_type, coins] { ServerData::getInstance()->collectBonus(bonus_type, coins); });
        return;
    }
    engine::ValueMap body;
    body["bonus_type"] = bonus_type;
    body["coins"] = amountText(coins);
    // The server adds the coins: sent twice they would be credited twice.
    sendGameRequest("game_user/bonus/collect", std::move(body), nullptr, true,
                    Resend::IfNeverReceived, {}, {"coins"});
}

void ServerData::updateChallengesStr(std::string daily_challenges_string, bool isToUpdate) {
    record("updateChallengesStr", {daily_challenges_string, boolText(isToUpdate)});
    engine::ValueMap body;
    body["daily_challenges_string"] = daily_challenges_string;
    body["is_to_update"] = isToUpdate ? "True" : "False";
    sendGameRequest("game_user/daily_challenge", std::move(body), nullptr);
}

void ServerData::callDealNoDealService(std::string action, int64_t coins) {
    record("callDealNoDealService", {action, std::to_string(coins)});
    engine::ValueMap body;
    body["app_id"] = appIdText;
    body["action"] = action;
    body["coins"] = amountText(coins);
    sendGameRequest("game/user/deal_no_deal/index", std::move(body), nullptr, true, Resend::Never,
                    {}, {"coins"});
}

void ServerData::callDealNoDealPaidChipsService(int64_t chips) {
    record("callDealNoDealPaidChipsService", {std::to_string(chips)});
    engine::ValueMap body;
    body["chips"] = amountText(chips);
    body["is_deal"] = kDealNoDealCode;
    // The body calls the amount chips, but the column named as changed is coins.
    sendGameRequest("update/inapp_chips", std::move(body), nullptr, true, Resend::Never, {},
                    {"coins"});
}

void ServerData::updateDataPiggyInitOnServer() {
    record("updateDataPiggyInitOnServer", {});
    // Only the tag is kept: the screen may be gone by the time the reply comes.
    const int screenTag = piggyScreenTag(engine::Director::getInstance()->getRunningScene());
    // Off before the request goes out; the last step of the reply handler turns it on, once a
    // usable bank has arrived.
    setPiggyEnabled(screenTag, false);
    engine::ValueMap body;
    body["app_id"] = appIdText;
    body["is_deal"] = kPiggyDealCode;
    sendGameRequest("game/user/piggy_bank/init", std::move(body),
                    [screenTag](const engine::Value& reply, engine::network::HttpResponse*) {
                        if (!reply.isMap() || member(reply.asValueMap(), "result").asInt() != 1)
                            return;
                        engine::Value piggy = member(reply.asValueMap(), "piggy_bank");
                        if (!piggy.isMap() || piggy.asValueMap().empty()) return;
                        const engine::ValueMap& bank = piggy.asValueMap();
                        // Both figures are read before anything is stored, so a reply with coins
                        // "500" and max_coins "12abc" changes neither the id nor the amounts.
                        std::optional<int64_t> coins = ReplyAmount::count(member(bank, "coins"));
                        std::optional<int64_t> most = ReplyAmount::count(member(bank, "max_coins"));
                        // A bank that is not counted in coins fills nothing.
                        if (!coins || !most) {
                            log_printf("piggy_bank refused: %s", piggy.getDescription().c_str());
                            return;
                        }
                        userDataInfo* info = userDataInfo::getInstance();
                        info->setpiggy_bank_id(member(bank, "product_id").asString());
                        info->setpiggy_bank_coins(amountText(*coins));
                        info->setpiggy_bank_max_coins(amountText(*most));
                        setPiggyEnabled(screenTag, true);
                    });
}

void ServerData::hitServerWithCodeAndCallBack(OfferCallback callback, std::string offer_id,
                                              int code) {
    record("hitServerWithCodeAndCallBack", {offer_id, std::to_string(code)});
    if (!isInternetAvailable()) {
        checkInternetAvailability([callback, offer_id, code] {
            ServerData::getInstance()->hitServerWithCodeAndCallBack(callback, offer_id, code);
        });
        return;
    }
    engine::ValueMap body;
    body["app_id"] = appIdText;
    body["offer_id"] = offer_id;
    lastOfferId = offer_id;
    // 5001 asks the server to verify the offer; any other code collects it.
    const char* path =
        code == kOfferVerifyCode ? "game/user/offer/verify" : "game/user/offer/collect";
    sendGameRequest(path, std::move(body),
                    [callback](const engine::Value& reply, engine::network::HttpResponse*) {
                        if (callback) callback(reply);
                    });
}

void ServerData::setNewBuyPageStrategy() {
    record("setNewBuyPageStrategy", {});
    // A page of 4 is replaced by the day's page. A Wednesday (weekday 3) gives 3, a Friday (5)
    // gives 3 until 17:59 and 4 from 18:00, and a Saturday stays at 4. The result is stored over
    // the 4, so once a day has given 3 this step is passed over on the next call.
    if (getserver_buy_page() == 4) {
        const engine::LocalTime now = engine::Clock::localTime();
        int page = kBuyPageByWeekday[now.weekday];
        if (now.weekday == 5 && now.hour >= kFridayEvening) page = 4;
        setserver_buy_page(page);
    }
    const bool isBuyer = QMUserDefault::getInstance()->getBoolForKey(RecordKey::is_buyer);
    // Runs after the step above and sees its result: for a player who has not bought, with the
    // new-user offer on, a Wednesday's 4 has become 3 and now becomes 2. A page still at 4 is
    // kept.
    if (getbuy_page_offer_new_user() != 0 && !isBuyer && getserver_buy_page() <= 3)
        setserver_buy_page(2);
}

void ServerData::setLoyalUserStrategyAndFirstTimeuser() {
    record("setLoyalUserStrategyAndFirstTimeuser", {});
    QMUserDefault* player = QMUserDefault::getInstance();
    engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
    const int64_t period = getserver_machine_tunning_loyal_user();
    const double sessions = player->getDoubleForKey(RecordKey::session_count);
    // The period test comes first because it also keeps the remainder from a zero divisor. With a
    // period of 5, sessions 5 and 10 are loyal ones and 12 is not; 0 sessions count as well, since
    // 0 % 5 is 0.
    const bool loyal = period >= 1 && !player->getBoolForKey(RecordKey::is_buyer) &&
                       engine::NumberConvert::truncate<int64_t>(sessions) % period == 0;
    uint64_t level = getserver_machine_tunning_level();
    if (!loyal) {
        // Assigned once: the flag in custom_data ends later calls here, so a level that changes
        // afterwards does not move the limit.
        if (member(custom, CustomDataKey::easy_mode_assigned).asBool()) return;
        custom[CustomDataKey::easy_mode_assigned] = "1";
        if (level >= 1 && level < uint64_t(kLeastTuningLevel)) level = kLeastTuningLevel;
        setserver_machine_tunning_level(level);
        // The same level is kept in three places: the server setting, the player record clamped to
        // 32 bits, and custom_data as full text. The map changes in memory here; sending it is
        // left to updateCustomDataOnServer.
        player->setIntegerForKey(RecordKey::minimum_easy_mode_bet_limit, clampedToInt(level));
        custom[CustomDataKey::minimum_easy_mode_bet_limit] = std::to_string(level);
        return;
    }
    // A level of 0 gives no easy mode, and a bet already set above 0 is kept. Past this line, 400
    // becomes 1000 and 1500 stays.
    if (level == 0 || member(custom, CustomDataKey::easyModeBet).asDouble() > 0) return;
    if (level < uint64_t(kLeastTuningLevel)) level = kLeastTuningLevel;
    setserver_machine_tunning_level(level);
    player->setIntegerForKey(RecordKey::easyModeBet, clampedToInt(level));
    custom[CustomDataKey::easyModeBet] = std::to_string(level);
}

bool ServerData::doShowSpecialOfferPop(bool random) {
    const bool belowFrequency = specialOfferShownCount < getserver_salepopup_frequency();
    // The plain question changes nothing; just the random path below counts an offer as shown.
    if (!random)
        return QMUserDefault::getInstance()->getIntegerForKey(RecordKey::level) >= 2 &&
               belowFrequency;
    // One remainder in four grants the offer. The number is drawn before the other conditions are
    // looked at, so each random call uses up one draw.
    const bool granted = engine::Random::next31() % 4 == 2;
    if (!granted || !belowFrequency || specialOfferShownFlag) return false;
    specialOfferShownFlag = true;
    ++specialOfferShownCount;
    return true;
}

void ServerData::instantDealViewAndBuy(int instantDealId, bool isView) {
    record("instantDealViewAndBuy", {std::to_string(instantDealId), boolText(isView)});
    engine::ValueMap body;
    body["instant_deal_id"] = instantDealId;
    body["field"] = isView ? "view_count" : "buy_count";
    sendGameRequest("game_user/instant_deal", std::move(body), nullptr);
}

void ServerData::updateDealActive(int64_t dealActiveSeconds, std::string dealProductId,
                                  int64_t dealRewardChips, int requestType) {
    record("updateDealActive", {std::to_string(dealActiveSeconds), dealProductId,
                                std::to_string(dealRewardChips), std::to_string(requestType)});
    if (!isInternetAvailable()) {
        checkInternetAvailability([dealActiveSeconds, dealProductId, dealRewardChips] {
            ServerData::getInstance()->updateDealActive(dealActiveSeconds, dealProductId,
                                                        dealRewardChips, 1);
        });
        return;
    }
    engine::ValueMap body;
    body["request_type"] = std::to_string(requestType);
    body["deal_active_seconds"] = amountText(dealActiveSeconds);
    body["deal_product_id"] = dealProductId;
    body["deal_reward_chips"] = amountText(dealRewardChips);
    sendGameRequest("game_user/deal", std::move(body), nullptr, true, Resend::Always);
}

void ServerData::updatePromotionalAdsViewOrVisitCount(int promotionalAdId, bool isView) {
    record("updatePromotionalAdsViewOrVisitCount",
           {std::to_string(promotionalAdId), boolText(isView)});
    engine::ValueMap body;
    body["promotional_ad_id"] = promotionalAdId;
    body["field"] = isView ? "view_count" : "visit_count";
    sendGameRequest("game/user/promotional-ad", std::move(body), nullptr);
}

// Offline-install upgrade.

namespace {

// "bonusX" of the old install counted the day being collected; the server counts days done,
// except past the old cap of 24, which the old install kept as it was.
int32_t consecutiveDaysOf(int32_t bonusX) {
    // Day 1 becomes 0, 5 becomes 4 and 24 becomes 23, while 25 stays 25; values below 1 give 0.
    if (bonusX < 1) return 0;
    return bonusX <= 24 ? bonusX - 1 : bonusX;
}

}  // namespace

engine::ValueMap ServerData::offlineInstallBody(const ServerData& server, bool facebookLogin) {
    namespace old = DeviceKey::OfflineInstall;
    engine::UserDefault* store = device();
    // Read once, so the remaining times below are all measured from the same moment.
    const int64_t now = engine::Clock::time();
    auto text = [store](const char* key, const char* fallback = "") {
        return engine::Value(store->getStringForKey(key, fallback));
    };
    auto integer = [store](const char* key) { return engine::Value(store->getIntegerForKey(key)); };
    auto number = [store](const char* key) { return engine::Value(store->getDoubleForKey(key)); };
    auto flag = [store](const char* key) { return engine::Value(store->getBoolForKey(key)); };
    auto since = [store, now](const char* key) {
        // Seconds passed since a stored time. A bonus collected 600 seconds ago leaves 3600 - 600
        // = 3000 for the hourly one; after 5000 seconds the figure is -1400, sent as it is.
        return now - engine::NumberConvert::textToInt64(store->getStringForKey(key).c_str());
    };

    engine::ValueMap custom;
    custom["music"] = engine::Value(store->getBoolForKey(old::music, true));
    custom["sound"] = engine::Value(store->getBoolForKey(old::sound, true));
    custom["thisLevelBet"] = text(old::thisLevelBet);
    // These keys serve twice: as the name in the device store and as the name in custom_data.
    for (const char* key :
         {old::levelBar, old::grand_wheel_spin_count, old::grand_wheel_spin_to_make,
          old::grand_wheel_bet_amount, old::minimum_easy_mode_bet_limit, old::easyModeBet,
          old::easyModeBet_300, old::easyModeWinChips_300, old::real_money_adv_click_count,
          old::close_rating_bribe, old::app_rate_stars, old::close_rating_app})
        custom[key] = integer(key);
    custom["easy_mode_assigned"] = flag(old::easy_mode_assigned);
    auto* app = GameApplication::running();
    custom["lastPlayMachineId"] = engine::Value(app ? app->currentMachineCode : 0);

    engine::ValueMap body;
    body["app_id"] = server.appIdText;
    body["app_name"] = server.appNameId;
    body["security_token"] = clientToken();
    body["device_type"] = "2";
    body["logged_as"] = facebookLogin ? "facebook" : "guest";
    body["development"] = engine::Value(server.productionMode);
    body["facebook_id"] = text(DeviceKey::userFacebookId);
    body["name"] = text(DeviceKey::userName);
    body["gender"] = text(DeviceKey::userGender);
    body["email_id"] = text(DeviceKey::userEmail);
    body["old_user_id"] = text(DeviceKey::unique_id);
    body["device_id"] = text(DeviceKey::unique_id);
    body["app_version"] = text(DeviceKey::app_version);
    body["device_name"] = text(DeviceKey::device_name);
    body["device_token"] = text(DeviceKey::deviceToken);
    body["device_model"] = text(DeviceKey::device_model);
    body["device_version"] = text(DeviceKey::device_version);
    body["user_id"] = text(DeviceKey::user_id);
    body["total_bet_amount"] = text(old::lifetime_bet);
    body["last_bet_placed"] = text(old::lastBetPlaced);
    body["last_played_theme"] = text(old::last_played_theme);
    body["max_bet_placed"] = text(old::maxBetPlaced);
    body["maximum_coins_reached"] = text(old::maximumcoinsreached);
    body["maximum_win_machine"] = text(old::maximumwinmachine);
    body["maximum_win"] = text(old::maximumwin);
    // A missing balance is uploaded as 5000 coins, not as an empty text.
    body["coins"] = text(old::chips, "5000");
    body["bonus_coins"] = text(old::arear_coins, "0");
    body["media_source"] = text(old::media_source);
    body["hourly_bonus_remaining_seconds"] = engine::Value(double(3600 - since(old::bonus_hour)));
    body["daily_bonus_remaining_seconds"] = std::to_string(86400 - since(old::bonus_day));
    body["daily_bell_bonus_remaining_seconds"] =
        engine::Value(double(86400 - since(old::buyer_compensate_hour)));
    body["seconds_since_user_created"] = engine::StringFormat::format(
        "%llu", static_cast<unsigned long long>(since(DeviceKey::user_created)));
    body["daily_challenges_remaining_seconds"] =
        engine::Value(double(86400 - since(old::d_c_start_time)));
    body["deal_remaining_seconds"] = engine::Value(double(3600 - since(old::deal_start_time)));
    body["consecutive_days_count"] =
        engine::Value(consecutiveDaysOf(store->getIntegerForKey(old::bonusX)));
    body["buyer_jackpot_wheel_first_purchase"] =
        boolText(store->getBoolForKey(old::BuyerCompensateWheel));
    body["session_count"] = number(DeviceKey::session_count);
    body["total_games_played"] = number(DeviceKey::totalplayed);
    body["dollar_spent"] = number(DeviceKey::dollars_spent);
    body["total_games_win"] = integer(old::no_of_wins);
    body["total_games_loose"] = integer(old::no_of_loose);
    body["is_buyer"] = boolText(store->getBoolForKey(DeviceKey::is_buyer));
    body["level"] = integer(old::level);
    body["vip_points"] = integer(old::vip);
    body["machine_tuning"] = integer(old::machine_tunning);
    body["transaction_count"] = integer(old::iap_count);
    body["reward_videos_see_count"] = integer(old::reward_videos_see_count);
    body["win_tournament"] = integer(old::wintournamentCount);
    body["system_error"] = integer(old::system_garbage_error);
    // The inner map becomes text before it goes into the body, so custom_data arrives as a string
    // that holds a document of its own.
    body["custom_data"] = GameManager::convertValueToString(engine::Value(std::move(custom)));
    return body;
}

void ServerData::migrateOlduserOnNewTool() {
    record("migrateOlduserOnNewTool", {});
    isFacebookLogin = JavaNativeCalls::isUserFacebookLogin();
    if (!isFacebookLogin) SendMessageWithParams("migrateFacebookLogout", engine::Value());
    std::string json = GameManager::convertValueToString(
        engine::Value(offlineInstallBody(*this, isFacebookLogin)));
    // The body leaves as encrypted text, and callService hands the parsed reply to the callback
    // whether the upload worked or not.
    callService(serverBaseUrl + "app/offline/upgrade", JavaNativeCalls::EncryptJson(json),
                [](const engine::Value& reply, engine::network::HttpResponse*) {
                    const bool uploaded =
                        reply.isMap() && member(reply.asValueMap(), "result").asInt() == 1;
                    // The marker goes first, so an interruption now cannot upload the player
                    // twice. A failed upload keeps it for the next start and plays on with a
                    // plain login rather than leaving the lobby without a session.
                    if (uploaded) device()->deleteValueForKey(DeviceKey::user_created);
                    ServerData::getInstance()->checkInternetAvailability(
                        [] { ServerData::getInstance()->login(false, true); });
                });
}

// Receipt verification.

#ifndef SLOTS_EMERGENCY_RECEIPT_HOST
#define SLOTS_EMERGENCY_RECEIPT_HOST "https://inapp.slots.invalid/"
#endif

std::string ServerData::defaultEmergencyReceiptHost() {
    return SLOTS_EMERGENCY_RECEIPT_HOST;
}

std::string ServerData::emergencyReceiptUrlOn(const std::string& host) {
    // The path is joined without a slash, so host has to end in one, as the default does.
    return host + "inappservice/index.php/v2/slots/emergency_inapp/verify_receipt";
}

void ServerData::updateInAppOnServer(std::string signature, std::string productId,
                                     std::string productPrice, std::string chips, int isDeal,
                                     std::string transactionId, std::string receiptData,
                                     int64_t vipPoints, int retryFlag, int attempt) {
    // The receipt and its signature stay out of the record of calls.
    record("updateInAppOnServer",
           {productId, productPrice, chips, std::to_string(isDeal), transactionId,
            std::to_string(vipPoints), std::to_string(retryFlag), std::to_string(attempt)});
    // Everything that describes the purchase itself, all as text. The same map is passed on from
    // attempt to attempt and to the IAP handler.
    engine::ValueMap purchase;
    purchase["signature"] = signature;
    purchase["product_id"] = productId;
    purchase["product_price"] = productPrice;
    purchase["chips"] = chips;
    purchase["vip_points"] =
        engine::StringFormat::format("%lld", static_cast<long long>(vipPoints));
    purchase["is_deal"] = std::to_string(isDeal);
    purchase["transaction_id"] = transactionId;
    purchase["receipt_data"] = receiptData;
    purchase["retry_flag"] = std::to_string(retryFlag);
    // One flag shared by all attempts of this purchase, parked ones included: each copy of the
    // pointer sees a credit made by another.
    verifyReceipt(std::move(purchase), attempt, std::make_shared<bool>(false));
}

void ServerData::verifyReceipt(engine::ValueMap purchase, int attempt, CreditState credited) {
    log_printf("transId   %s", member(purchase, "transaction_id").asString().c_str());
    // Captured by value, so a parked check keeps its purchase; the shared flag still points to the
    // same credit.
    auto again = [purchase, attempt, credited] {
        ServerData::getInstance()->verifyReceipt(purchase, attempt, credited);
    };
    if (!isInternetAvailable()) {
        checkInternetAvailability(again);
        return;
    }
    // The store has charged the player already: the receipt waits for the player's id.
    if (userDataInfo::getInstance()->getuser_id().empty()) {
        checkUserIdAvailability(again);
        return;
    }
    // Read after both waits, so it is the flag of the moment of sending.
    const bool trusted = userDataInfo::getInstance()->is_inapp_verified;
    // Player, session and app fields go into a copy. purchase stays without them, and a later
    // attempt fills in the values of its own time.
    engine::ValueMap body = purchase;
    body["user_id"] = userDataInfo::getInstance()->getuser_id();
    body["session_token"] = sessionToken;
    body["device_type"] = "2";
    body["app_id"] = appIdText;
    body["app_name"] = appNameId;
    body["app_version"] = device()->getStringForKey(DeviceKey::app_version, "");
    body["development"] = std::to_string(productionMode);
    body["is_inapp_verified"] = boolText(trusted);
    std::string json = GameManager::convertValueToString(engine::Value(std::move(body)));

    // For a player marked as verified the first attempt credits the purchase before the server
    // answers. The flag is set before the handler runs, so a repeat of the attempt does not come
    // through here again.
    if (attempt == 1 && trusted && !*credited) {
        *credited = true;
        IAPHandler::getInstance()->receiptAnswered(purchase, IAPHandler::ReceiptAnswer::Trusted);
    }
    // Attempts 1 and 2 go to the game server, 3 and up to the emergency address.
    std::string url =
        attempt < 3 ? serverBaseUrl + "game_user/inapp/verify_receipt" : emergencyReceiptUrl;
    // The session token is captured as it is now, so receiptReply can tell a reply that belongs to
    // an earlier login.
    callService(url, JavaNativeCalls::EncryptJson(json),
                [purchase, attempt, credited, session = sessionToken](
                    const engine::Value& reply, engine::network::HttpResponse*) {
                    ServerData::getInstance()->receiptReply(reply, purchase, attempt, credited,
                                                            session);
                });
}

// Coins once credited stay credited: a negative verdict does not take them back, and no
// later attempt of the same purchase credits it again. The last attempt's verdict settles the
// purchase; a failed exchange, or an invalid session, leaves it to be sent again.
void ServerData::receiptReply(const engine::Value& reply, engine::ValueMap purchase, int attempt,
                              CreditState credited, const std::string& session) {
    // The login since has sent again what this request carried.
    if (session != sessionToken) {
        log_printf("transId %s: a reply of an earlier session is ignored",
                   member(purchase, "transaction_id").asString().c_str());
        return;
    }
    IAPHandler* handler = IAPHandler::getInstance();
    bool verdict = false;
    bool invalidSession = false;
    if (reply.isMap()) {
        const engine::ValueMap& map = reply.asValueMap();
        int result = member(map, "result").asInt();
        log_printf("transId result  %d", result);
        // Success ends the purchase, also after a credit given ahead: the handler then has heard
        // Trusted first and hears Verified now.
        if (result == 1) {
            *credited = true;
            handler->receiptAnswered(purchase, IAPHandler::ReceiptAnswer::Verified);
            return;
        }
        // A map without result 1 is a refusal; a reply that is no map leaves verdict false.
        verdict = true;
        invalidSession = member(map, "error_code").asInt() == kInvalidSession;
    }
    // A refusal is asked of the emergency service too; a failed exchange only when nothing
    // was credited yet.
    if (attempt <= 2 && (verdict || !*credited)) {
        // Adding 2 makes attempt 1 into 3 and 2 into 4, which go to the emergency address. From 3
        // on the test above fails, so one purchase passes through at most two exchanges here.
        verifyReceipt(std::move(purchase), attempt + 2, credited);
        return;
    }
    // Refused needs a real verdict. No readable reply, or error 706, gives Failed. A trusted first
    // attempt that gets no answer lands here at once: it is credited already, so the emergency
    // service is not asked.
    handler->receiptAnswered(purchase, verdict && !invalidSession
                                           ? IAPHandler::ReceiptAnswer::Refused
                                           : IAPHandler::ReceiptAnswer::Failed);
}
