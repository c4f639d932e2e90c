#include "server/ServerData.h"

#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/JavaNativeCalls.h"
#include "app/userDataInfo.h"
#include "engine/Clock.h"
#include "engine/NumberConvert.h"
#include "engine/UserDefault.h"
#include "store/ZXKDeal.h"

// The server-tuned settings: their start values, their reads from the login reply's
// "app_config" and the floors the login applies, all from the one list of ServerDataSettings.h.

#ifndef SLOTS_PROFILE_PICTURE_URL
#define SLOTS_PROFILE_PICTURE_URL "https://pictures.invalid/profile/%d.png"
#endif

namespace {

// Start values that are not constants of the list.
const char* const kProfilePictureUrl = SLOTS_PROFILE_PICTURE_URL;
int32_t storedOccasion() {
    return engine::UserDefault::getInstance()->getIntegerForKey("server_occasion", 0);
}

// The unlock level of each machine by its place in the lobby, when the server sends none.
const int32_t kBuiltInLevelGates[] = {0,   0,   0,   2,   5,   8,   10,  12,  15,  22,
                                      30,  40,  50,  55,  70,  80,  90,  110, 135, 160,
                                      190, 220, 260, 300, 350, 410, 480, 560};
const double kBuiltInMachineOrder[] = {2001, 2013, 2017, 2028, 2027, 2018, 2002, 2023, 2026, 2009,
                                       2025, 2005, 2019, 2014, 2011, 2022, 2003, 2006, 2021, 2010,
                                       2015, 2012, 2004, 2008, 2016, 2007, 2020, 2024};

// Reads "app_config": a missing key is the null value, so 0, false or empty text.
class AppConfigReader {
  public:
    explicit AppConfigReader(const engine::ValueMap& map) : _map(map) {}

    const engine::Value& value(const char* key) const { return engine::valueAt(_map, key); }
    std::string text(const char* key) const { return value(key).asString(); }
    int32_t integer(const char* key) const { return value(key).asCheckedInt(); }
    // The value as text through the C library's integer reading, so that a number and its
    // decimal text read alike.
    int32_t textToInteger(const char* key) const {
        return engine::NumberConvert::saturate<int32_t>(
            engine::NumberConvert::textToInt64(text(key).c_str()));
    }

  private:
    const engine::ValueMap& _map;
};

// The maps of the list's rows.
enum class SettingMap { AppConfig, DealConfig, Unkeyed };

// The reads of the list's rows: each gives the setting's value, or nothing to leave it as it is.
// A 32-bit reading reaches a wider setting widened with its sign.
template <typename Type>
Type widened(int32_t value) {
    return static_cast<Type>(int64_t(value));
}
struct Integer {};
struct TextToInteger {};
struct Number {};
struct Flag {};
struct Text {};
struct JsonReel3 {};
struct Milliseconds {};

template <typename Type>
std::optional<Type> readSetting(Integer, const AppConfigReader& config, const char* key) {
    return widened<Type>(config.integer(key));
}
template <typename Type>
std::optional<Type> readSetting(TextToInteger, const AppConfigReader& config, const char* key) {
    return widened<Type>(config.textToInteger(key));
}
template <typename Type>
std::optional<Type> readSetting(Number, const AppConfigReader& config, const char* key) {
    return config.value(key).asFloat();
}
template <typename Type>
std::optional<Type> readSetting(Flag, const AppConfigReader& config, const char* key) {
    return config.value(key).asBool();
}
template <typename Type>
std::optional<Type> readSetting(Text, const AppConfigReader& config, const char* key) {
    return config.text(key);
}
template <typename Type>
std::optional<Type> readSetting(JsonReel3, const AppConfigReader& config, const char* key) {
    const engine::Value map = GameManager::convertStringToValue(config.text(key).c_str());
    if (!map.isMap()) return std::nullopt;
    return widened<Type>(AppConfigReader(map.asValueMap()).integer("reel_3"));
}
template <typename Type>
std::optional<Type> readSetting(Milliseconds, const AppConfigReader& config, const char* key) {
    return widened<Type>(config.integer(key) / 1000);
}

// The floors of the list's rows: a server value below them would defeat the rule that reads
// the setting (no win control under one bet's worth, near misses every spin, a first bet of
// most of the chips), so it is raised.
struct Keep {};
struct WinControlFloor {
    template <typename Type>
    Type operator()(Type value) const {
        return value >= 1 && value <= 99 ? 100 : value;
    }
};
struct FalseWinFloor {
    template <typename Type>
    Type operator()(Type value) const {
        return value != 0 && value <= 2 ? 2 : value;
    }
};
struct BetFactorFloor {
    template <typename Type>
    Type operator()(Type value) const {
        return value < 20 ? 20 : value;
    }
};

template <typename Type, typename Get, typename Set>
void applyFloor(Keep, Get, Set) {}
template <typename Type, typename Floor, typename Get, typename Set>
void applyFloor(Floor floor, Get get, Set set) {
    const Type value = get();
    const Type raised = floor(value);
    if (raised != value) set(raised);
}

}  // namespace

