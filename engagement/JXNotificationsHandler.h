#pragma once

// Plans the local notifications of the game.
class JXNotificationsHandler {
  public:
    static JXNotificationsHandler* getInstance();
    static void destroyInstance();

    // true on pause: schedules the background set; false on resume: the daily ones.
    void scheduleLocalNotifications(bool toBackground);

  private:
    JXNotificationsHandler() = default;
};
