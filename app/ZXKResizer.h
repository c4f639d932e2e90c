#pragma once

#include "engine/Types.h"

namespace engine {
class Node;
}

// Keeps the stretch of the 1024 x 768 design picture over this screen and corrects single
// nodes so that images keep their proportions under the exact-fit stretch.
class ZXKResizer {
  public:
    static ZXKResizer* getInstance();
    static void destroyInstance();

    // The scale pairs: final is the view's own stretch, phone the frame against a
    // 1663 x 768 layout; show-all is kept for callers only.
    virtual engine::Vec2 getFinalScaling() const;
    virtual void setFinalScaling(const engine::Vec2& scaling);
    virtual engine::Vec2 getIphoneScaling() const;
    virtual void setIphoneScaling(const engine::Vec2& scaling);
    virtual engine::Vec2 getShowAllScaling() const;
    virtual void setShowAllScaling(const engine::Vec2& scaling);

    // Node corrections; a null node is left alone.
    void setFinalScaling(engine::Node* node);
    // Slightly larger than setFinalScaling on wide screens.
    void setFinalScalingAccToheight(engine::Node* node);
    void setFinalScalingAccToIphone(engine::Node* node);
    // The scale straight from the frame size against the phone layout.
    void setFinalScaling_Iphone(engine::Node* node);

    virtual ~ZXKResizer() = default;

  private:
    ZXKResizer() = default;

    engine::Vec2 _finalScaling;
    engine::Vec2 _iphoneScaling;
    engine::Vec2 _showAllScaling;
};
