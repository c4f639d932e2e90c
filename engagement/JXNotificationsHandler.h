#pragma once

#include "engine/Value.h"

// Local notifications: their frequencies and texts from the server, and their schedule when
// the app goes to the background and comes back.
class JXNotificationsHandler {
  public:
    static JXNotificationsHandler* getInstance();
    static void destroyInstance();

    void setNotifyControlValue(int value);
    int getNotifyControlValue() const { return _notifyControlValue; }
    void createNotificationFreqObj(engine::ValueMap appConfig);
    void loadNotificationJsonFromServer();
    void scheduleLocalNotifications(bool toBackground);
    bool getDailyBonusNoticationSchedForThisSession() const { return _scheduledThisSession; }
    int foregroundSchedules = 0;
    void updatedIDFAAskForNotificationPermission();

  private:
    JXNotificationsHandler() = default;

    int _notifyControlValue = 0;
    bool _scheduledThisSession = false;
};
