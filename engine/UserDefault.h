#pragma once
namespace engine {
struct UserDefault {
    static void flushIfChanged() {}
};
}  // namespace engine
