#include "engagement/JXNotificationsHandler.h"

namespace {
JXNotificationsHandler* s_instance = nullptr;
}

JXNotificationsHandler* JXNotificationsHandler::getInstance() {
    if (!s_instance) s_instance = new JXNotificationsHandler();
    return s_instance;
}

void JXNotificationsHandler::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void JXNotificationsHandler::scheduleLocalNotifications(bool) {}
