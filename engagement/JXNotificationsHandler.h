#pragma once

// The local notifications: their plan, texts and scheduling.
class JXNotificationsHandler {
  public:
    static JXNotificationsHandler* getInstance();
    static void destroyInstance();

    void updatedIDFAAskForNotificationPermission();

  private:
    JXNotificationsHandler() = default;
};
