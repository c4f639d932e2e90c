#include "app/JavaBridge.h"

#include <jansson.h>

#include <cstdio>
#include <cstdlib>

#include "app/NDKHelper.h"
#include "engine/JavaSide.h"

namespace {

const char* const kMethodName = "calling_method_name";
const char* const kMethodParams = "calling_method_params";
const char* const kMessageSignature = "(Ljava/lang/String;)V";

json_t* newMessage(const std::string& methodName) {
    json_t* message = json_object();
    json_object_set_new(message, kMethodName, json_string(methodName.c_str()));
    return message;
}

}  // namespace

void SendMessageWithParams(const std::string& methodName, const engine::Value& methodParams) {
    if (methodName.empty()) return;
    json_t* message = newMessage(methodName);
    if (json_t* params = NDKHelper::getJsonFromValue(methodParams)) {
        json_object_set_new(message, kMethodParams, params);
    }
    char* text = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII);
    json_decref(message);
    if (text == nullptr) return;
    engine::JavaSide::callStaticVoid(engine::JavaSide::mainActivityClass(), methodName,
                                     kMessageSignature, text);
    std::free(text);
}

engine::Value* sendMessageGetParams(const std::string& methodName) {
    json_decref(newMessage(methodName));
    return nullptr;
}

void receiveJavaMessage(const std::string& text) {
    json_error_t error;
    json_t* message = json_loads(text.c_str(), 0, &error);
    if (message == nullptr) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        return;
    }
    NDKHelper::HandleMessage(json_object_get(message, kMethodName),
                             json_object_get(message, kMethodParams));
    json_decref(message);
}
