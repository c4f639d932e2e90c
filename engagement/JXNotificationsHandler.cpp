#include "engagement/JXNotificationsHandler.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/JavaBridge.h"
#include "app/JavaNativeCalls.h"
#include "app/StoredKeys.h"
#include "app/userDataInfo.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "server/ServerData.h"

namespace {

JXNotificationsHandler* s_instance = nullptr;

const char* const kTextsFile = "notification_message.json";

// The settings keys in the order the kinds are read.
const struct {
    const char* key;
    int kind;
} kKindKeys[] = {
    {"local_daily_notification", JXNotificationsHandler::NOTIFICATION_DAILY},
    {"local_hourly_notification", JXNotificationsHandler::NOTIFICATION_HOURLY},
    {"local_timed_notification", JXNotificationsHandler::NOTIFICATION_TIMED},
    {"local_special_notification", JXNotificationsHandler::NOTIFICATION_SPECIAL},
};

// The body as text, up to a first NUL byte.
std::string bodyText(engine::network::HttpResponse* response) {
    const std::vector<char>* data = response->getResponseData();
    std::string text(data->begin(), data->end());
    text.resize(std::strlen(text.c_str()));
    return text;
}

size_t sharedRandomPick(size_t count) {
    return size_t(engine::Random::uniformInt(0, int64_t(count) - 1));
}

}  // namespace

JXNotificationsHandler* JXNotificationsHandler::getInstance() {
    if (!s_instance) s_instance = new JXNotificationsHandler();
    return s_instance;
}

void JXNotificationsHandler::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

JXNotificationsHandler::~JXNotificationsHandler() = default;

NotificationFreqType* JXNotificationsHandler::getNotificationFreqForKey(int kind) const {
    return _kinds.at(kind);
}

// ----- Kinds and texts -----

void JXNotificationsHandler::createNotificationFreqObj(engine::ValueMap appConfig) {
    if (_kinds.empty()) {
        for (const auto& entry : kKindKeys) {
            NotificationFreqType* kind = notification_series::newKindFromSettings(
                engine::valueAt(appConfig, entry.key), entry.kind);
            if (!kind) continue;
            _kinds.insert(entry.kind, kind);
            kind->release();
        }
        if (_kinds.empty()) return;
    }
    loadNotificationJsonFromServer();
}

void JXNotificationsHandler::loadNotificationJsonFromServer() {
    auto* request = new engine::network::HttpRequest();
    request->setRequestType(engine::network::HttpRequest::Type::GET);
    request->setUrl(ServerData::getInstance()->getNotificationJsonURL());
    std::weak_ptr<int> alive = _alive;
    request->setResponseCallback(
        [this, alive](engine::network::HttpClient*, engine::network::HttpResponse* response) {
            if (alive.expired()) return;
            const bool ok = response && response->isSucceed();
            textsReply(ok, ok ? bodyText(response) : std::string());
        });
    engine::network::HttpClient::getInstance()->sendImmediate(request);
    request->release();
}

void JXNotificationsHandler::textsReply(bool succeeded, const std::string& body) {
    if (!succeeded || !createFromText(body)) createNotificationFromLocalFile();
}

void JXNotificationsHandler::createNotificationFromLocalFile() {
    createFromText(engine::FileUtils::getInstance()->getStringFromFile(kTextsFile));
}

bool JXNotificationsHandler::createFromText(const std::string& text) {
    clearAllVectors();
    if (text.empty()) return false;
    engine::Value texts = GameManager::convertStringToValue(text.c_str());
    if (!texts.isMap() || texts.asValueMap().empty()) return false;
    const engine::ValueMap& map = texts.asValueMap();
    createHourlyNotifObj(map);
    createDailyNotifObj(map);
    createTime_10NotifObj(map);
    createTime_7NotifObj(map);
    createSpecialNotifObj(map);
    return true;
}

void JXNotificationsHandler::createHourlyNotifObj(const engine::ValueMap& texts) {
    notification_series::appendTexts(texts, "hourly_notif", _hourly);
}

void JXNotificationsHandler::createDailyNotifObj(const engine::ValueMap& texts) {
    notification_series::appendTexts(texts, "daily_notif", _daily);
}

