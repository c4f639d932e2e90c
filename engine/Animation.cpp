/*
 * Holds an ordered list of sprite frames, with one retain per entry that the destructor gives
 * back. Frames enter through addSpriteFrame(), which keeps that balance even when the same frame
 * is listed twice.
 */
#include "engine/Animation.h"

#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    return createAndInit<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* frame : _frames) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    _frames.push_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(file))
        addSpriteFrame(
            SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())));
}

// The copy has its own list but shares the frame objects, so adding a frame to one animation
// leaves the other's length and duration alone.
Animation* Animation::clone() const {
    Animation* copy = createWithSpriteFrames(_frames, _delayPerUnit);
    copy->setRestoreOriginalFrame(_restoreOriginalFrame);
    return copy;
}

}  // namespace engine
