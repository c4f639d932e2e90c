#include "engine/Event.h"

namespace engine {

Event::Event(Type type) : _type(type) {}

}  // namespace engine
