#pragma once

#include <string>
#include <utility>

#include "app/CallFuncNV.h"

namespace engine {
class Node;
}

// One registered Java message handler: its owner's group, the message name it answers and the
// node it runs on. The node is not retained; its owner removes the group before it goes away.
class NDKCallbackNode {
  public:
    NDKCallbackNode(std::string groupName, std::string name, CallFuncNV::Handler handler,
                    engine::Node* target)
        : _groupName(std::move(groupName)),
          _name(std::move(name)),
          _handler(std::move(handler)),
          _target(target) {}

    const std::string& getGroup() const { return _groupName; }
    const std::string& getName() const { return _name; }
    const CallFuncNV::Handler& getHandler() const { return _handler; }
    engine::Node* getTarget() const { return _target; }

  private:
    std::string _groupName;
    std::string _name;
    CallFuncNV::Handler _handler;
    engine::Node* _target;
};
