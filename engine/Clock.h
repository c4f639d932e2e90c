#pragma once
namespace engine {
struct Clock {
    static void advance(double) {}
};
}  // namespace engine
