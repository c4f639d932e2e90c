#pragma once

#include <typeinfo>

// dynamic_cast<T*>, with an object of exactly T told by its type alone: the reels ask it of
// every symbol at every spin, and their symbols are of exactly the class asked for.
template <class T, class From>
T* exactCast(From* from) {
    if (from && typeid(*from) == typeid(T)) return static_cast<T*>(from);
    return dynamic_cast<T*>(from);
}
