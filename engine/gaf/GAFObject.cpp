#include "engine/gaf/GAFObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/ExactSums.h"
#include "engine/gaf/GAFAsset.h"

namespace engine {
namespace {

// Frame times are sums of float deltas; this much short of a frame boundary counts
// as on it.
constexpr double kFrameTolerance = 1e-4;
constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
// Passes a run's end is foreseen ahead at most; a slower one is looked at again then.
constexpr uint64_t kForeseenPasses = 1 << 16;

using Serial = std::pair<uint64_t, GAFObject*>;

struct Registry {
    // By serial, which is creation order, so new ones go last; a serial is never reused, so
    // a stale one finds nothing.
    std::vector<Serial> live;
    uint64_t nextSerial = 0;
    Director* hookedDirector = nullptr;
    // Those that play and are not paused, by serial: a pass walks these alone.
    std::vector<Serial> playing;
    uint64_t playingChanges = 0;  // a pass finds its place again after a change
    // The passes so far, and the first a listed object is due on (`frames.until`), which the
    // main loop reads inline; within a pass, the last serial it reached and the newest it steps.
    QuietPasses frames;
    bool inPass = false;
    uint64_t reached = 0;
    uint64_t newest = 0;
    // The frame length the listed objects' dues were foreseen for, and the first of them.
    double step = 0;
    bool stepKnown = false;
    bool foreseen = true;

