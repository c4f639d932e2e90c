#pragma once

namespace engine {

class Node;

// Delivers touches and keys to the listeners of running nodes.
class EventDispatcher {
  public:
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
};

}  // namespace engine
