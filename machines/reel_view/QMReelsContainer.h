#pragma once

#include <vector>

#include "engine/DrawNode.h"
#include "engine/Node.h"

// The reel-view container of machines 2026-2028: their reel views and win line. Header-only
// until the reel-view machines come, so the machine scene can start its roll.
class QMReelsContainer : public engine::Node {
  public:
    // The argument is not used.
    virtual void startRoll(bool /*respin*/) {}
    virtual int getTotalReels() const { return 0; }

    // Win line: per reel its start x, y and end x.
    engine::DrawNode* winLineNode = nullptr;
    std::vector<float> winLinePoints;
};
