#pragma once

#include <string>

#include "engine/Node.h"

class QMCElement;

namespace engine {
class LayerColor;
class Label;
class Sprite;
class GAFAsset;
class GAFObject;
}  // namespace engine

// One symbol on a reel-view reel: the element it shows, its sprite (with the wheel
// decoration of 2139 and 2140), the coin value label, its animation and its curved move.
class QMElementView : public engine::Node {
  public:
    static constexpr int kValueLabelTag = 2312;
    static constexpr int kAnimationTag = 8888;
    static constexpr int kImagePathKind = 3001;
    static constexpr int kWheelTag = 100;

    static QMElementView* initWithFrame(const engine::Vec2& position);
    // kind 3001 takes its image from path.
    static QMElementView* initWithFrameAndNumber(const engine::Vec2& position, int code,
                                                 bool blurred, int kind, const std::string& path);

    ~QMElementView() override;
    bool init() override;
    virtual int getACode() const { return aCode; }
    virtual void setACode(int code) { aCode = code; }

    // Shows the element again (a new image when one is given) with fresh decorations.
    void refreshImage(const std::string& newImage, bool storeName, int spare = 0, int spare2 = 0);
    void addLabelFillElement(engine::Sprite* image, const std::string& text);
    void addSpinWheelElement(engine::Sprite* image, const std::string& prefix);
    bool canAnimateOnStop(bool force);
    void animateNow();
    void changeAnimation(engine::GAFAsset* asset, int spare = 0, int spare2 = 0);
    void startAnimation(bool loop);
    void stopAnimation();
    void removeAnimation();
    void moveElement(float step, bool curved);
    void moveElementMegaBash(float step, bool spare = false);
    std::string description() const;

    // Points the view at another element (retained).
    void setElement(QMCElement* value);
    QMCElement* getElement() const { return element; }
    engine::Sprite* getSprite() const { return sprite; }

    float maxTilt = 90;
    int aCode = 0;
    bool animateOnStop = false;
    bool animatedOnce = false;
    engine::LayerColor* dimLayer = nullptr;
    engine::Sprite* sprite = nullptr;
    engine::Label* valueLabel = nullptr;
    int reelIndex = 0;
    int rowIndex = 0;
    QMCElement* element = nullptr;  // retained
    engine::GAFObject* gafObject = nullptr;
    float curve = 0;
    float centreY = 0;
    float baseX = 0;

  private:
    void buildSprite(int kind, const std::string& path);
    void decorate();
};
