#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Node.h"

namespace scene_dump {

// The bits of a float, so that a difference in the last place shows.
inline std::string bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

// Every node's place, scale, opacity, visibility and running actions under root, tree order.
inline void nodesOf(const engine::Node* node, std::string& out) {
    out += node->getKind();
    out += ' ' + bitsOf(node->getPositionX()) + ' ' + bitsOf(node->getPositionY()) + ' ' +
           bitsOf(node->getScaleX()) + ' ' + bitsOf(node->getScaleY()) + ' ' +
           std::to_string(node->getOpacity()) + ' ' + std::to_string(node->isVisible()) + ' ' +
           std::to_string(node->getNumberOfRunningActions()) + '\n';
    for (const engine::Node* child : node->getChildren()) nodesOf(child, out);
}

}  // namespace scene_dump
