#pragma once

namespace engine {

// Points a retained member at another object: the new one is retained before the old one is
// released, so assigning the same object, or one the old object alone kept alive, is safe.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (value == slot) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
