#include "host/DesktopJavaSide.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <random>

#include "engine/JavaSide.h"
#include "engine/UserDefault.h"
#include "host/Cipher.h"
#include "host/DesktopAdNetworks.h"
#include "host/DesktopStore.h"
#include "host/HostOptions.h"
#include "host/Transcript.h"

namespace host {
namespace {

constexpr const char* kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kToText = "()Ljava/lang/String;";
constexpr const char* kToBool = "()Z";
constexpr const char* kToVoid = "()V";

// Flipped by the host's net script between frames; read by the game on the main thread.
std::atomic<bool>& networkUp() {
    static std::atomic<bool> up{true};
    return up;
}

std::string newUniqueId() {
    std::random_device device;
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", device(), device(), device(), device());
    return text;
}

// In bytes, as the phone's Java side stores it.
double memoryBytes() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return double(pages) * double(pageSize);
}

std::string systemVersion() {
    utsname name{};
    if (uname(&name) != 0) return "desktop";
    return std::string(name.sysname) + " " + name.release;
}

}  // namespace

void DesktopJavaSide::install(const HostOptions& options, std::shared_ptr<Cipher> cipher) {
    using engine::JavaSide;
    const std::string cls = JavaSide::mainActivityClass();
    JavaSide::registerString(cls, "encryptString", kTextToText, [cipher](const std::string& plain) {
        std::string out = cipher ? cipher->encrypt(plain) : "";
        // The body itself stays out of the transcript.
        Transcript::get().line("java", "encryptString: " + std::to_string(plain.size()) +
                                           " bytes -> " + std::to_string(out.size()));
        return out;
    });
    networkUp() = !options.offline;
    JavaSide::registerBool(cls, "currentNetworkStatus", kToBool,
                           [](const std::string&) { return networkUp().load(); });
    std::string country = options.country;
    JavaSide::registerString(cls, "getCountryName", kToText,
                             [country](const std::string&) { return country; });
    JavaSide::registerBool(cls, "isUserFacebookLogin", kToBool,
                           [](const std::string&) { return false; });
    bool tablet = options.tablet;
    JavaSide::registerBool(cls, "getDeviceType", kToBool,
                           [tablet](const std::string&) { return tablet; });
    JavaSide::registerBool(cls, "getdeviceSize", kToBool,
                           [tablet](const std::string&) { return tablet; });
    JavaSide::registerBool(cls, "notifyControlStatus", kToBool,
                           [](const std::string&) { return true; });
    for (const char* name : {"openSettings", "CancelAllNotifications"}) {
        std::string method = name;
        JavaSide::registerVoid(cls, method, kToVoid, [method](const std::string&) {
            Transcript::get().line("java", method);
        });
    }
    JavaSide::setMessageReceiver([](const std::string& name, const std::string& json) {
        Transcript::get().line("java<-", name + " " + json);
        // No social login on a desktop: the game is given its screen back at once rather
        // than wait for an answer that never comes.
        if (name == "loginButtonClicked" || name == "LogoutButtonClicked")
            JavaSide::nativeEntry(R"({"calling_method_name":"screenEnable"})");
        if (name == "doTransaction") DesktopStore::answer(json);
        DesktopAdNetworks::answer(name, json);
    });
    DesktopAdNetworks::setAnswer(options.ads);
}

void DesktopJavaSide::writeDeviceKeys(const HostOptions& options) {
    engine::UserDefault* device = engine::UserDefault::getInstance();
    device->setStringForKey("app_version", options.appVersion);
    // A desktop has no advertising id; a phone with ad tracking limited reports zeros too.
    device->setStringForKey("advertising_identifier", "00000000-0000-0000-0000-000000000000");
    device->setStringForKey("device_model", "Desktop");
    device->setStringForKey("device_name", "desktop-host");
    device->setStringForKey("device_version", systemVersion());
    // One id per install, as the phone keeps it.
    if (device->getStringForKey("unique_id").empty())
        device->setStringForKey("unique_id", newUniqueId());
    device->setDoubleForKey("memoryRamSize", memoryBytes());
    Transcript::get().line("host", "device keys: app_version " + options.appVersion +
                                       ", advertising_identifier, device_model, device_name, "
                                       "device_version, unique_id, memoryRamSize");
}

std::string DesktopJavaSide::pushTokenOf(const std::string& uniqueId) {
    // A phone's push service hands out a long opaque token; the desktop's stands for it, the
    // same for every start of one install.
    uint64_t hash = 1469598103934665603ull;
    std::string token;
    for (int round = 0; round < 4; ++round) {
        for (char c : uniqueId) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        hash = (hash ^ static_cast<uint64_t>(round)) * 1099511628211ull;
        char part[17];
        std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(hash));
        token += part;
    }
    return "desktop:" + token;
}

void DesktopJavaSide::reportPushToken() {
    std::string uniqueId = engine::UserDefault::getInstance()->getStringForKey("unique_id");
    if (uniqueId.empty()) return;
    std::string message =
        "{\"calling_method_name\":\"updateUserInformationOnServer\","
        "\"calling_method_params\":{\"device_token\":\"" +
        pushTokenOf(uniqueId) + "\"}}";
    Transcript::get().line("java", "reports a push token");
    // The game takes it on the next frame, as a phone's Java side posts it.
    engine::JavaSide::nativeEntry(message.c_str());
}

void DesktopJavaSide::setOnline(bool online) {
    networkUp() = online;
}

bool DesktopJavaSide::isOnline() {
    return networkUp();
}

void DesktopJavaSide::uninstall() {
    engine::JavaSide::clear();
}

}  // namespace host