    Registry() { frames.until = kNever; }
};

// Never destroyed, so that objects outliving static destruction can still leave it. A plain
// pointer, without the guard of a local static: every frame asks for it.
Registry* s_registry = nullptr;

inline Registry& registry() {
    if (!s_registry) s_registry = new Registry();
    return *s_registry;
}

std::vector<Serial>::iterator firstFrom(std::vector<Serial>& list, uint64_t serial) {
    return std::lower_bound(list.begin(), list.end(), serial,
                            [](const Serial& entry, uint64_t s) { return entry.first < s; });
}

std::vector<Serial>::iterator findSerial(Registry& r, uint64_t serial) {
    auto it = firstFrom(r.live, serial);
    return it != r.live.end() && it->first == serial ? it : r.live.end();
}

using exact_sums::sameBits;

}  // namespace

GAFObject::GAFObject() {
    Registry& r = registry();
    // The director keeps frame hooks across reset; a new director needs the hook again.
    Director* director = Director::getInstance();
    if (r.live.empty() || r.hookedDirector != director) {
        director->addFrameHook("gaf", &GAFObject::advanceSlowly, &r.frames);
        r.hookedDirector = director;
    }
    _serial = ++r.nextSerial;
    r.live.emplace_back(_serial, this);
}

GAFObject::~GAFObject() {
    Registry& r = registry();
    auto it = findSerial(r, _serial);
    if (it != r.live.end()) r.live.erase(it);
    if (_listed) {
        r.playing.erase(firstFrom(r.playing, _serial));
        ++r.playingChanges;
    }
    if (_asset) _asset->release();
}

GAFObject* GAFObject::create(GAFAsset* asset) {
    return createAndInit<GAFObject>(asset);
}

bool GAFObject::init(GAFAsset* asset) {
    if (!asset || !Node::init()) return false;
    asset->retain();
    _asset = asset;
    _fps = asset->getFps();
    setContentSize(asset->getContentSize());
    setAnchorPoint(Vec2(0, 1));
    change([&] {
        setRange(0, getTotalFrameCount() - 1, std::string());
        _playing = false;
    });
    return true;
}

template <class Change>
void GAFObject::change(Change&& apply) {
    catchUp();
    apply();
    relist();
    foresee();
}

void GAFObject::start() {
    change([&] {
        if (_ended) _progress = 0;
        _ended = false;
        _playing = true;
        _paused = false;
    });
}

void GAFObject::stop() {
    change([&] {
        _playing = false;
        _paused = false;
    });
}

void GAFObject::pauseAnimation() {
    change([&] {
        if (_playing) _paused = true;
    });
}

void GAFObject::resumeAnimation() {
    change([&] { _paused = false; });
}

void GAFObject::setFps(float fps) {
    change([&] { _fps = fps; });
}

void GAFObject::onEnter() {
    Node::onEnter();
    change([] {});
}

// Still running while the hook runs: it stops stepping from here.
void GAFObject::onExit() {
    catchUp();
    relist(false);
    foresee();
    Node::onExit();
}

void GAFObject::relist(bool inTree) {
    const bool listed = isAnimationRunning() && inTree;
    if (listed == _listed) return;
    Registry& r = registry();
    _listed = listed;
    ++r.playingChanges;
    auto at = firstFrom(r.playing, _serial);
    if (listed)
        r.playing.insert(at, Serial(_serial, this));
    else
        r.playing.erase(at);
}

bool GAFObject::playSequence(const std::string& name, bool looped) {
    int first = 0, last = 0;
    if (!_asset->findSequence(name, &first, &last)) return false;
    playRange(first, last, name);
    _looped = looped;
    return true;
}

bool GAFObject::gotoAndStop(int frame) {
    if (frame < 0 || frame >= getTotalFrameCount()) return false;
    change([&] {
        if (frame < _first || frame > _last) setRange(0, getTotalFrameCount() - 1, std::string());
        _progress = frame - _first;
        _ended = false;
        _playing = false;
        _paused = false;
    });
    return true;
}

bool GAFObject::gotoAndPlay(int frame) {
    if (!gotoAndStop(frame)) return false;
    change([&] { _playing = true; });
    return true;
}

int GAFObject::getCurrentFrameIndex() const {
    catchUp();
    int played = int(std::floor(_progress + kFrameTolerance));
    return _first + std::clamp(played, 0, spanFrames() - 1);
}

int GAFObject::getTotalFrameCount() const {
    return _asset->getFrameCount();
}

std::string GAFObject::describeContent() const {
    return "asset=\"" + _asset->getFileName() + "\" sequence=\"" + _sequence +
           "\" frame=" + std::to_string(getCurrentFrameIndex()) +
           " running=" + (isAnimationRunning() ? "1" : "0");
}

// Only those listed as playing come here, so that running and not paused holds already.
inline bool GAFObject::stepWithin(double dt) {
    if (_fps <= 0) return true;
    _progress += dt * _fps;
    return _progress + kFrameTolerance < spanFrames();
}

uint64_t GAFObject::passesDone() const {
    const Registry& r = registry();
    if (!r.inPass) return r.frames.passes;
    // Within a pass, those after the one it reached have yet to take this pass.
    return _serial <= r.reached || _serial > r.newest ? r.frames.passes : r.frames.passes - 1;
}

void GAFObject::catchUp() const {
    const Registry& r = registry();
    const uint64_t done = passesDone();
    // The same sums, one a pass, as the passes would have made.
    if (_listed && r.stepKnown && !(_fps <= 0) && done > _synced)
        _progress = exact_sums::stepped(_progress, r.step * _fps, done - _synced);
    _synced = done;
}

void GAFObject::foresee() {
    Registry& r = registry();
    _dueAt = kNever;
    if (!_listed || !r.stepKnown || _fps <= 0) return;
    const double add = r.step * _fps;
    Foresight& last = _foresight;
    const bool same =
        sameBits(last.from, _progress) && sameBits(last.add, add) && last.span == spanFrames();
    if (!same && !lookAhead(add, last)) return;
    _dueAt = _synced + last.passes;
    _progressThen = last.then;
    r.frames.until = std::min(r.frames.until, _dueAt);
}

bool GAFObject::lookAhead(double add, Foresight& found) const {
    const double span = spanFrames();
    const double from = _progress;
    // The sums and the test of stepWithin, pass after pass, up to the first that fails it.
    auto ends = [&](uint64_t k) {
        return !(exact_sums::sum(from, add, k) + kFrameTolerance < span);
    };
    if (add > 0 && exact_sums::exact(from, add, kForeseenPasses)) {
        const double guess = std::ceil((span - kFrameTolerance - from) / add);
        const uint64_t n =
            std::min(exact_sums::firstPassing(kForeseenPasses, guess, ends), kForeseenPasses);
        found = {from, add, spanFrames(), n, exact_sums::sum(from, add, n)};
        return true;
    }
    double progress = from;
    for (uint64_t n = 1; n <= kForeseenPasses; ++n) {
        progress += add;
        if (!(progress + kFrameTolerance < span) || n == kForeseenPasses) {
            found = {from, add, spanFrames(), n, progress};
            return true;
        }
        // Passes that add nothing never reach the end.
        if (add == 0) return false;
    }
    return false;
}

void GAFObject::setFramesForeseen(bool foreseen) {
    Registry& r = registry();
    if (foreseen == r.foreseen) return;
    // Every listed one caught up, then counted from here on the other way.
    for (const Serial& entry : r.playing) {
        entry.second->catchUp();
        entry.second->_dueAt = kNever;
    }
    r.stepKnown = false;
    r.frames.armed = false;
    r.frames.until = kNever;
    r.foreseen = foreseen;
}

bool GAFObject::areFramesForeseen() {
    return registry().foreseen;
}

// Most passes, of the frame length foreseen, reach no one's end: the main loop counts those
// alone and calls here for the others.
void GAFObject::advanceSlowly(float dt) {
    const double step = dt;
    Registry& r = registry();
    if (!r.foreseen) {
        stepEveryObject(step);
        return;
    }
    r.inPass = true;
    r.reached = 0;
    r.newest = r.nextSerial;
    if (!r.stepKnown || !sameBits(step, r.step)) {
        // Frames of another length: each caught up to the last pass, its end foreseen anew.
        for (const Serial& entry : r.playing) entry.second->catchUp();
        r.step = step;
        r.stepKnown = true;
        r.frames.armed = true;
        r.frames.stepBits = exact_sums::bitsOf(step);
        r.frames.until = kNever;
        for (const Serial& entry : r.playing) entry.second->foresee();
    }
    if (r.frames.passes >= r.frames.until) reachDueObjects(r.frames.passes);
    r.inPass = false;
}

namespace {

// In serial order over those playing when reached; one made during the pass waits for the
// next. A callback may start, stop or destroy any: the walk goes on after the last serial.
template <class Visit>
void walkPlaying(Registry& r, Visit&& visit) {
    const uint64_t newest = r.nextSerial;
    uint64_t changes = r.playingChanges;
    size_t next = 0;
    // Every one listed now is no newer than the newest; only a change moves the end.
    size_t end = r.playing.size();
    r.reached = 0;
    while (true) {
        if (r.playingChanges != changes) {
            changes = r.playingChanges;
            next = size_t(firstFrom(r.playing, r.reached + 1) - r.playing.begin());
            end = size_t(firstFrom(r.playing, newest + 1) - r.playing.begin());
        }
        if (next >= end) break;
        const Serial entry = r.playing[next++];
        r.reached = entry.first;
        visit(entry.second);
    }
}

}  // namespace

void GAFObject::reachDueObjects(uint64_t pass) {
    Registry& r = registry();
    walkPlaying(r, [pass](GAFObject* object) {
        if (object->_dueAt != pass) return;
        object->_progress = object->_progressThen;
        object->_synced = pass;
        // Only a look again: it goes on.
        if (object->_progress + kFrameTolerance < object->spanFrames()) {
            object->foresee();
            return;
        }
        object->retain();
        object->passEnd();
        object->release();
    });
    r.frames.until = kNever;
    for (const Serial& entry : r.playing)
        r.frames.until = std::min(r.frames.until, entry.second->_dueAt);
}

void GAFObject::stepEveryObject(double step) {
    walkPlaying(registry(), [step](GAFObject* object) {
        if (!object->isRunning() || object->stepWithin(step)) return;
        // Held while its callbacks run, which may release it.
        object->retain();
        object->passEnd();
        object->release();
    });
}

void GAFObject::passEnd() {
    const int span = spanFrames();
    if (_looped) {
        _progress -= std::floor((_progress + kFrameTolerance) / span) * span;
        _progress = std::max(0.0, _progress);
        foresee();
        notify(_nextLoop);
        return;
    }
    _progress = span;
    _playing = false;
    _ended = true;
    relist();
    foresee();
    notify(_finished);
}

void GAFObject::setRange(int first, int last, const std::string& sequence) {
    _first = first;
    _last = std::max(first, last);
    _sequence = sequence;
    _progress = 0;
    _ended = false;
    _playing = true;
    _paused = false;
}

void GAFObject::playRange(int first, int last, const std::string& sequence) {
    change([&] { setRange(first, last, sequence); });
}

void GAFObject::notify(const Callback& callback) {
    // A copy, so that the callback may replace or clear itself while it runs.
    Callback running = callback;
    if (running) running(this);
}

}  // namespace engine
