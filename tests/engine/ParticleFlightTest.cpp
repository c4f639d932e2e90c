// The particles' flight played over them when read gives what moving them every frame gives:
// the same counts after every frame and the same particles, to the bit, whenever read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/ParticlePresets.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using ParticleFlightTest = testing_support::EngineTest;

// Every particle moved every frame, from the system's own settings of the moment: the
// simulation as it ran before the flight was kept as steps.
class EveryFrame {
  public:
    // Keeps a reference, so the system must outlive this object. Settings are read from it anew in
    // each update, which is how changes made on the way get here.
    explicit EveryFrame(const ParticleSystem& system) : _system(system) {}

    // Births come first, then movement, then removal, so a particle already moves in the frame it
    // is born in. The results are compared to the bit, so neither this order nor the order of the
    // float operations can be changed freely.
    void update(float dt) {
        const ParticleSystem& s = _system;
        if (_active) {
            // While the system is full the counter stands still, so no births pile up to burst out
            // when room appears.
            if (s.getEmissionRate() > 0 && !full()) {
                float interval = 1 / s.getEmissionRate();
                _emitCounter += dt;
                // At a rate of 50 the interval is 0.02 s. A frame of 1/60 s brings the counter to
                // 0.0167 and no birth; the next brings it to 0.0333, which gives one birth and
                // leaves 0.0133.
                while (!full() && _emitCounter > interval) {
                    add();
                    _emitCounter -= interval;
                }
            }
            _elapsed += dt;
            if (s.getDuration() != ParticleSystem::DURATION_INFINITY &&
                _elapsed > s.getDuration()) {
                _active = false;
                _elapsed = s.getDuration();
                _emitCounter = 0;
            }
        }
        for (Particle& p : particles) {
            p.timeToLive -= dt;
            // Velocity changes before position, so gravity already counts in the same frame: from
            // rest, with gravity -40 and a step of 0.1, velocity becomes -4 and the particle moves
            // by -0.4.
            p.velocity += s.getGravity() * dt;
            p.position += p.velocity * dt;
            // Runs from 0 at birth to 1 at the end: a life of 2 with 0.5 left gives 0.75. A life
            // of zero counts as fully aged, which avoids a division by zero, and the cap below
            // holds the last step, where the time left may drop under zero.
            float age = p.life > 0 ? 1 - p.timeToLive / p.life : 1;
            const float t = std::min(age, 1.0f);
            const Color4F& a = s.getStartColor();
            const Color4F& b = s.getEndColor();
            p.color = {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                       a.a + (b.a - a.a) * t};
        }
        // Keeps the survivors in their order of birth. Particles are compared index by index, so
        // swapping the last one into a gap would not do.
        particles.erase(std::remove_if(particles.begin(), particles.end(),
                                       [](const Particle& p) { return p.timeToLive <= 0; }),
                        particles.end());
    }
    // Ends births only; particles already in flight go on moving and ageing in update.
    void stop() {
        _active = false;
        _elapsed = _system.getDuration();
        _emitCounter = 0;
    }

    std::vector<Particle> particles;

  private:
    bool full() const { return particles.size() >= size_t(_system.getTotalParticles()); }
    // Maps a 32-bit draw onto -1 to 1: a draw of 3221225472 is 0.75 of the range and gives 0.5.
    float spread() { return float(_generator() / 4294967296.0) * 2 - 1; }
    // Takes six draws in a fixed order: life, x, y, angle, speed and size. Swapping two of them
    // would hand each the other's random number and every later comparison would fail.
    void add() {
        const ParticleSystem& s = _system;
        Particle p;
        p.life = std::max(0.0f, s.getLife() + s.getLifeVar() * spread());
        p.timeToLive = p.life;
        p.position.x = s.getSourcePosition().x + s.getPosVar().x * spread();
        p.position.y = s.getSourcePosition().y + s.getPosVar().y * spread();
        float radians =
            (s.getAngle() + s.getAngleVar() * spread()) * (3.14159265358979323846f / 180.0f);
        float speed = s.getSpeed() + s.getSpeedVar() * spread();
        p.velocity = Vec2(std::cos(radians), std::sin(radians)) * speed;
        p.size = std::max(0.0f, s.getStartSize() + s.getStartSizeVar() * spread());
        p.color = s.getStartColor();
        particles.push_back(p);
    }

    const ParticleSystem& _system;
    bool _active = true;
    float _elapsed = 0;
    float _emitCounter = 0;
    // Has to start where the system's own generator starts, or the two would part at the first
    // birth.
    std::mt19937 _generator{0x5eed1234u};
};

// Compares floats exactly, with no tolerance. A failed assertion leaves only this function, so the
// calling test carries on with its next frame.
void expectSameParticles(const std::vector<Particle>& shown, const std::vector<Particle>& moved) {
    ASSERT_EQ(shown.size(), moved.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(shown[i].position, moved[i].position);
        ASSERT_EQ(shown[i].velocity, moved[i].velocity);
        ASSERT_EQ(shown[i].color, moved[i].color);
        ASSERT_EQ(shown[i].size, moved[i].size);
        ASSERT_EQ(shown[i].timeToLive, moved[i].timeToLive);
        ASSERT_EQ(shown[i].life, moved[i].life);
    }
}

struct Flight {
    const char* name;
    std::function<ParticleSystem*()> make;
    // Frames between reads of the particles; 0 reads only at the end.
    int readEvery;
    // Also sets when things happen: gravity and end colour change at a third, the birth settings
    // from the half on, and emission stops at two thirds. For 300 frames that is 100, 150 and 200.
    int frames;
};

