#pragma once

#include <cstdint>
#include <string>

// The calls that need the Java side's answer at once, each a static method of the main
// activity. A method the Java side lacks gives an empty text, false, or the class 8001.
class JavaNativeCalls {
  public:
    static std::string EncryptJson(const std::string& json);
    static bool currentNetworkStatus();
    static std::string getCountryName();
    static bool isUserFacebookLogin();
    // 8000 when the Java side answers true, 8001 otherwise.
    static int getDeviceType();
    static bool getdeviceSize();
    static bool notifyControlStatus();
    static void openSettings();
    static void CancelAllNotifications();
    // Goes through the message bridge, as it only hands data over.
    static void scheduleLocalNotification(int64_t fireSeconds, const std::string& type,
                                          const std::string& identifier, const std::string& title,
                                          const std::string& message, const std::string& coins,
                                          int sound, int imageTag, int color, int badge);
    static void startSpecificNotification();
};
