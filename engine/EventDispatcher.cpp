#include "engine/EventDispatcher.h"

namespace engine {

void EventDispatcher::removeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::removeAllEventListeners() {}

}  // namespace engine
