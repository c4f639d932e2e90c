#pragma once

#include <string>
#include <vector>

#include "app/NDKCallbackNode.h"
#include "engine/Value.h"

struct json_t;

// The list of handlers for messages from the Java side, kept in registration order and grouped
// by owner so that an owner drops all of its handlers at once, and the dispatch of one message.
class NDKHelper {
  public:
    // No check for duplicates: of several handlers of one name the first registered answers.
    static void AddSelector(const std::string& groupName, const std::string& name,
                            const CallFuncNV::Handler& handler, engine::Node* target);
    static void RemoveSelectorsInGroup(const std::string& groupName);

    // A name that is not text, or that no handler answers, is dropped silently. A handler with a
    // target runs at the target's next action update, one without at once.
    static void HandleMessage(json_t* methodName, json_t* methodParams);

    // Null when the value has no JSON form; the caller owns the result.
    static json_t* getJsonFromValue(const engine::Value& value);
    // Null JSON, or none, gives the null value.
    static engine::Value getValueFromJson(json_t* json);

  private:
    static std::vector<NDKCallbackNode> selectorList;
};
