#include "engine/gaf/GAFObject.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/gaf/GAFAsset.h"

namespace engine {
namespace {

// Frame times are sums of float deltas; this much short of a frame boundary counts
// as on it.
constexpr double kFrameTolerance = 1e-4;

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
};

// Never destroyed, so that objects outliving static destruction can still leave it.
Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}

std::vector<Serial>::iterator firstFrom(std::vector<Serial>& list, uint64_t serial) {
    return std::lower_bound(list.begin(), list.end(), serial,
                            [](const Serial& entry, uint64_t s) { return entry.first < s; });
}

std::vector<Serial>::iterator findSerial(Registry& r, uint64_t serial) {
    auto it = firstFrom(r.live, serial);
    return it != r.live.end() && it->first == serial ? it : r.live.end();
}

}  // namespace

GAFObject::GAFObject() {
    Registry& r = registry();
    // The director keeps frame hooks across reset; a new director needs the hook again.
    Director* director = Director::getInstance();
    if (r.live.empty() || r.hookedDirector != director) {
        director->addFrameHook("gaf", [](float dt) { GAFObject::advanceAll(dt); });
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
    playRange(0, getTotalFrameCount() - 1, std::string());
    _playing = false;
    relist();
    return true;
}

void GAFObject::start() {
    if (_ended) _progress = 0;
    _ended = false;
    _playing = true;
    _paused = false;
    relist();
}

void GAFObject::stop() {
    _playing = false;
    _paused = false;
    relist();
}

void GAFObject::pauseAnimation() {
    if (_playing) _paused = true;
    relist();
}

void GAFObject::resumeAnimation() {
    _paused = false;
    relist();
}

void GAFObject::relist() {
    const bool listed = isAnimationRunning();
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
    if (frame < _first || frame > _last) playRange(0, getTotalFrameCount() - 1, std::string());
    _progress = frame - _first;
    _ended = false;
    _playing = false;
    _paused = false;
    relist();
    return true;
}

bool GAFObject::gotoAndPlay(int frame) {
    if (!gotoAndStop(frame)) return false;
    _playing = true;
    relist();
    return true;
}

int GAFObject::getCurrentFrameIndex() const {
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

void GAFObject::advanceAll(float dt) {
    Registry& r = registry();
    // In serial order over those playing when reached; one made during the pass waits for the
    // next. A callback may start, stop or destroy any: the walk goes on after the last serial.
    const uint64_t newest = r.nextSerial;
    const double step = dt;
    uint64_t changes = r.playingChanges;
    uint64_t after = 0;
    size_t next = 0;
    // Every one listed now is no newer than the newest; only a change moves the end.
    size_t end = r.playing.size();
    while (true) {
        if (r.playingChanges != changes) {
            changes = r.playingChanges;
            next = size_t(firstFrom(r.playing, after + 1) - r.playing.begin());
            end = size_t(firstFrom(r.playing, newest + 1) - r.playing.begin());
        }
        if (next >= end) break;
        const Serial entry = r.playing[next++];
        after = entry.first;
        GAFObject* object = entry.second;
        if (!object->isRunning() || object->stepWithin(step)) continue;
        // Held while its callbacks run, which may release it.
        object->retain();
        object->passEnd();
        object->release();
    }
}

void GAFObject::passEnd() {
    const int span = spanFrames();
    if (_looped) {
        _progress -= std::floor((_progress + kFrameTolerance) / span) * span;
        _progress = std::max(0.0, _progress);
        notify(_nextLoop);
        return;
    }
    _progress = span;
    _playing = false;
    _ended = true;
    relist();
    notify(_finished);
}

void GAFObject::playRange(int first, int last, const std::string& sequence) {
    _first = first;
    _last = std::max(first, last);
    _sequence = sequence;
    _progress = 0;
    _ended = false;
    _playing = true;
    _paused = false;
    relist();
}

void GAFObject::notify(const Callback& callback) {
    // A copy, so that the callback may replace or clear itself while it runs.
    Callback running = callback;
    if (running) running(this);
}

}  // namespace engine
