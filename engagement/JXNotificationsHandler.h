#pragma once

#include <memory>
#include <string>

#include "engagement/NotificationFreqType.h"
#include "engagement/NotificationModel.h"
#include "engagement/NotificationSeries.h"
#include "engine/RefMap.h"
#include "engine/Value.h"

// Local notifications: how many of each kind the server wants and their texts, read at every
// login, and what is scheduled when the app goes to the background and comes back.
class JXNotificationsHandler {
  public:
    // The kind ids, as the Java side receives them.
    enum NOTIFICATION_FREQ_TYPE {
        NOTIFICATION_HOURLY = 105,
        NOTIFICATION_SPECIAL = 106,
        NOTIFICATION_DAILY = 107,
        NOTIFICATION_TIMED = 108,
    };

    static JXNotificationsHandler* getInstance();
    static void destroyInstance();

    virtual bool getDailyBonusNoticationSchedForThisSession() const {
        return _dailyScheduledThisRun;
    }
    virtual void setDailyBonusNoticationSchedForThisSession(bool value) {
        _dailyScheduledThisRun = value;
    }
    virtual int getNotifyControlValue() const { return _notifyControlValue; }
    virtual void setNotifyControlValue(int value) { _notifyControlValue = value; }

    // ----- At every login -----
    // The kinds are taken from the first login that carries any and kept for the run; the
    // texts are loaded again each time.
    void createNotificationFreqObj(engine::ValueMap appConfig);
    // The texts from the asset server; the packaged file when that fails.
    void loadNotificationJsonFromServer();
    void createNotificationFromLocalFile();

    // ----- Scheduling -----
    // To the background: the hourly, 19 h, 10 h and special ones. Back: cancels every
    // pending one, then the daily series. Nothing is scheduled without a push token.
    void scheduleLocalNotifications(bool toBackground);
    // Asks the Java side to register for notifications; nothing calls it yet.
    void updatedIDFAAskForNotificationPermission();

    NotificationFreqType* getNotificationFreqForKey(int kind) const;
    const notification_series::Texts& hourlyTexts() const { return _hourly; }
    const notification_series::Texts& dailyTexts() const { return _daily; }
    const notification_series::Texts& specialTexts() const { return _special; }
    const notification_series::Texts& time19Texts() const { return _time19; }
    const notification_series::Texts& time10Texts() const { return _time10; }

  private:
    JXNotificationsHandler() = default;
    virtual ~JXNotificationsHandler();

    void textsReply(bool succeeded, const std::string& body);
    // False, and the lists left empty, when the text is not a non-empty object.
    bool createFromText(const std::string& text);
    void createHourlyNotifObj(const engine::ValueMap& texts);
    void createDailyNotifObj(const engine::ValueMap& texts);
    void createTime_10NotifObj(const engine::ValueMap& texts);
    void createTime_7NotifObj(const engine::ValueMap& texts);
    void createSpecialNotifObj(const engine::ValueMap& texts);
    void clearAllVectors();

    void scheduleHourlyNotifications();
    void scheduleTimed_7Notifications(int hour);
    void scheduleTimed_10Notifications(int hour);
    void scheduleSpecialNotifications();
    void scheduleDailyNotifications();
    void scheduleTimed(int targetHour, const notification_series::Texts& texts);
    static void send(const std::vector<notification_series::LocalNotification>& notifications);

    notification_series::Texts _hourly;
    notification_series::Texts _daily;
    notification_series::Texts _special;
    notification_series::Texts _time19;
    notification_series::Texts _time10;
    engine::RefMap<int, NotificationFreqType> _kinds;
    bool _dailyScheduledThisRun = false;
    int _notifyControlValue = 0;
    // A texts reply that arrives after the handler is gone finds it expired.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
