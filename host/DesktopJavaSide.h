#pragma once

#include <memory>
#include <string>

namespace host {

class Cipher;
struct HostOptions;

// The desktop stand-in of the app's Java side: the static methods the game calls
// directly, a receiver that prints every message the game sends, and the entry by
// which the host hands messages back.
class DesktopJavaSide {
  public:
    // Nothing is encrypted without a key: "encryptString" then answers empty, as a
    // missing method would, so no body leaves the game in the clear.
    static void install(const HostOptions& options, std::shared_ptr<Cipher> cipher);
    // The device keys the Java side writes on a phone before the game starts: "app_version"
    // and the device facts. The settings store must be reachable (writable folder set).
    static void writeDeviceKeys(const HostOptions& options);
    static void uninstall();
    // The push token the Java side reports at start-up ("updateUserInformationOnServer" with
    // "device_token"): one per install, made from the install's unique id.
    static void reportPushToken();
    static std::string pushTokenOf(const std::string& uniqueId);
    // What "currentNetworkStatus" answers from now on; --offline starts it false.
    static void setOnline(bool online);
    static bool isOnline();
};

}  // namespace host
