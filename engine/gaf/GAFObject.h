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
    void setFps(float fps);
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
    void onEnter() override;
    void onExit() override;

    // While the frames keep one length, a playing object's frame counter moves on when read
    // and at the frames where its run wraps or ends, worked out ahead (the default); or every
    // frame. The two show the same frames and call back on the same frames. Set between frames.
    static void setFramesForeseen(bool foreseen);
    static bool areFramesForeseen();

    GAFObject();
    ~GAFObject() override;

  private:
    // A pass the main loop counted and found not quiet.
    [[gnu::noinline]] static void advanceSlowly(float dt);
    // Every listed object stepped, one by one.
    static void stepEveryObject(double step);
    // Those whose wrap, end or look-again falls on this pass.
    static void reachDueObjects(uint64_t pass);
    // One frame's play; false when it reached the end of its range, which passEnd then takes
    // (a wrap or the end, with their callbacks).
    bool stepWithin(double dt);
    void passEnd();
    void playRange(int first, int last, const std::string& sequence);
    // The range and its start, playing, without listing it yet.
    void setRange(int first, int last, const std::string& sequence);
    int spanFrames() const { return _last - _first + 1; }
    void notify(const Callback& callback);
    // Into the list of those a pass steps, or out of it, as it plays or stands in the tree.
    void relist(bool inTree);
    void relist() { relist(isRunning()); }
    // The passes that have stepped it by now, had it played through all of them.
    uint64_t passesDone() const;
    // Its frames played brought up to now (the passes of one length since it was last).
    void catchUp() const;
    // Where the passes of the current length wrap or end its run, or it is looked at again.
    void foresee();
    // What changes how it plays goes through here: caught up before, foreseen after.
    template <class Change>
    void change(Change&& apply);

    GAFAsset* _asset = nullptr;  // retained
    uint64_t _serial = 0;
    std::string _sequence;
    int _first = 0;
    int _last = 0;
    // Frames played within the current range, after `_synced` passes.
    mutable double _progress = 0;
    mutable uint64_t _synced = 0;
    uint64_t _dueAt = UINT64_MAX;  // the pass of its next wrap or end, or of a look again
    double _progressThen = 0;      // its frames played after that pass
    // The last foresight: from where, by how much a pass, over which span, and what it found.
    // A looped run that wraps to the same place each time foresees the same.
    struct Foresight {
        double from = -1, add = 0;
        int span = 0;
        uint64_t passes = 0;
        double then = 0;
    };
    Foresight _foresight;
    // Where passes adding `add` end the run from its frames played now; false for never.
    bool lookAhead(double add, Foresight& found) const;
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
