#pragma once

#include <string>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/Node.h"

class QMElementView;
class QMReelView;

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

// The reel-view container of machines 2026-2028: their three reel views, each in a frame with
// its shadow, and the win line across the frames.
class QMReelsContainer : public engine::Node {
  public:
    static constexpr int kWinLineTag = 2313;

    static QMReelsContainer* create();
    bool init() override;

    // The argument is not used.
    virtual void startRoll(bool respin);
    virtual int getTotalReels() const { return totalReels; }
    virtual void setTotalReels(int count) { totalReels = count; }
    virtual bool getIsForceStop() const { return isForceStop; }
    virtual void setIsForceStop(bool value) { isForceStop = value; }
    virtual engine::Vec2 getReelDimentions() const { return reelDimentions; }
    virtual void setReelDimentions(const engine::Vec2& size) { reelDimentions = size; }

    // The three frames, their shadows and (but on 2028) the grey line; the arguments are not
    // read (the frames are sprite frames).
    void setReelImages(const std::string& resourcePath, int spare = 0, int spare2 = 0);
    void createElementViewsLayer();
    void removeElementViewsLayer();
    // Frame and shadow sprites at one opacity.
    void setFrameOpacity(uint8_t opacity);

    std::vector<engine::Sprite*> frames;
    std::vector<engine::Sprite*> shadows;
    // Win line: per reel its start x, y and end x.
    engine::DrawNode* winLineNode = nullptr;
    std::vector<float> winLinePoints;
    engine::Vec2 reelDimentions;
    engine::LayerColor* dimLayer = nullptr;
    std::vector<QMElementView*> elementViews;
    std::vector<QMReelView*> reelViews;
    int totalReels = 3;
    bool isForceStop = false;
    int machineCode = 0;
};