class ParticleFlightCase : public testing_support::EngineTest,
                           public testing::WithParamInterface<Flight> {};

TEST_P(ParticleFlightCase, ReadParticlesAreThoseMovedEveryFrame) {
    const Flight& flight = GetParam();
    ParticleSystem* system = flight.make();
    ASSERT_NE(system, nullptr);
    system->retain();
    EveryFrame reference(*system);
    // Used for the uneven frames only, which last 0 to 49 ms, so a frame of no length can occur.
    // The fixed seed repeats the same lengths in each run.
    std::mt19937 frames(11);
    for (int frame = 1; frame <= flight.frames; ++frame) {
        SCOPED_TRACE(frame);
        // Frames of the host, of the fast clock and uneven ones.
        const float dt = frame % 7 == 0   ? 0.1f
                         : frame % 5 == 0 ? float(frames() % 50) / 1000
                                          : 1.0f / 60;
        if (frame == flight.frames / 3) {
            // Settings changed on the way reach the frames after.
            system->setGravity(Vec2(5, -40));
            system->setEndColor(Color4F(1, 0, 0, 0.5f));
        }
        // One birth setting a frame: particles born before keep the settings they were born
        // under.
        using Change = void (*)(ParticleSystem&);
        static const Change births[] = {
            [](ParticleSystem& s) { s.setSourcePosition(Vec2(2, -5)); },
            [](ParticleSystem& s) { s.setPosVar(Vec2(7, 3)); },
            [](ParticleSystem& s) { s.setAngle(s.getAngle() + 30); },
            [](ParticleSystem& s) { s.setAngleVar(45); },
            [](ParticleSystem& s) { s.setSpeed(s.getSpeed() * 2); },
            [](ParticleSystem& s) { s.setSpeedVar(3); },
            [](ParticleSystem& s) { s.setStartSize(s.getStartSize() + 4); },
            [](ParticleSystem& s) { s.setStartSizeVar(1); },
        };
        const int birth = frame - flight.frames / 2;
        // Eight changes on eight frames in a row, starting at the half; other frames fall outside
        // the table.
        if (birth >= 0 && birth < int(std::size(births))) births[birth](*system);
        if (frame == 2 * flight.frames / 3) {
            // Both are stopped before the same update, so neither gets a frame of births more than
            // the other.
            system->stopSystem();
            reference.stop();
        }
        system->update(dt);
        reference.update(dt);
        // The count must be right after each frame, also in flights whose particles are not read
        // until the end.
        ASSERT_EQ(system->getParticleCount(), reference.particles.size());
        if (flight.readEvery > 0 && frame % flight.readEvery == 0) {
            expectSameParticles(system->particles(), reference.particles);
        }
    }
    expectSameParticles(system->particles(), reference.particles);
    system->release();
}

// The last argument names each case after its flight, so the names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Presets, ParticleFlightCase,
    testing::Values(Flight{"SunReadEveryFrame", [] { return ParticleSun::create(); }, 1, 400},
                    Flight{"SunNeverRead", [] { return ParticleSun::create(); }, 0, 900},
                    Flight{"SunReadNowAndThen", [] { return ParticleSun::create(); }, 97, 900},
                    Flight{"FireworksReadEveryFrame",
                           [] { return ParticleFireworks::createWithTotalParticles(20); }, 1, 500},
                    Flight{"ExplosionReadNowAndThen", [] { return ParticleExplosion::create(); },
                           13, 300},
                    Flight{"SnowNeverRead",
                           [] { return ParticleSnow::createWithTotalParticles(200); }, 0, 3000}),
    [](const testing::TestParamInfo<Flight>& info) { return std::string(info.param.name); });

TEST_F(ParticleFlightTest, ShrinkingTheTotalKeepsTheOldestAsTheyFlew) {
    ParticleSun* sun = ParticleSun::create();
    sun->retain();
    EveryFrame reference(*sun);
    for (int frame = 0; frame < 60; ++frame) {
        sun->update(1.0f / 60);
        reference.update(1.0f / 60);
    }
    ASSERT_GT(sun->getParticleCount(), 40u);
    sun->setTotalParticles(40);
    // Births are appended and removal keeps the order, so the first 40 are the oldest.
    reference.particles.resize(40);
    EXPECT_EQ(sun->getParticleCount(), 40u);
    expectSameParticles(sun->particles(), reference.particles);
    sun->release();
}

// A system made in the room one gone left (a larger one's, its slots played through) flies
// as one in a room of its own.
TEST_F(ParticleFlightTest, KeptRoomFliesAsAFreshOne) {
    // Made, flown, read and gone, the frame's release included.
    auto fly = [this](ParticleSun* sun) {
        for (int frame = 0; frame < 90; ++frame) sun->update(1.0f / 60);
        // A copy, because the frame after it may destroy the system.
        std::vector<Particle> flown = sun->particles();
        this->frame();
        return flown;
    };
    // With reuse off, this run gives the reference for a system that has room of its own.
    ParticleSystem::setRoomReused(false);
    const std::vector<Particle> fresh = fly(ParticleSun::create());
    ParticleSystem::setRoomReused(true);
    ParticleExplosion* gone = ParticleExplosion::create();
    for (int frame = 0; frame < 30; ++frame) gone->update(1.0f / 60);
    ASSERT_GT(gone->particles().size(), 0u);
    // The release pool lets the explosion go here, which leaves its room for the next system.
    frame();
    ParticleSun* reused = ParticleSun::create();
    EXPECT_GE(reused->particles().capacity(), 700u);  // the explosion's room
    expectSameParticles(fly(reused), fresh);
}

}  // namespace
