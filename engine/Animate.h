#pragma once

#include "engine/Action.h"

namespace engine {

class Animation;
class SpriteFrame;

// Runs an animation on a sprite: over frames times the delay, the frame at time t is frame
// floor(t / delay). When the animation asks for it, the sprite's own frame comes back at the
// end of each run; a run stopped early leaves the frame it reached. Targets that are no
// sprite are left alone.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);

    bool initWithAnimation(Animation* animation);
    Animation* getAnimation() const { return _animation; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;

    ~Animate() override;

    Animate() = default;

  private:
    void restoreOriginalFrame();

    Animation* _animation = nullptr;        // retained
    SpriteFrame* _originalFrame = nullptr;  // retained while running
    int _shownIndex = -1;
};

}  // namespace engine
