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
    uint64_t departures = 0;  // objects destroyed so far: a pass looks its list up after one
    Director* hookedDirector = nullptr;
    std::vector<Serial> pass;  // room for a pass over the live objects
};

// Never destroyed, so that objects outliving static destruction can still leave it.
Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}

std::vector<Serial>::iterator findSerial(Registry& r, uint64_t serial) {
    auto it = std::lower_bound(r.live.begin(), r.live.end(), serial,
                               [](const Serial& entry, uint64_t s) { return entry.first < s; });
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
    ++r.departures;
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
    return true;
}

void GAFObject::start() {
    if (_ended) _progress = 0;
    _ended = false;
    _playing = true;
    _paused = false;
}

void GAFObject::stop() {
    _playing = false;
    _paused = false;
}

void GAFObject::pauseAnimation() {
    if (_playing) _paused = true;
}

void GAFObject::resumeAnimation() {
    _paused = false;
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
    return true;
}

bool GAFObject::gotoAndPlay(int frame) {
    if (!gotoAndStop(frame)) return false;
    _playing = true;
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

void GAFObject::advanceAll(float dt) {
    Registry& r = registry();
    // The room is taken for the pass, so that a pass started from a callback has its own.
    std::vector<Serial> objects;
    objects.swap(r.pass);
    objects.assign(r.live.begin(), r.live.end());
    const uint64_t departures = r.departures;
    for (const Serial& entry : objects) {
        GAFObject* object = entry.second;
        // An earlier callback may have destroyed this one.
        if (r.departures != departures) {
            auto it = findSerial(r, entry.first);
            if (it == r.live.end()) continue;
            object = it->second;
        }
        // One that stands would not move; it needs no hold.
        if (!object->isAnimationRunning() || !object->isRunning()) continue;
        object->retain();
        object->advance(dt);
        object->release();
    }
    if (r.pass.capacity() < objects.capacity()) r.pass.swap(objects);
}

void GAFObject::advance(float dt) {
    if (!isAnimationRunning() || !isRunning() || _fps <= 0) return;
    _progress += double(dt) * _fps;
    int span = spanFrames();
    if (_progress + kFrameTolerance < span) return;
    if (_looped) {
        _progress -= std::floor((_progress + kFrameTolerance) / span) * span;
        _progress = std::max(0.0, _progress);
        notify(_nextLoop);
        return;
    }
    _progress = span;
    _playing = false;
    _ended = true;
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
}

void GAFObject::notify(const Callback& callback) {
    // A copy, so that the callback may replace or clear itself while it runs.
    Callback running = callback;
    if (running) running(this);
}

}  // namespace engine
