#include "app/NDKHelper.h"

#include <jansson.h>

#include <algorithm>

#include "app/JavaBridge.h"
#include "engine/ActionInterval.h"
#include "engine/JavaSide.h"
#include "engine/JsonConvert.h"
#include "engine/Node.h"

std::vector<NDKCallbackNode> NDKHelper::selectorList;

void NDKHelper::AddSelector(const std::string& groupName, const std::string& name,
                            const CallFuncNV::Handler& handler, engine::Node* target) {
    // Whoever registers a handler can be reached: the entry delivers on the main loop.
    engine::JavaSide::setNativeMessageHandler(&receiveJavaMessage);
    selectorList.emplace_back(groupName, name, handler, target);
}

void NDKHelper::RemoveSelectorsInGroup(const std::string& groupName) {
    selectorList.erase(
        std::remove_if(selectorList.begin(), selectorList.end(),
                       [&](const NDKCallbackNode& entry) { return entry.getGroup() == groupName; }),
        selectorList.end());
}

void NDKHelper::HandleMessage(json_t* methodName, json_t* methodParams) {
    if (!json_is_string(methodName)) return;
    const std::string name(json_string_value(methodName), json_string_length(methodName));
    auto entry = std::find_if(selectorList.begin(), selectorList.end(),
                              [&](const NDKCallbackNode& e) { return e.getName() == name; });
    if (entry == selectorList.end()) return;

    CallFuncNV* action = CallFuncNV::create(entry->getHandler(), getValueFromJson(methodParams));
    if (engine::Node* target = entry->getTarget()) {
        target->runAction(engine::Sequence::create({action}));
    } else {
        action->execute();
    }
}

json_t* NDKHelper::getJsonFromValue(const engine::Value& value) {
    return engine::JsonConvert::valueToJson(value);
}

engine::Value NDKHelper::getValueFromJson(json_t* json) {
    return engine::JsonConvert::jsonToValue(json);
}
