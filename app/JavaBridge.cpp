/*
 * Carries messages between the native code and the app's Java side as JSON text. Outgoing calls
 * wrap a method name and its parameters in one object and invoke the Java method of that name;
 * incoming text is parsed and its two members go to NDKHelper.
 */
#include "app/JavaBridge.h"

#include <cstdio>

#include "app/NDKHelper.h"
#include "engine/JavaSide.h"
#include "engine/JsonTree.h"

namespace {

const char* const kMethodName = "calling_method_name";
const char* const kMethodParams = "calling_method_params";
// In JNI notation: one String argument and no result, which the Java methods called here must
// match.
const char* const kMessageSignature = "(Ljava/lang/String;)V";

engine::ValueMap newMessage(const std::string& methodName) {
    return engine::ValueMap{{kMethodName, engine::Value(methodName)}};
}

}  // namespace

void SendMessageWithParams(const std::string& methodName, const engine::Value& methodParams) {
    if (methodName.empty()) return;
    engine::ValueMap message = newMessage(methodName);
    // Parameters with no JSON form drop out in the conversion, as any such member does.
    if (!methodParams.isNull()) message.emplace(kMethodParams, methodParams);
    const std::string text = NDKHelper::getJsonFromValue(engine::Value(std::move(message)));
    // No text came out of the conversion, so Java isn't called.
    if (text.empty()) return;
    engine::JavaSide::callStaticVoid(engine::JavaSide::mainActivityClass(), methodName,
                                     kMessageSignature, text);
}

engine::Value* sendMessageGetParams(const std::string&) {
    return nullptr;
}

void receiveJavaMessage(const std::string& text) {
    int errorLine = 0;
    std::string errorText;
    engine::JsonTree message = engine::JsonTree::parse(text, errorLine, errorText);
    if (!message.ok()) {
        std::fprintf(stderr, "error: on line %d: %s\n", errorLine, errorText.c_str());
        return;
    }
    // Both members are read from the parsed tree, which lives until this call returns.
    NDKHelper::HandleMessage(message.root()[kMethodName], message.root()[kMethodParams]);
}
