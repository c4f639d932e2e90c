#pragma once
namespace engine {
struct AudioEngine {
    static void update(double) {}
};
}  // namespace engine