void ServerData::initiateVariables() {
#define SERVER_DATA_START(Type, name, start, map, key, read, floor) _##name = start;
    SERVER_DATA_SETTINGS(SERVER_DATA_START)
#undef SERVER_DATA_START

    sessionToken.clear();
    appNameId.clear();
    appIdText.clear();
    serverBaseUrl.clear();
    appleAppId.clear();
    assetUrl.clear();
    fbAppPageId.clear();
    lastOfferId.clear();
    level_array.clear();
    machine_order.clear();
    specialOfferShownCount = 0;
    specialOfferShownFlag = false;
    bonus_max_consecutive_days = 0;
    isAppleLogin = false;
    offerRewardCoins = 0;
    machineTuningMode = 0;
    productionMode = 0;
    appIdNumber = 0;
    isFacebookLogin = false;
    facebookRewardGiven = false;
    mandatoryUpdateRewardFlag = false;
    reward_videos_see_count = 0;
    biasing_status = 0;
    gameWasReset = false;
    isLoggedIn = false;
    lastInstantDealTime = 0;
    instantDealIndex = 0;
    unansweredPingCount = 0;
    instantDeals.clear();
    instantDealParams.reset();
    miscData = std::make_unique<AppConfigMiscData>();
}

// Every row of the map being read takes the value its read gives; a missing key reads as the
// null value, so 0, false or empty text.
#define SERVER_DATA_READ(Type, name, start, map, key, read, floor)          \
    if (SettingMap::map == from) {                                          \
        std::optional<Type> value = readSetting<Type>(read{}, config, key); \
        if (value) set##name(std::move(*value));                            \
    }

void ServerData::setAppConfigureData(engine::ValueMap appConfig) {
    const AppConfigReader config(appConfig);
    const SettingMap from = SettingMap::AppConfig;
    SERVER_DATA_SETTINGS(SERVER_DATA_READ)

    engine::UserDefault* device = engine::UserDefault::getInstance();
    device->setIntegerForKey("server_occasion", getserver_occasion());
    device->setStringForKey("server_machine_unavailable", getserver_machine_unavailable());
    biasing_status = config.integer("biasing_status");
    reward_videos_see_count = config.integer("reward_videos_see_count");
    bonus_max_consecutive_days = config.integer("bonus_max_consecutive_days");
    level_array = GameManager::extractIntVectorFromSring(config.text("level_array"));
    if (level_array.empty())
        level_array.assign(std::begin(kBuiltInLevelGates), std::end(kBuiltInLevelGates));
    machine_order = GameManager::extractVectorFromSring(config.text("machine_order"));
    if (machine_order.size() < 2)
        machine_order.assign(std::begin(kBuiltInMachineOrder), std::end(kBuiltInMachineOrder));

    // The Java side's answer stands until the service names the country, if it ever does.
    setserver_country(JavaNativeCalls::getCountryName());
    callService(geolocationUrl, "", [](const engine::Value& reply, engine::network::HttpResponse*) {
        if (!reply.isMap()) return;
        const AppConfigReader answer(reply.asValueMap());
        ServerData::getInstance()->setserver_country(answer.text("geoplugin_countryCode"));
    });

    userDataInfo::getInstance()->updateWheelControlData();
    setHappyHoursStrategy();
    const engine::Value misc = config.value("misc_data");
    miscData->setValue(misc.asValueMap());
}

void ServerData::initializeDealStrategy(engine::ValueMap appConfig) {
    record("initializeDealStrategy", {std::to_string(appConfig.size())});
    const AppConfigReader config(appConfig);
    const SettingMap from = SettingMap::DealConfig;
    SERVER_DATA_SETTINGS(SERVER_DATA_READ)
    ZXKDeal* deal = ZXKDeal::getInstance();
    deal->setDealData(0);
    deal->stopAllActions();
}

#undef SERVER_DATA_READ

void ServerData::setMachineFactorAndWinStrategy() {
#define SERVER_DATA_FLOOR(Type, name, start, map, key, read, floor) \
    applyFloor<Type>(                                               \
        floor{}, [this] { return get##name(); }, [this](Type value) { set##name(value); });
    SERVER_DATA_SETTINGS(SERVER_DATA_FLOOR)
#undef SERVER_DATA_FLOOR
}

void ServerData::setHappyHoursStrategy() {
    auto* app = GameApplication::running();
    if (!app) return;
    const bool noneRunning = app->getTime("happy_hours") == -1;
    const bool nextDue = app->getTime("next_happy_hour_in") <= engine::Clock::time();
    if (noneRunning && nextDue && getserver_happy_hours() >= 1) app->setShowHappyHoursPop(true);
}
