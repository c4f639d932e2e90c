#include "server/ServerData.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/BonusTimer.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/JavaBridge.h"
#include "app/JavaNativeCalls.h"
#include "app/NDKHelper.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "app/userDataInfo.h"
#include "engagement/JXDailyChallenge.h"
#include "engagement/JXNotificationsHandler.h"
#include "engine/Director.h"
#include "engine/JsonConvert.h"
#include "engine/JsonTree.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/UserDefault.h"
#include "engine/network/HttpResponse.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ReplyAmount.h"
#include "store/AdvertiseHandler.h"
#include "store/IAPHandler.h"
#include "store/InstantDealPopup.h"
#include "store/PromotionalHandler.h"
#include "store/ZXKDeal.h"

// The login: its body, its reply spread over the player's state, the settings and the deals,
// and the reset of a running game that a change of account asks for.

// The client token shared with the server; it comes from the build or the host, never from
// the sources.
#ifndef SLOTS_CLIENT_TOKEN
#define SLOTS_CLIENT_TOKEN ""
#endif

namespace {

const double kLongestLoginRetryWait = 30.0;
const double kLowEndMegabytes = 1025.0;
const int kStopAllEffects = 1090;
const int kStopMusic = 1091;

std::string boolText(bool value) {
    return value ? "1" : "0";
}

engine::UserDefault* device() {
    return engine::UserDefault::getInstance();
}

// Enough of a token to tell two apart in a log, never the whole of it.
std::string maskedToken(const std::string& token) {
    if (token.size() <= 8) return std::string(token.size(), '*');
    return token.substr(0, 4) + "...";
}

engine::ValueMap memberMap(const engine::ValueMap& map, const char* key) {
    engine::Value value = engine::valueAt(map, key);
    return value.isMap() ? value.asValueMap() : engine::ValueMap();
}

// A failed login asks again after a wait that doubles, so a refusing server is not hit back
// to back; the watchdog's Retry learns of the failure once the retry is parked.
void scheduleLoginRetry(ServerData* server) {
    double wait = server->loginRetryWait;
    server->loginRetryWait = std::min(wait * 2, kLongestLoginRetryWait);
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->unschedule(ServerData::kLoginRetryJob, server);
    scheduler->schedule(
        [](float) {
            ServerData::getInstance()->checkInternetAvailability(
                [] { ServerData::getInstance()->login(false, true); });
        },
        server, 0, 0, wait, false, ServerData::kLoginRetryJob);
    GameManager::getInstance()->onLoginFailed();
}

// Back to a fresh lobby, as after a change of account: nothing of the old session's screens,
// sounds, downloads, popups or deals survives.
void resetRunningGame(ServerData* server) {
    server->gameWasReset = true;
    if (auto* app = GameApplication::running()) {
        app->setshowingScreen(false);
        app->instantDealAllowed = true;
        app->jukeBox(kStopAllEffects, false, "sounds/", false);
        app->jukeBox(kStopMusic, false, "sounds/", false);
        app->machineOpened = false;
        app->downloadedMachineButton = 0;
        app->downloadingButtons.clear();
        app->setChangingScene(true);
        app->firstLobbyOfLaunch = true;
        app->dealOfferedAfterStore = false;
    }
    YQUtils::getInstance()->lobbyDownloadsActive = false;
    server->isLoggedIn = false;
    server->miscData = std::make_unique<AppConfigMiscData>();
    NDKHelper::RemoveSelectorsInGroup(Lobby::kSelectorGroup);
    NDKHelper::RemoveSelectorsInGroup("GameSelectors");
    PopUps::getInstance()->popupQueue.clear();
    AdvertiseHandler::getInstance()->initDefaultValues();
    InstantDealPopup::destroyInstance();
    server->instantDeals.clear();
    ZXKDeal* deal = ZXKDeal::getInstance();
    if (deal->dealPanel) {
        deal->dealPanel->removeAllChildren();
        deal->dealPanel->removeFromParent();
        deal->dealPanel = nullptr;
    }
    engine::Director* director = engine::Director::getInstance();
    director->purgeCachedData();
    director->replaceScene(Lobby::createScene(-1));
}

// The sign-in kind follows the stored ids: a Facebook id wins over an Apple id.
std::string loginKind(ServerData* server) {
    if (device()->getStringForKey(DeviceKey::userFacebookId).size() >= 2) return "facebook";
    if (device()->getStringForKey(DeviceKey::userAppleId).size() >= 2) {
        server->isAppleLogin = true;
        return "apple";
    }
    return "guest";
}

engine::ValueMap loginBody(const ServerData* server, const std::string& kind, double megabytes,
                           const std::string& token) {
    auto stored = [](const char* key) { return engine::Value(device()->getStringForKey(key)); };
    engine::ValueMap body;
    body["app_id"] = server->appIdText;
    body["app_name"] = server->appNameId;
    body["security_token"] = token;
    body["device_type"] = "2";
    body["logged_as"] = kind;
    if (kind == "apple") body["apple_id"] = stored(DeviceKey::userAppleId);
    body["development"] = engine::Value(server->productionMode);
    body["facebook_id"] = stored(DeviceKey::userFacebookId);
    body["name"] = kind == "facebook" ? stored(DeviceKey::userName)
                   : kind == "apple"  ? stored(DeviceKey::userAppleName)
                                      : engine::Value("");
    body["email_id"] = kind == "facebook" ? stored(DeviceKey::userEmail)
                       : kind == "apple"  ? stored(DeviceKey::userAppleEmail)
                                          : engine::Value("");
    body["gender"] = stored(DeviceKey::userGender);
    body["device_name"] = stored(DeviceKey::device_name);
    body["device_token"] = stored(DeviceKey::deviceToken);
    body["device_model"] = stored(DeviceKey::device_model);
    body["device_version"] = stored(DeviceKey::device_version);
    body["user_id"] = stored(DeviceKey::user_id);
    body["device_id"] = stored(DeviceKey::unique_id);
    body["app_version"] = stored(DeviceKey::app_version);
    body["device_ram"] = engine::StringFormat::format("%0.2f", megabytes);
    body["media_source"] = stored("media_source");
    return body;
}

// The coin and bet amounts of "user_info", which the variant value would cut to 32 bits. A
// missing one reads as 0; one that is there must be a whole number, and the coins and the
// lifetime bet total 0 or more.
struct LoginAmount {
    const char* key;
    bool count;
};
const LoginAmount kLoginAmounts[] = {
    {"coins", true},           {"total_bet_amount", true},       {"last_bet_placed", false},
    {"max_bet_placed", false}, {"maximum_coins_reached", false}, {"maximum_win_machine", false},
    {"maximum_win", false},    {"bonus_coins", false},
};

std::optional<int64_t> loginAmount(const engine::JsonNode& info, const LoginAmount& amount) {
    engine::JsonNode node = info[amount.key];
    if (node.isMissing()) return int64_t(0);
    return amount.count ? ReplyAmount::count(node) : ReplyAmount::whole(node);
}

// Why the reply of a successful exchange is not a login, or empty when it is one. Nothing of
// the player's state may change before this has passed: a half-read reply would wipe coins.
std::string loginRefusal(const engine::JsonTree& tree) {
    engine::JsonNode root = tree.root();
    engine::JsonNode token = root["session_token"];
    if (!token.isString() || token.asString().empty()) return "session_token";
    engine::JsonNode info = root["user_info"];
    if (!info.isObject()) return "user_info";
    for (const LoginAmount& amount : kLoginAmounts)
        if (!loginAmount(info, amount)) return amount.key;
    return "";
}

int32_t saturated32(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Called only on a reply that loginRefusal has passed. The chips figure of the login is stored
// here and nowhere else.
void storeWholeAmounts(const engine::JsonTree& tree) {
    engine::JsonNode info = tree.root()["user_info"];
    QMUserDefault* record = QMUserDefault::getInstance();
    auto amount = [&info](const char* key) {
        for (const LoginAmount& row : kLoginAmounts)
            if (std::string(row.key) == key) return loginAmount(info, row).value_or(0);
        return int64_t(0);
    };
    auto text = [&amount](const char* key) {
        return engine::StringFormat::format("%lld", static_cast<long long>(amount(key)));
    };
    // Through the account: a server figure at the cap is refused like any other total.
    GameManager::getInstance()->setChips(uint64_t(amount("coins")), ChipsSource::Login);
    record->setStringForKey(RecordKey::lifetime_bet, text("total_bet_amount"));
    record->setStringForKey(RecordKey::last_played_bet, text("last_bet_placed"));
    record->setStringForKey(RecordKey::maxbetplaced, text("max_bet_placed"));
    record->setStringForKey(RecordKey::maximumcoinsreached, text("maximum_coins_reached"));
    record->setStringForKey(RecordKey::maximumwinmachine, text("maximum_win_machine"));
    record->setStringForKey(RecordKey::maximumwin, text("maximum_win"));
    if (amount("bonus_coins") >= 1)
        record->setStringForKey(RecordKey::arear_coins, text("bonus_coins"));
    int32_t jackpot = saturated32(info["progressive_jackpot"].asInt64());
    if (jackpot >= 1) userDataInfo::getInstance()->progressive_jackpot = jackpot;
    int32_t wins = saturated32(info["progressive_jackpot_winning_count"].asInt64());
    if (wins >= 1) ServerData::getInstance()->setprogressive_jackpot_winning_count(wins);
}

// The variant value cuts JSON integers to 32 bits; the record's and the settings' figures past
// that reach them as doubles instead, which their readers hold at the ends of the range rather
// than wrap.
void widenLargeIntegers(engine::ValueMap& map, const engine::JsonNode& json) {
    for (auto& entry : map) {
        engine::JsonNode node = json[entry.first];
        if (!node.isInteger()) continue;
        int64_t value = node.asInt64();
        if (value < INT32_MIN || value > INT32_MAX) entry.second = engine::Value(double(value));
    }
}

// The deals come from the reply's tree, where their coins keep 64 bits.
void buildInstantDeals(ServerData* server, const engine::JsonTree& tree,
                       const engine::ValueMap& appConfig) {
    engine::Value deals = engine::valueAt(appConfig, "instant_deals");
    if (deals.isVector() && !deals.asValueVector().empty()) {
        engine::JsonNode list = tree.root()["app_config"]["instant_deals"];
        for (size_t i = 0; i < list.size(); ++i)
            server->instantDeals.push_back(std::make_unique<InstantDealVar>(list.at(i)));
    }
    server->instantDealParams.reset(
        new InstantDealParams(memberMap(appConfig, "instant_deal_params")));
}

// Fills in what the server's record lacks and the device knows.
void repairRecord(const engine::ValueMap& userInfo) {
    ServerData* server = ServerData::getInstance();
    userDataInfo* info = userDataInfo::getInstance();
    std::string deviceToken = device()->getStringForKey(DeviceKey::deviceToken);
    if (info->getdevice_token() == "N/A" && !deviceToken.empty())
        server->updateData("device_token", deviceToken, "", "singlereplace");
    std::string mediaSource = device()->getStringForKey("media_source");
    if (engine::valueAt(userInfo, "media_source").asString() == "N/A" && !mediaSource.empty())
        server->updateData("media_source", mediaSource, "", "singlereplace");
    std::string advertisingId = device()->getStringForKey(DeviceKey::advertising_identifier);
    if (!advertisingId.empty() &&
        (info->advertising_identifier == "N/A" || info->advertising_identifier != advertisingId))
        server->updateData("advertising_identifier", advertisingId, "", "singlereplace");
}

}  // namespace

std::string& ServerData::clientToken() {
    static std::string token = SLOTS_CLIENT_TOKEN;
    return token;
}

void ServerData::setClientToken(std::string token) {
    clientToken() = std::move(token);
}

int ServerData::deviceClassFor(double megabytes, const std::string& model) {
    if (megabytes <= kLowEndMegabytes) return 1;
    return model.find("SM-J") != std::string::npos ? 1 : 2;
}

void ServerData::login(bool resetGame, bool refreshLobby) {
    record("login", {boolText(resetGame), boolText(refreshLobby)});
    engine::Director* director = engine::Director::getInstance();
    if (resetGame && refreshLobby && director->getRunningScene()) resetRunningGame(this);

    isFacebookLogin = JavaNativeCalls::isUserFacebookLogin();
    if (isFacebookLogin) {
        if (device()->getStringForKey(DeviceKey::userFacebookId).empty())
            SendMessageWithParams("fetchUserDetailsWithNameAndfbIdAndfbEmailOrGender",
                                  engine::Value());
    } else {
        for (const char* key :
             {DeviceKey::fb_enabled, DeviceKey::userFacebookId, DeviceKey::userName,
              DeviceKey::userEmail, DeviceKey::userAgeRange, DeviceKey::userGender})
            device()->deleteValueForKey(key);
    }
    std::string kind = loginKind(this);

    double megabytes = device()->getDoubleForKey(DeviceKey::memoryRamSize) / (1024.0 * 1024.0);
    std::string model = device()->getStringForKey(DeviceKey::device_model);
    if (megabytes <= kLowEndMegabytes) {
        if (auto* app = GameApplication::running()) app->largeScreen = false;
    }
    GameManager* manager = GameManager::getInstance();
    manager->setDeviceClass(deviceClassFor(megabytes, model));
    manager->setDeviceMemory(megabytes);

    log_printf("device_token %s",
               maskedToken(device()->getStringForKey(DeviceKey::deviceToken)).c_str());

    std::string json = YQUtils::convertValueToString(
        engine::Value(loginBody(this, kind, megabytes, clientToken())));
    // The reply is parsed once, into a tree that keeps the 64-bit amounts.
    post(serverBaseUrl + "login", JavaNativeCalls::EncryptJson(json),
         [refreshLobby](engine::network::HttpResponse* response) {
             engine::JsonTree reply;
             if (response && response->isSucceed())
                 reply = engine::JsonTree::parse(replyText(response));
             ServerData* server = ServerData::getInstance();
             if (!server->loginResp(reply, response)) return;
             server->isLoggedIn = true;
             if (server->isFacebookLogin &&
                 QMUserDefault::getInstance()->getDoubleForKey(RecordKey::session_count) == 1)
                 server->facebookRewardGiven = false;
             engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
             if (refreshLobby && scene) {
                 if (auto* lobby = dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)))
                     lobby->setupLobbyUIsenceAccToServerResponse();
             }
             PopUps::getInstance()->deactivateInternetPopup();
         });
}

