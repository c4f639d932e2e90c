#pragma once

#include <vector>

#include "engine/ClippingNode.h"

class QMElementView;
class QMReel;

namespace engine {
class LayerColor;
}  // namespace engine

// One clipping reel of a reel-view machine: while it rolls it scrolls a strip of blurred
// symbol views 50 pixels a frame, wrapping them round; when it stands it shows its result
// views. Where it stops is the machine's: it only moves, fades and shows views.
class QMReelView : public engine::ClippingNode {
  public:
    static QMReelView* create();
    ~QMReelView() override;
    bool init() override;
    void update(float dt) override;

    virtual bool getRollingReel() const { return rolling; }
    virtual void setRollingReel(bool value) { rolling = value; }
    virtual int getDirectionReel() const { return directionReel; }
    virtual void setDirectionReel(int value) { directionReel = value; }
    virtual float getSpeed() const { return speed; }
    virtual void setSpeed(float value) { speed = value; }
    virtual bool getShowResult() const { return showResult; }
    virtual void setShowResult(bool value) { showResult = value; }

    void startRollingReel();
    void startSpin();
    void queueReels();
    void stopRollingReel(bool fast);
    void stopSpin();
    void stopAllWildSpin();
    void setFadesIn();
    void setFadesOut(bool fast);
    void createElementViewsLayer();
    void removeElementViewsLayer();

    // The model read every frame (retained).
    void setModel(QMReel* reel);
    QMReel* getModel() const { return model; }
    // The node of the blur strip; the strip views are its children.
    void setBlurNode(engine::Node* node);
    engine::Node* getBlurNode() const { return blurNode; }

    float wrapTop = 0;
    float wrapBottom = 0;
    engine::Node* blurNode = nullptr;
    engine::LayerColor* dimLayer = nullptr;
    std::vector<QMElementView*> resultViews;
    std::vector<QMElementView*> stickyViews;
    std::vector<QMElementView*> spareViews;
    int reelIndex = 0;
    float curve = 0;
    float xScale = 0.5f;
    QMReel* model = nullptr;  // retained
    bool rolling = false;
    int directionReel = 1;
    float speed = 1950;
    bool showResult = false;
    std::vector<QMElementView*> strip;
    float elapsed = 0;

  private:
    void fadeResults(float seconds, bool in);
    bool isHeld() const;
};
