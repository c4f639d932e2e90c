#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Types.h"

namespace engine {

class Node;

// What one node shows, as a screen dump lists it.
struct ScreenEntry {
    Node* node = nullptr;
    int depth = 0;  // 0 for the running scene and the notification node
    std::string kind;
    int tag = -1;
    std::string name;
    int localZOrder = 0;
    Rect worldBox;
    bool visible = true;  // through all ancestors
    uint8_t opacity = 255;
    Color3B color;
    float rotation = 0;
    Vec3 rotation3D;
    size_t runningActions = 0;
    // The window of the innermost clipping node above it, in world space.
    bool clipped = false;
    Rect clip;
    std::string content;  // space-separated key="value" fields of the kind
};

}  // namespace engine
