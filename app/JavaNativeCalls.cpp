/*
 * Asks the main activity's static Java methods for answers and passes them back as plain C++
 * values. Three small helpers, one for each result type, pair a method name with its JNI
 * signature. The network status keeps its call object between uses, and scheduling a notification
 * goes through the message bridge instead, since it needs no answer.
 */
#include "app/JavaNativeCalls.h"

#include <utility>

#include "app/JavaBridge.h"
#include "engine/JavaSide.h"
#include "engine/Log.h"
#include "engine/StringFormat.h"

namespace {

// JNI looks a method up by name and signature together, so these must match the Java declarations:
// argument types stand in the brackets, the result after them, with Z for boolean and V for void.
const char* const kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";
const char* const kText = "()Ljava/lang/String;";
const char* const kBool = "()Z";
const char* const kVoid = "()V";

const int kDeviceClassTrue = 8000;
const int kDeviceClassFalse = 8001;

// The signature has to suit the call: kTextToText for a method that takes arg, kText for one that
// takes nothing.
std::string callString(const char* name, const char* signature, const std::string& arg = "") {
    return engine::JavaSide::callStaticString(engine::JavaSide::mainActivityClass(), name,
                                              signature, arg);
}

bool callBool(const char* name) {
    return engine::JavaSide::callStaticBool(engine::JavaSide::mainActivityClass(), name, kBool);
}

void callVoid(const char* name) {
    engine::JavaSide::callStaticVoid(engine::JavaSide::mainActivityClass(), name, kVoid);
}

}  // namespace

std::string JavaNativeCalls::EncryptJson(const std::string& json) {
    return callString("encryptString", kTextToText, json);
}

bool JavaNativeCalls::currentNetworkStatus() {
    // Asked before every request: its texts, method and log line are kept.
    static engine::JavaSide::KeptBoolCall status("currentNetworkStatus", kBool);
    return status.call();
}

std::string JavaNativeCalls::getCountryName() {
    log_printf("JavaNativeCalls::getCountryName");
    std::string country = callString("getCountryName", kText);
    log_printf("JavaNativeCalls::response  %s", country.c_str());
    return country;
}

bool JavaNativeCalls::isUserFacebookLogin() {
    log_printf("JavaNativeCalls::isUserFacebookLogin");
    return callBool("isUserFacebookLogin");
}

int JavaNativeCalls::getDeviceType() {
    return callBool("getDeviceType") ? kDeviceClassTrue : kDeviceClassFalse;
}

bool JavaNativeCalls::getdeviceSize() {
    return callBool("getdeviceSize");
}

bool JavaNativeCalls::notifyControlStatus() {
    return callBool("notifyControlStatus");
}

void JavaNativeCalls::openSettings() {
    callVoid("openSettings");
}

void JavaNativeCalls::CancelAllNotifications() {
    callVoid("CancelAllNotifications");
}

void JavaNativeCalls::scheduleLocalNotification(int64_t fireSeconds, const std::string& type,
                                                const std::string& identifier,
                                                const std::string& title,
                                                const std::string& message,
                                                const std::string& coins, int sound, int imageTag,
                                                int color, int badge) {
    log_printf("isSounddetected %d", sound);
    engine::ValueMap params;
    // "%lld": a long is 32 bits on some phones.
    params["_fireTime"] = engine::StringFormat::format("%lld", static_cast<long long>(fireSeconds));
    params["_type"] = type;
    params["_identifier"] = identifier;
    params["_title"] = title;
    params["_coins"] = coins;
    params["_message"] = message;
    params["_imageTag"] = engine::StringFormat::format("%d", imageTag);
    params["_sound"] = engine::StringFormat::format("%d", sound);
    params["_color"] = engine::StringFormat::format("%d", color);
    params["_badge"] = engine::StringFormat::format("%d", badge);
    // The map is moved into the message, so params must not be read after this. It arrives under
    // "calling_method_params".
    SendMessageWithParams("ScheduleLocalNotificationNDK", engine::Value(std::move(params)));
}

void JavaNativeCalls::startSpecificNotification() {}
