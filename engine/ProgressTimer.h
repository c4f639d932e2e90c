#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class Sprite;

// Shows a part of a sprite as progress: a bar that grows from a midpoint along its change
// rate, or a radial sweep clockwise from the top around the midpoint. Nothing is drawn; the
// timer keeps the state a screen reader needs, and the sprite is neither a child nor running.
class ProgressTimer : public Node {
  public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool init() override { return initWithSprite(nullptr); }
    bool init(Sprite* sprite) { return initWithSprite(sprite); }
    virtual bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    // Clamped to 0-100.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    // Where the bar grows from, or the centre of the sweep, as a fraction of the content size.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    // How much each axis of a bar follows the percentage: 1 grows with it, 0 stays full.
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    // A reversed sweep turns anticlockwise.
    void setReverseDirection(bool reverse) { _reverseDirection = reverse; }
    bool isReverseDirection() const { return _reverseDirection; }

    // The shown part of a bar in content space; a radial timer answers its whole content.
    Rect getShownRect() const;

    const char* getKind() const override { return "ProgressTimer"; }
    std::string describeContent() const override;

    ~ProgressTimer() override;
    ProgressTimer() = default;

  private:
    Sprite* _sprite = nullptr;  // retained
    Type _type = Type::RADIAL;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    bool _reverseDirection = false;
};

}  // namespace engine
