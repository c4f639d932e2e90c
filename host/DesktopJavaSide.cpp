#include "host/DesktopJavaSide.h"

#include "engine/JavaSide.h"
#include "host/Cipher.h"
#include "host/HostOptions.h"
#include "host/Transcript.h"

namespace host {
namespace {

constexpr const char* kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kToText = "()Ljava/lang/String;";
constexpr const char* kToBool = "()Z";
constexpr const char* kToVoid = "()V";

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
    bool online = !options.offline;
    JavaSide::registerBool(cls, "currentNetworkStatus", kToBool,
                           [online](const std::string&) { return online; });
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
    });
}

void DesktopJavaSide::uninstall() {
    engine::JavaSide::clear();
}

}  // namespace host
