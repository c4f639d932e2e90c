#pragma once

#include <vector>

#include "machines/classic_hold/ClassicMachine.h"
#include "machines/classic_slide/PostStopSlideRules.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The post-stop slide of machines 2004, 2005 and 2023: once every reel stands, reels whose
// line shows a blank slide one stop, one after the other, before the line is paid on the new
// stops. 2004 and 2005 choose the reels by their slider sets; 2023 brings its own trigger.
class SlideMachine : public ClassicMachine {
  public:
    // sliders: the machine's slider sets, or null when it chooses its reels itself.
    SlideMachine(const Profile& profile, const PostStopSlideRules::Sliders* sliders);

    void rollUpdator(float dt) override;
    // The rewrite of the slid reels first, then the frame's pay of the line.
    void calculatePayment(bool final) override;

    // Starts the slides of this stop; true when one started (the pay waits for it).
    virtual bool getPostStopSliding();
    // One reel's slide: up lands the sprite below the blank, down the one above; order is the
    // count of slides already started and sets the wait.
    virtual void setPostStopSliding(bool up, int reel, int order);
    virtual void postStopSoundCB(engine::Node* node);
    // At the end of each moved sprite; the top sprite of the last slide pays the line.
    virtual void postStopAnimCB(engine::Node* node);
    // The slid reels' stops become those of the sprites on the line; their result entries
    // the one sprite each.
    virtual void changeResults();

    // The reel whose slide started last after this stop.
    int lastSlidingReel = -1;
    // The slides of the last stop, reel order: the reel and whether it rose.
    struct Slid {
        int reel;
        bool up;
    };
    std::vector<Slid> slides;

  protected:
    void resetForSpin() override { slides.clear(); }
    // The move of sprite k of a reel sliding down; 2005 moves its bottom sprite its own way.
    virtual float fallOf(int /*k*/, const std::vector<engine::Sprite*>& /*sprites*/) const {
        return PostStopSlideRules::kFall;
    }
    // The credit pass and the next automatic spin after the stop or the last slide.
    void payAfterStop();

    const PostStopSlideRules::Sliders* sliders;
};
