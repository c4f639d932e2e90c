#pragma once

#include <cstdint>
#include <vector>

#include "engine/Node.h"
#include "engine/RandomWords.h"

namespace engine {

class Texture2D;

// One live particle, in the emitter's space.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    Color4F color;
    float size = 0;
    float timeToLive = 0;
    float life = 0;  // at birth, for the colour blend
};

// An emitter of glows, sparks and stars. Headless it is a small deterministic simulation:
// particles are born at the emission rate while the system is active, fly at their speed
// under gravity and die at the end of their life. Variances are drawn from a generator of
// the system's own, never from the game's shared ones, so effects cannot shift the game's
// draws. Updates run only while the system is running; a finished system with auto-removal
// leaves its parent.
// Nothing is drawn headless and the screen shows only the count, so a frame ages the
// particles and no more: their flight is kept as the frames' steps and played over them,
// step by step as the frames would have, when something reads them (or the steps pile up).
class ParticleSystem : public Node {
  public:
    static constexpr float DURATION_INFINITY = -1;

    static ParticleSystem* create();
    static ParticleSystem* createWithTotalParticles(int count);
    bool init() override;
    virtual bool initWithTotalParticles(int count);

    // Emission.
    int getTotalParticles() const { return _totalParticles; }
    void setTotalParticles(int count);
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float perSecond) { _emissionRate = perSecond; }
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }
    float getLife() const { return _life; }
    void setLife(float seconds) { _life = seconds; }
    float getLifeVar() const { return _lifeVar; }
    void setLifeVar(float seconds) { _lifeVar = seconds; }
    const Vec2& getPosVar() const { return _posVar; }
    void setPosVar(const Vec2& variance) {
        settleBirths();
        _posVar = variance;
    }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setSourcePosition(const Vec2& position) {
        settleBirths();
        _sourcePosition = position;
    }

    // Motion; angles in degrees, counter-clockwise from the x axis.
    float getSpeed() const { return _speed; }
    void setSpeed(float speed) {
        settleBirths();
        _speed = speed;
    }
    float getSpeedVar() const { return _speedVar; }
    void setSpeedVar(float variance) {
        settleBirths();
        _speedVar = variance;
    }
    float getAngle() const { return _angle; }
    void setAngle(float degrees) {
        settleBirths();
        _angle = degrees;
    }
    float getAngleVar() const { return _angleVar; }
    void setAngleVar(float degrees) {
        settleBirths();
        _angleVar = degrees;
    }
    const Vec2& getGravity() const { return _gravity; }
    void setGravity(const Vec2& gravity) { _gravity = gravity; }

    // Look.
    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    float getStartSize() const { return _startSize; }
    void setStartSize(float size) {
        settleBirths();
        _startSize = size;
    }
    float getStartSizeVar() const { return _startSizeVar; }
    void setStartSizeVar(float variance) {
        settleBirths();
        _startSizeVar = variance;
    }

    // Life of the system.
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isActive() const { return _active; }
    // Ends emission; the live particles live out their lives.
    void stopSystem();
    // Starts emission again from nothing.
    void resetSystem();
    bool isFull() const { return getParticleCount() >= size_t(_totalParticles); }

    size_t getParticleCount() const { return _liveCount; }
    // The live particles in birth order, brought up to the last frame.
    const std::vector<Particle>& particles() const;
    // Replaces the live particles with this many new ones (at most the total).
    void setLiveParticlesForTest(size_t count);

    // Emits, ages and moves; a subclass calls this first, then reads the particles.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    const char* getKind() const override { return "ParticleSystem"; }
    std::string describeContent() const override;

    ~ParticleSystem() override;
    ParticleSystem() = default;
    // Off, every system allocates its own room, as a check against the reused one.
    static void setRoomReused(bool reused);

  protected:
    // The create pattern for systems made with a particle count.
    template <class T>
    static T* createCounted(int count) {
        T* system = new T();
        if (system->initWithTotalParticles(count)) {
            system->autorelease();
            return system;
        }
        delete system;
        return nullptr;
    }

  private:
    // One frame's step of the flight: its time and the gravity it added to every velocity.
    struct Step {
        float dt;
        Vec2 pull;
    };
    // What the flight needs of a particle when it is played; the rest waits in _particles.
    struct Age {
        uint32_t since;  // the first step of _steps not yet flown
        bool launched;   // velocity worked out from the heading
        float radians;   // the heading drawn at birth, until launched
        float speed;
        // The birth's draws of place, heading, speed and size, until they are worked out.
        uint32_t words[5];
    };
    // Steps kept before the flight is played out though nobody asked.
    static constexpr size_t kMostSteps = 240;
    // The emptied room of systems gone, for the next ones: a win makes and drops a few.
    struct Room;
    static std::vector<Room>& spareRooms();
    void takeRoom();
    void leaveRoom();

    void addParticle();
    // Uniform in [-1, 1), from the raw words so that every platform draws the same.
    float spread();
    void finish();
    // Plays the pending steps over every live particle and drops the dead ones.
    void catchUp() const;
    void compact() const;
    void clearParticles();
    // Works out the place, heading, speed and size of the particles born since the last time,
    // from the settings they were born under: before those change, and before a read.
    void settleBirths() const {
        if (_settledCount < _particles.size()) settle();
    }
    void settle() const;
    // Every system's generator as seeded: seeding works through the whole state, a copy is
    // one block move (of 32-bit words, half of what std::mt19937 keeps).
    static const RandomWords& seededGenerator();

    int _totalParticles = 0;
    float _emissionRate = 0;
    float _duration = DURATION_INFINITY;
    float _life = 1;
    float _lifeVar = 0;
    Vec2 _posVar;
    Vec2 _sourcePosition;
    float _speed = 0;
    float _speedVar = 0;
    float _angle = 90;
    float _angleVar = 0;
    Vec2 _gravity;
    Texture2D* _texture = nullptr;  // retained
    Color4F _startColor;
    Color4F _endColor;
    float _startSize = 0;
    float _startSizeVar = 0;
    bool _autoRemoveOnFinish = false;
    bool _active = true;
    float _elapsed = 0;
    float _emitCounter = 0;
    // Slots in birth order; a slot whose time ran out stays until the next compaction.
    mutable std::vector<Particle> _particles;
    mutable std::vector<Age> _ages;
    // What a frame touches: every slot's time to live, side by side. A slot a frame has seen
    // is alive until its time is at or below 0, where it then stays; the slots from
    // _seenCount on were born since and are alive whatever their time.
    mutable std::vector<float> _timesToLive;
    mutable size_t _seenCount = 0;
    // The slots before it have their birth worked out.
    mutable size_t _settledCount = 0;
    size_t _liveCount = 0;
    mutable std::vector<Step> _steps;
    // The colours of the last frame's blend, which the particles' colours read.
    Color4F _blendFrom;
    Color4F _blendTo;
    RandomWords _generator{seededGenerator()};
};

}  // namespace engine
