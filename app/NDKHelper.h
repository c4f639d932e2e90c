#pragma once

#include <string>
#include <vector>

#include "app/NDKCallbackNode.h"
#include "engine/Value.h"

namespace engine {
class JsonNode;
}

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
    static void HandleMessage(const engine::JsonNode& methodName,
                              const engine::JsonNode& methodParams);

    // Compact, ASCII-only JSON text; empty when the value has no JSON form.
    static std::string getJsonFromValue(const engine::Value& value);
    // Null JSON, or a missing node, gives the null value; integers keep their low 32 bits.
    static engine::Value getValueFromJson(const engine::JsonNode& json);

  private:
    static std::vector<NDKCallbackNode> selectorList;
};
