#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class SpriteFrame;

// The frames of a flip-book animation, shown one after another for the same delay each;
// optionally the sprite gets its own frame back when a cycle ends. Repeating is the
// business of the repeat actions.
class Animation : public Ref {
  public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0);

    bool init() { return true; }
    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the whole image; an image that does not load adds nothing.
    void addSpriteFrameWithFile(const std::string& file);

    const std::vector<SpriteFrame*>& getFrames() const { return _frames; }
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    // Frames times the delay.
    float getDuration() const { return float(_frames.size()) * _delayPerUnit; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    Animation* clone() const;

    ~Animation() override;

  private:
    std::vector<SpriteFrame*> _frames;  // retained
    float _delayPerUnit = 0;
    bool _restoreOriginalFrame = false;
};

}  // namespace engine