bool ServerData::loginResp(const engine::JsonTree& tree, engine::network::HttpResponse* response) {
    const engine::Value reply = tree.root().toValue();
    // A failed exchange, a reply that is not JSON and a refusal are all tried again.
    if ((response && !response->isSucceed()) || !reply.isMap()) {
        scheduleLoginRetry(this);
        return false;
    }
    const engine::ValueMap& map = reply.asValueMap();
    if (engine::valueAt(map, "result").asInt() != 1) {
        log_printf("CONFIG_URL Login Failed 1");
        scheduleLoginRetry(this);
        return false;
    }
    std::string refusal = loginRefusal(tree);
    if (!refusal.empty()) {
        log_printf("Login reply refused: bad \"%s\"", refusal.c_str());
        scheduleLoginRetry(this);
        return false;
    }
    loginRetryWait = 1.0;
    sessionToken = engine::valueAt(map, "session_token").asString();
    engine::ValueMap userInfo = memberMap(map, "user_info");
    widenLargeIntegers(userInfo, tree.root()["user_info"]);
    userDataInfo::getInstance()->setUserDefaultConfigureData(userInfo);
    storeWholeAmounts(tree);

    engine::ValueMap appConfig = memberMap(map, "app_config");
    widenLargeIntegers(appConfig, tree.root()["app_config"]);
    if (instantDeals.empty()) buildInstantDeals(this, tree, appConfig);
    InstantDealPopup::getInstance();
    setAppConfigureData(appConfig);
    // The promotions come in the configuration; a server that lists them in the player's
    // record still has them shown.
    initPromotionalModuleData(engine::valueAt(appConfig, "promotional_ads").isVector() ? appConfig
                                                                                       : userInfo);
    JXNotificationsHandler::getInstance()->setNotifyControlValue(
        engine::valueAt(appConfig, "notify_control").asInt());
    JXNotificationsHandler::getInstance()->createNotificationFreqObj(appConfig);
    AdvertiseHandler::getInstance()->setAdvVariablesFromJSON(appConfig);
    setLoyalUserStrategyAndFirstTimeuser();
    initializeDealStrategy(appConfig);

    setMachineFactorAndWinStrategy();

    BonusTimer::getInstance()->initiateVariables();
    std::string challenges = engine::valueAt(userInfo, "daily_challenges_string").asString();
    JXDailyChallenge::getInstance()->refreshDailyChallengesRecord(
        false, GameManager::convertStringToValue(challenges.c_str()));
    GameManager::getInstance()->startPinging();
    repairRecord(userInfo);
    // Purchases the store charged but no reply of an earlier session settled.
    IAPHandler::getInstance()->retryPendingPurchases();
    SendMessageWithParams("setNativeParameters", engine::Value());
    return true;
}

void ServerData::initPromotionalModuleData(engine::ValueMap userInfo) {
    record("initPromotionalModuleData", {std::to_string(userInfo.size())});
    engine::Value ads = engine::valueAt(userInfo, "promotional_ads");
    if (!ads.isVector()) return;
    PromotionalHandler* promotions = PromotionalHandler::getInstance();
    if (!ads.asValueVector().empty()) {
        // The handler reads JSON objects: the list goes out as text and is parsed back.
        engine::JsonTree list = engine::JsonTree::parse(engine::JsonConvert::toJsonText(ads));
        for (size_t i = 0; i < list.root().size(); ++i)
            promotions->createAndAddPromotionalObject(list.root().at(i));
    }
    promotions->refinePromotionalImage();
}
