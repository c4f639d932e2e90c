/*
 * Routes messages from the Java side to registered C++ handlers. Registration appends to one
 * static list and installs the native entry point; a message is looked up there by exact name, its
 * JSON parameters become a Value, and both are wrapped in one CallFuncNV action. Dispatch and
 * group removal share that list.
 */
#include "app/NDKHelper.h"

#include <algorithm>

#include "app/JavaBridge.h"
#include "engine/ActionInterval.h"
#include "engine/JavaSide.h"
#include "engine/JsonConvert.h"
#include "engine/JsonNode.h"
#include "engine/Node.h"

std::vector<NDKCallbackNode> NDKHelper::selectorList;

void NDKHelper::AddSelector(const std::string& groupName, const std::string& name,
                            const CallFuncNV::Handler& handler, engine::Node* target) {
    // Whoever registers a handler can be reached: the entry delivers on the main loop.
    engine::JavaSide::setNativeMessageHandler(&receiveJavaMessage);
    selectorList.emplace_back(groupName, name, handler, target);
}

void NDKHelper::RemoveSelectorsInGroup(const std::string& groupName) {
    // remove_if keeps the remaining entries in their order, so the first-registered rule still
    // holds after another owner leaves.
    selectorList.erase(
        std::remove_if(selectorList.begin(), selectorList.end(),
                       [&](const NDKCallbackNode& entry) { return entry.getGroup() == groupName; }),
        selectorList.end());
}

void NDKHelper::HandleMessage(const engine::JsonNode& methodName,
                              const engine::JsonNode& methodParams) {
    if (!methodName.isString()) return;
    const std::string name = methodName.asString();
    auto entry = std::find_if(selectorList.begin(), selectorList.end(),
                              [&](const NDKCallbackNode& e) { return e.getName() == name; });
    if (entry == selectorList.end()) return;

    CallFuncNV* action = CallFuncNV::create(entry->getHandler(), getValueFromJson(methodParams));
    // The entry is not used once the action runs, so a handler may add or remove selectors, which
    // can move or free list elements.
    if (engine::Node* target = entry->getTarget()) {
        target->runAction(engine::Sequence::create({action}));
    } else {
        action->execute();
    }
}

std::string NDKHelper::getJsonFromValue(const engine::Value& value) {
    // A message parameter may be a bare number or text.
    return engine::JsonConvert::toJsonText(value, true);
}

engine::Value NDKHelper::getValueFromJson(const engine::JsonNode& json) {
    return json.toValue();
}
