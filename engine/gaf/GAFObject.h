#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

class GAFAsset;

// A playing instance of an animation asset. Placed by the top-left corner of its
// content box. Frames advance with the main loop while the object plays and is in
// the running tree; without a sequence it plays the whole timeline.
class GAFObject : public Node {
  public:
    using Callback = std::function<void(GAFObject*)>;

    static GAFObject* create(GAFAsset* asset);
    using Node::init;
    bool init(GAFAsset* asset);

    // Playback. A run that has finished starts over; otherwise start goes on from
    // the current frame.
    void start();
    void stop();
    void pauseAnimation();
    void resumeAnimation();
    bool isAnimationRunning() const { return _playing && !_paused; }
    void setLooped(bool looped) { _looped = looped; }
    bool isLooped() const { return _looped; }
    // Plays a named sequence from its first frame; false for an unknown name.
    bool playSequence(const std::string& name, bool looped);
    // Empty while the whole timeline plays.
    const std::string& getCurrentSequenceName() const { return _sequence; }
    // Frames count from 0 over the whole timeline; a frame outside the current
    // sequence leaves it. False for a frame the asset does not have.
    bool gotoAndStop(int frame);
    bool gotoAndPlay(int frame);
    int getCurrentFrameIndex() const;
    int getTotalFrameCount() const;
    void setFps(float fps) { _fps = fps; }
    float getFps() const { return _fps; }

    // Runs once when a run that does not loop reaches its end. It may replace or
    // clear itself, or remove the object.
    void setAnimationFinishedPlayCallback(const Callback& callback) { _finished = callback; }
    // Runs each time a looped run wraps to its start.
    void setAnimationStartedNextLoopDelegate(const Callback& callback) { _nextLoop = callback; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    GAFAsset* getAsset() const { return _asset; }

    const char* getKind() const override { return "GAFObject"; }
    std::string describeContent() const override;

    GAFObject();
    ~GAFObject() override;

  private:
    static void advanceAll(float dt);
    // One frame's play; false when it reached the end of its range, which passEnd then takes
    // (a wrap or the end, with their callbacks).
    bool stepWithin(double dt);
    void passEnd();
    void playRange(int first, int last, const std::string& sequence);
    int spanFrames() const { return _last - _first + 1; }
    void notify(const Callback& callback);
    // Into the list of those a pass steps, or out of it, as it plays or stands.
    void relist();

    GAFAsset* _asset = nullptr;  // retained
    uint64_t _serial = 0;
    std::string _sequence;
    int _first = 0;
    int _last = 0;
    double _progress = 0;  // frames played within the current range
    float _fps = 24;
    bool _playing = false;
    bool _paused = false;
    bool _listed = false;
    bool _looped = false;
    bool _ended = false;
    bool _flippedX = false;
    Callback _finished;
    Callback _nextLoop;
};

}  // namespace engine
