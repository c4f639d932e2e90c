#pragma once

#include <string>

#include "engine/Value.h"

// Messages to and from the app's Java side: one JSON object naming the method or handler, with
// its parameters under "calling_method_params".

// Calls the main activity's static method of that name with the message, at once. An empty
// name, or a method the Java side lacks, sends nothing; parameters with no JSON form are left
// out of the message.
void SendMessageWithParams(const std::string& methodName, const engine::Value& methodParams);

// Answers no value, always.
engine::Value* sendMessageGetParams(const std::string& methodName);

// The entry the Java side calls with a message text; it reaches here on the main loop.
void receiveJavaMessage(const std::string& text);
