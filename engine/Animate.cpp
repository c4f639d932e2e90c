/*
 * Turns an action's progress from 0 to 1 into the sprite frame to show. Starting a run resets the
 * shown index and may save the sprite's own frame; each update then picks a frame from the
 * progress and touches the sprite only when the index changes. A saved frame is put back once
 * progress reaches 1.
 */
#include "engine/Animate.h"

#include <cmath>
#include <vector>

#include "engine/Animation.h"
#include "engine/AssignRetained.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace engine {
namespace {

// Keeps a time that lands on a frame boundary from rounding into the frame before.
constexpr float kBoundaryTolerance = 1e-4f;

Sprite* spriteOf(Node* target) {
    return dynamic_cast<Sprite*>(target);
}

}  // namespace

Animate* Animate::create(Animation* animation) {
    auto* animate = new Animate();
    if (animate->initWithAnimation(animation)) return static_cast<Animate*>(animate->autorelease());
    delete animate;
    return nullptr;
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    assignRetained(_animation, animation);
    return initWithDuration(animation->getDuration());
}

Animate::~Animate() {
    if (_originalFrame) _originalFrame->release();
    if (_animation) _animation->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update sets a frame even when it picks index 0.
    _shownIndex = -1;
    Sprite* sprite = spriteOf(target);
    bool restore = sprite && _animation->getRestoreOriginalFrame();
    // A null saved frame also tells update() that there is nothing to restore, so the last frame
    // stays.
    assignRetained(_originalFrame, restore ? sprite->getSpriteFrame() : nullptr);
}

void Animate::update(float t) {
    Sprite* sprite = spriteOf(_target);
    const std::vector<SpriteFrame*>& frames = _animation->getFrames();
    if (!sprite || frames.empty()) return;
    if (t >= 1 && _originalFrame) {
        restoreOriginalFrame();
        return;
    }
    int count = int(frames.size());
    int index = int(std::floor(t * float(count) + kBoundaryTolerance));
    // With 4 frames, t = 0.5 gives 2; t = 1 gives 4, which is clamped to 3, the last valid index.
    index = index < 0 ? 0 : (index >= count ? count - 1 : index);
    if (index == _shownIndex) return;
    _shownIndex = index;
    sprite->setSpriteFrame(frames[size_t(index)]);
}

void Animate::restoreOriginalFrame() {
    if (Sprite* sprite = spriteOf(_target)) sprite->setSpriteFrame(_originalFrame);
    // The sprite now shows a frame from outside the list, so the next update must set one again.
    _shownIndex = -1;
}

Animate* Animate::clone() const {
    return create(_animation->clone());
}

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(_animation->getFrames().rbegin(),
                                     _animation->getFrames().rend());
    Animation* reversed = Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace engine
