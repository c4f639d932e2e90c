/*
 * Simulates an emitter while putting off all the work that nobody has asked to see. A frame in
 * update bears particles, records its time and gravity as a step, and counts down the times to
 * live; places, velocities and colours are left stale. A read through particles() runs catchUp,
 * which drops the dead, works out the births and replays the recorded steps. The parallel vectors
 * share one index per particle, and _seenCount and _settledCount mark prefixes of them, so they
 * must be resized, compacted and cleared together. Emptied vectors pass from destroyed systems to
 * new ones through a shared pool.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/Texture2D.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

// Uniform in [-1, 1), from a raw word so that every platform draws the same.
float spreadOf(uint32_t word) {
    return float(word / 4294967296.0) * 2 - 1;
}

// Four floats and four lane masks, in the compiler's vector registers.
typedef float Lanes __attribute__((vector_size(16)));
typedef int32_t Masks __attribute__((vector_size(16)));

Color4F blend(const Color4F& from, const Color4F& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace

ParticleSystem* ParticleSystem::create() {
    return createAndInit<ParticleSystem>();
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    return createCounted<ParticleSystem>(count);
}

bool ParticleSystem::init() {
    return initWithTotalParticles(150);
}

namespace {

// Enough for the sparks of a few wins at once.
constexpr size_t kRoomsKept = 16;
bool roomReused = true;

}  // namespace

struct ParticleSystem::Room {
    std::vector<Particle> particles;
    std::vector<Age> ages;
    std::vector<float> timesToLive;
    std::vector<Step> steps;
};

// Never destroyed, so that systems outliving static destruction can still leave their room.
std::vector<ParticleSystem::Room>& ParticleSystem::spareRooms() {
    static auto* rooms = new std::vector<Room>();
    return *rooms;
}

void ParticleSystem::setRoomReused(bool reused) {
    roomReused = reused;
    if (!reused) spareRooms().clear();
}

// Swaps in the pool's last room, whose vectors are empty but keep their capacity. A system that
// already has storage takes none, so a second initialisation does not throw its own away.
void ParticleSystem::takeRoom() {
    std::vector<Room>& rooms = spareRooms();
    if (rooms.empty() || _particles.capacity() != 0 || _steps.capacity() != 0) return;
    Room& room = rooms.back();
    _particles.swap(room.particles);
    _ages.swap(room.ages);
    _timesToLive.swap(room.timesToLive);
    _steps.swap(room.steps);
    rooms.pop_back();
}

void ParticleSystem::leaveRoom() {
    std::vector<Room>& rooms = spareRooms();
    // A system that never reserved anything has nothing worth keeping, and the cap bounds the
    // memory the pool can hold.
    if (!roomReused || rooms.size() >= kRoomsKept || _particles.capacity() == 0) return;
    _particles.clear();
    _ages.clear();
    _timesToLive.clear();
    _steps.clear();
    rooms.push_back(
        Room{std::move(_particles), std::move(_ages), std::move(_timesToLive), std::move(_steps)});
}

bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init() || count < 0) return false;
    _totalParticles = count;
    // Before the reserves, which then allocate only if the room taken is too small.
    takeRoom();
    _particles.reserve(size_t(count));
    _ages.reserve(size_t(count));
    _timesToLive.reserve(size_t(count));
    _steps.reserve(kMostSteps);
    return true;
}

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
    leaveRoom();
}

void ParticleSystem::setTotalParticles(int count) {
    _totalParticles = std::max(count, 0);
    if (_liveCount <= size_t(_totalParticles)) return;
    // The oldest stay.
    catchUp();
    // After catchUp the slots are exactly the live particles in birth order, so cutting the tail
    // drops the youngest; with dead slots still among them the cut would take too many.
    _particles.resize(size_t(_totalParticles));
    _ages.resize(size_t(_totalParticles));
    _timesToLive.resize(size_t(_totalParticles));
    _seenCount = std::min(_seenCount, size_t(_totalParticles));
    _settledCount = std::min(_settledCount, size_t(_totalParticles));
    _liveCount = size_t(_totalParticles);
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void ParticleSystem::stopSystem() {
    // The live particles are left alone, and update goes on ageing them. Only resetSystem makes
    // the system active again.
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    // The generator is not rewound, so a restarted system goes on with new draws instead of
    // repeating its first run.
    clearParticles();
}

void ParticleSystem::clearParticles() {
    _particles.clear();
    _ages.clear();
    _timesToLive.clear();
    _seenCount = 0;
    _settledCount = 0;
    _steps.clear();
    _liveCount = 0;
}

void ParticleSystem::setLiveParticlesForTest(size_t count) {
    clearParticles();
    while (_liveCount < count && !isFull()) addParticle();
}

const RandomWords& ParticleSystem::seededGenerator() {
    // All systems start from a copy of this one state, so two with the same settings and the same
    // frame times produce the same particles.
    static const RandomWords generator{0x5eed1234u};
    return generator;
}

float ParticleSystem::spread() {
    return spreadOf(_generator());
}

void ParticleSystem::addParticle() {
    // One draw per statement: the order of draws must not depend on the compiler.
    Particle particle;
    Age age;
    particle.life = std::max(0.0f, _life + _lifeVar * spread());
    particle.timeToLive = particle.life;
    // The rest of the birth waits for a read: most particles die unread.
    for (uint32_t& word : age.words) word = _generator();
    particle.color = _startColor;
    // Births come before update records the frame's step, so this index is that coming step: a
    // particle flies and ages through the whole frame it is born in.
    age.since = uint32_t(_steps.size());
    age.launched = false;
    _particles.push_back(particle);
    _ages.push_back(age);
    _timesToLive.push_back(particle.life);
    ++_liveCount;
}

void ParticleSystem::update(float dt) {
    if (_active) {
        // A full system does not add to the counter, so the frames it spends full are not made up
        // for by a burst later.
        if (_emissionRate > 0 && !isFull()) {
            float interval = 1 / _emissionRate;
            _emitCounter += dt;
            // At 10 a second and a frame of 0.25 the interval is 0.1: two births, and about 0.05
            // is carried to the next frame.
            while (!isFull() && _emitCounter > interval) {
                addParticle();
                _emitCounter -= interval;
            }
        }
        _elapsed += dt;
        // Checked after the births, so the last frame still emits for its whole length even if it
        // runs past the duration.
        if (_duration != DURATION_INFINITY && _elapsed > _duration) stopSystem();
    }
    // The gravity is stored with the step, which is why setGravity need not settle or replay
    // anything first.
    _steps.push_back({dt, _gravity * dt});
    _blendFrom = _startColor;
    _blendTo = _endColor;
    // One pass over the times alone; a death is a time that comes down to 0 (for a slot not
    // yet seen, whatever it was before). A dead slot's time stays as it died.
    float* times = _timesToLive.data();
    const size_t count = _timesToLive.size();
    size_t died = 0;
    size_t i = 0;
    {
        // Four slots a step, each lane exactly the scalar arithmetic below.
        const Lanes zero = {0, 0, 0, 0};
        const Lanes step = {dt, dt, dt, dt};
        Masks deaths = {0, 0, 0, 0};
        for (; i + 4 <= _seenCount; i += 4) {
            Lanes before;
            std::memcpy(&before, times + i, sizeof before);
            // With dt 0.02, times of 0.5, 0.01, -0.2 and 0 give alive lanes 1 and 2; they become
            // 0.48 and -0.01, the others keep their value, and one death is counted. The negated
            // test keeps a NaN alive, as the scalar loop does.
            const Masks alive = ~(before <= zero);
            const Lanes after = before - step;
            const Masks kept = (Masks(after) & alive) | (Masks(before) & ~alive);
            std::memcpy(times + i, &kept, sizeof kept);
            // A true lane is -1.
            deaths -= alive & (after <= zero);
        }
        died = size_t(deaths[0]) + size_t(deaths[1]) + size_t(deaths[2]) + size_t(deaths[3]);
    }
    for (; i < _seenCount; ++i) {
        const float before = times[i];
        const bool alive = !(before <= 0);
        const float after = before - dt;
        times[i] = alive ? after : before;
        died += size_t(alive & (after <= 0));
    }
    // No alive test here: a particle born with a life of 0 is already in _liveCount, and its death
    // must be counted once, now.
    for (i = _seenCount; i < count; ++i) {
        times[i] -= dt;
        died += size_t(times[i] <= 0);
    }
    _seenCount = count;
    _liveCount -= died;
    const size_t dead = count - _liveCount;
    if (_liveCount == 0) {
        clearParticles();
    } else if (dead > _liveCount) {
        compact();
    }
    if (_steps.size() >= kMostSteps) catchUp();
    if (!_active && _liveCount == 0) finish();
}

const std::vector<Particle>& ParticleSystem::particles() const {
    // The reference is to the system's own vector, which later frames, resets and changes of the
    // total alter.
    catchUp();
    return _particles;
}

void ParticleSystem::settle() const {
    for (size_t i = _settledCount; i < _particles.size(); ++i) {
        Particle& particle = _particles[i];
        Age& age = _ages[i];
        // Each word has a fixed use, so the result does not depend on when this runs. With an
        // angle of 90, a variance of 20 and a spread of 0.5 the heading is 100 degrees.
        particle.position.x = _sourcePosition.x + _posVar.x * spreadOf(age.words[0]);
        particle.position.y = _sourcePosition.y + _posVar.y * spreadOf(age.words[1]);
        age.radians = (_angle + _angleVar * spreadOf(age.words[2])) * kRadiansPerDegree;
        age.speed = _speed + _speedVar * spreadOf(age.words[3]);
        particle.size = std::max(0.0f, _startSize + _startSizeVar * spreadOf(age.words[4]));
    }
    _settledCount = _particles.size();
}

void ParticleSystem::compact() const {
    size_t kept = 0;
    size_t keptSeen = 0;
    size_t keptSettled = 0;
    for (size_t i = 0; i < _ages.size(); ++i) {
        const bool seen = i < _seenCount;
        // An unseen slot is kept even at a time of 0, because no frame has yet taken it off
        // _liveCount. Order is preserved, so the seen and settled slots remain prefixes and need
        // only be counted again.
        if (seen && _timesToLive[i] <= 0) continue;
        if (kept != i) {
            _particles[kept] = _particles[i];
            _ages[kept] = _ages[i];
            _timesToLive[kept] = _timesToLive[i];
        }
        ++kept;
        if (seen) ++keptSeen;
        if (i < _settledCount) ++keptSettled;
    }
    _particles.resize(kept);
    _ages.resize(kept);
    _timesToLive.resize(kept);
    _seenCount = keptSeen;
    _settledCount = keptSettled;
}

void ParticleSystem::catchUp() const {
    // The dead go first so that no flight is worked out for them, and births are settled before
    // the launch below, which needs their heading and speed.
    compact();
    settleBirths();
    const uint32_t now = uint32_t(_steps.size());
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle& particle = _particles[i];
        Age& age = _ages[i];
        if (!age.launched) {
            particle.velocity = Vec2(std::cos(age.radians), std::sin(age.radians)) * age.speed;
            age.launched = true;
        }
        // Step by step, as the frames would have moved it.
        for (uint32_t k = age.since; k < now; ++k) {
            // Velocity before position: from rest, with a gravity of -90 and two steps of 0.1, the
            // moves are -0.9 and -1.8. Merging steps would give another result.
            particle.velocity += _steps[k].pull;
            particle.position += particle.velocity * _steps[k].dt;
        }
        // Goes with clearing _steps below; the next frame's step will be at index 0.
        age.since = 0;
        particle.timeToLive = _timesToLive[i];
        // Seen by a frame, so its colour is the blend's.
        if (i < _seenCount) {
            // A life of 2 with 0.5 left gives 0.75 of the way to the end colour; a life of 0
            // counts as done, which avoids the division.
            float done = particle.life > 0 ? 1 - particle.timeToLive / particle.life : 1;
            particle.color = blend(_blendFrom, _blendTo, std::min(done, 1.0f));
        }
    }
    _steps.clear();
}

void ParticleSystem::finish() {
    // Without auto-removal the emptied system stays in its parent and can be started again with
    // resetSystem.
    if (!_autoRemoveOnFinish || !_parent) return;
    // Removal may drop the last reference while this update is still on the stack.
    retain();
    removeFromParent();
    autorelease();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

std::string ParticleSystem::describeContent() const {
    char text[192];
    // Uses the live count and not particles(), so describing a system does not force a replay. A
    // long texture key is cut to fit the buffer.
    std::snprintf(text, sizeof text, "particles=%zu/%d %s%s%s", _liveCount, _totalParticles,
                  _active ? "active" : "stopped", _texture ? " texture=" : "",
                  _texture ? _texture->getKey().c_str() : "");
    return text;
}

}  // namespace engine