void JXNotificationsHandler::createTime_10NotifObj(const engine::ValueMap& texts) {
    notification_series::appendTexts(texts, "time_notif_10", _time10);
}

void JXNotificationsHandler::createTime_7NotifObj(const engine::ValueMap& texts) {
    notification_series::appendTexts(texts, "time_notif_19", _time19);
}

void JXNotificationsHandler::createSpecialNotifObj(const engine::ValueMap& texts) {
    notification_series::appendTexts(texts, "special_notif", _special);
}

void JXNotificationsHandler::clearAllVectors() {
    _hourly.clear();
    _daily.clear();
    _special.clear();
    _time19.clear();
    _time10.clear();
}

// ----- Scheduling -----

void JXNotificationsHandler::scheduleLocalNotifications(bool toBackground) {
    if (!toBackground) JavaNativeCalls::CancelAllNotifications();
    if (engine::UserDefault::getInstance()->getStringForKey(DeviceKey::deviceToken).empty()) return;
    if (toBackground) {
        scheduleHourlyNotifications();
        scheduleTimed_7Notifications(19);
        scheduleTimed_10Notifications(10);
        scheduleSpecialNotifications();
    } else {
        scheduleDailyNotifications();
    }
}

void JXNotificationsHandler::scheduleHourlyNotifications() {
    NotificationFreqType* kind = getNotificationFreqForKey(NOTIFICATION_HOURLY);
    if (!kind) return;
    log_printf("scheduleHourlyNotifications notificationFreq %d", kind->getFrequency());
    send(notification_series::series(*kind, _hourly, notification_series::kHourlyFirstDelay,
                                     sharedRandomPick));
}

void JXNotificationsHandler::scheduleTimed_7Notifications(int hour) {
    scheduleTimed(hour, _time19);
}

void JXNotificationsHandler::scheduleTimed_10Notifications(int hour) {
    scheduleTimed(hour, _time10);
}

void JXNotificationsHandler::scheduleTimed(int targetHour,
                                           const notification_series::Texts& texts) {
    NotificationFreqType* kind = getNotificationFreqForKey(NOTIFICATION_TIMED);
    if (!kind) return;
    send(notification_series::timedSeries(*kind, texts, targetHour, engine::Clock::localTime(),
                                          sharedRandomPick));
}

void JXNotificationsHandler::scheduleSpecialNotifications() {
    NotificationFreqType* kind = getNotificationFreqForKey(NOTIFICATION_SPECIAL);
    if (!kind) return;
    engine::UserDefault* device = engine::UserDefault::getInstance();
    const userDataInfo* user = userDataInfo::getInstance();
    notification_series::SpecialConditions conditions;
    conditions.specialKeyStored = device->getIntegerForKey(DeviceKey::jxSpecialLocalNotifKey, 0);
    conditions.secondsSinceLastSession = user->seconds_since_last_session;
    conditions.sessionCount = user->session_count;
    conditions.chips = GameManager::getInstance()->getChips();
    std::vector<notification_series::LocalNotification> special =
        notification_series::specialNotification(*kind, _special, conditions, sharedRandomPick);
    if (special.empty()) return;
    log_printf("scheduleSpecialNotifications notificationBadgeFreq %d", kind->getBadgeFrequency());
    device->setIntegerForKey(DeviceKey::jxSpecialLocalNotifKey, 1);
    send(special);
}

void JXNotificationsHandler::scheduleDailyNotifications() {
    NotificationFreqType* kind = getNotificationFreqForKey(NOTIFICATION_DAILY);
    if (!kind) return;
    _dailyScheduledThisRun = true;
    send(notification_series::series(*kind, _daily, notification_series::kDailyFirstDelay,
                                     sharedRandomPick));
}

void JXNotificationsHandler::send(
    const std::vector<notification_series::LocalNotification>& notifications) {
    for (const notification_series::LocalNotification& n : notifications) {
        JavaNativeCalls::scheduleLocalNotification(n.fireSeconds, n.type, n.identifier, n.title,
                                                   n.message, n.coins, n.sound, n.imageTag, n.color,
                                                   n.badge);
    }
}

void JXNotificationsHandler::updatedIDFAAskForNotificationPermission() {
    SendMessageWithParams("registerLocalAndRemoteNotifications", engine::Value());
}
