#include "engagement/JXNotificationsHandler.h"

#include "app/JavaBridge.h"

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

void JXNotificationsHandler::setNotifyControlValue(int value) {
    _notifyControlValue = value;
}

void JXNotificationsHandler::createNotificationFreqObj(engine::ValueMap) {}

void JXNotificationsHandler::loadNotificationJsonFromServer() {}

void JXNotificationsHandler::scheduleLocalNotifications(bool toBackground) {
    if (toBackground) return;
    _scheduledThisSession = true;
    ++foregroundSchedules;
}

void JXNotificationsHandler::updatedIDFAAskForNotificationPermission() {
    SendMessageWithParams("registerLocalAndRemoteNotifications", engine::Value());
}
