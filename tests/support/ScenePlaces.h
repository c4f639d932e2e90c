#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Node.h"
#include "slot/Reel.h"

namespace testing_support {

// The bits of a float, so that a difference in the last place shows.
inline std::string bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

// The reels whose sprites a read takes: every fifth in tree order from the turn-th, as reading
// a sprite settles its reel and the others should roll on unread.
struct InTurn {
    int turn;
    int reels;  // met so far
};

// Every node's exact place, scale and opacity under root, in tree order (with inTurn, of the
// reels' sprites only those of the reels in turn).
inline void placesOf(const engine::Node* node, std::string& out, InTurn* inTurn = nullptr) {
    out += node->getKind();
    out += ' ' + bitsOf(node->getPositionX()) + ' ' + bitsOf(node->getPositionY()) + ' ' +
           bitsOf(node->getScaleY()) + ' ' + std::to_string(node->getOpacity()) + '\n';
    if (inTurn && dynamic_cast<const Reel*>(node) && inTurn->reels++ % 5 != inTurn->turn % 5)
        return;
    for (const engine::Node* child : node->getChildren()) placesOf(child, out, inTurn);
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

}  // namespace testing_support
