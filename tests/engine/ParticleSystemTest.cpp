/*
 * Runs presets and plain particle systems in a scene with a stepped clock and checks how many
 * particles live, when emission ends and which settings a property list gives. A system moves only
 * while it is in the running scene, so tests add it first and then advance time. Draws come from a
 * generator of each system's own: equal set-ups give equal particles and the engine's shared
 * generators are left alone. Systems that must outlast their scene or a frame are retained by the
 * test and released at its end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/ParticlePresets.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using ParticleSystemTest = testing_support::EngineTest;

// A preset to build with a given total, and whether it should still be emitting after two seconds.
struct PresetCase {
    const char* name;
    std::function<ParticleSystem*(int)> make;
    bool endless;
};

TEST_F(ParticleSystemTest, EndlessPresetsKeepEmittingWhileTheExplosionIsABurst) {
    const PresetCase cases[] = {
        {"sun", [](int n) { return ParticleSun::createWithTotalParticles(n); }, true},
        {"flower", [](int n) { return ParticleFlower::createWithTotalParticles(n); }, true},
        {"snow", [](int n) { return ParticleSnow::createWithTotalParticles(n); }, true},
        {"fireworks", [](int n) { return ParticleFireworks::createWithTotalParticles(n); }, true},
        {"explosion", [](int n) { return ParticleExplosion::createWithTotalParticles(n); }, false},
    };
    Scene* scene = runScene();
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = c.make(100);
        scene->addChild(system);
        advance(2.0);
        EXPECT_EQ(system->isActive(), c.endless);
        // Holds for the explosion too: it has stopped emitting by now, but its particles are still
        // in flight.
        EXPECT_GT(system->getParticleCount(), 0u);
        EXPECT_LE(system->getParticleCount(), 100u);
        scene->removeChild(system);
    }
}

TEST_F(ParticleSystemTest, ExplosionBurstsThenFinishesAndRemovesItself) {
    Scene* scene = runScene();
    ParticleExplosion* explosion = ParticleExplosion::create();
    // Keeps the explosion alive after it has taken itself out of the scene, so that its state can
    // still be read.
    explosion->retain();
    explosion->setAutoRemoveOnFinish(true);
    scene->addChild(explosion);
    advance(0.2);
    EXPECT_FALSE(explosion->isActive());
    // All 700 are born within the first 0.2 s and none has died yet.
    EXPECT_EQ(explosion->getParticleCount(), 700u);
    advance(3.0);
    size_t dwindled = explosion->getParticleCount();
    EXPECT_GT(dwindled, 0u);
    EXPECT_LT(dwindled, 700u);
    // Emission ended long ago, but removal waits for the last particle.
    EXPECT_EQ(explosion->getParent(), scene);
    advance(5.0);
    EXPECT_EQ(explosion->getParticleCount(), 0u);
    EXPECT_EQ(explosion->getParent(), nullptr);
    // Only the test's reference is left: the scene and the release pool have both let go.
    EXPECT_EQ(explosion->getReferenceCount(), 1u);
    explosion->release();
}

TEST_F(ParticleSystemTest, SunSettlesNearFull) {
    Scene* scene = runScene();
    ParticleSun* sun = ParticleSun::create();
    scene->addChild(sun);
    advance(0.25);
    // Taken while the system is still filling up; the later counts must exceed it and stay between
    // 280 and 350, where births and deaths balance.
    size_t early = sun->getParticleCount();
    std::vector<size_t> later;
    for (int i = 0; i < 4; ++i) {
        advance(1.5);
        later.push_back(sun->getParticleCount());
    }
    for (size_t count : later) {
        EXPECT_GT(count, early);
        EXPECT_GE(count, 280u);
        EXPECT_LE(count, 350u);
    }
}

TEST_F(ParticleSystemTest, NothingRunsOffScene) {
    Scene* scene = runScene();
    ParticleSun* sun = ParticleSun::create();
    // Outside a scene nothing else holds the system, and the frames of the coming second would
    // destroy it.
    sun->retain();
    advance(1.0);
    EXPECT_EQ(sun->getParticleCount(), 0u);
    scene->addChild(sun);
    advance(0.5);
    // Removed without cleanup. Five more seconds must then leave the count and the last particle's
    // position as they are.
    scene->removeChild(sun, false);
    std::vector<Vec2> frozen;
    for (const Particle& p : sun->particles()) frozen.push_back(p.position);
    advance(5.0);
    ASSERT_EQ(sun->getParticleCount(), frozen.size());
    EXPECT_EQ(sun->particles().back().position, frozen.back());
    sun->release();
}

TEST_F(ParticleSystemTest, LeavesTheSharedGeneratorsAlone) {
    auto draws = [] {
        // A braced list is evaluated from left to right, so the three generators are drawn from in
        // the same order each time.
        return std::vector<int64_t>{Random::next31(), engine::rand(),
                                    int64_t(engine::arc4random())};
    };
    Random::seed(77);
    engine::srand(77);
    engine::seedArc4random(77);
    std::vector<int64_t> expected = draws();
    // Drawing the expected values moved the generators on, so they are seeded again before the
    // particle systems run.
    Random::seed(77);
    engine::srand(77);
    engine::seedArc4random(77);
    Scene* scene = runScene();
    scene->addChild(ParticleFireworks::create());
    scene->addChild(ParticleSnow::create());
    advance(1.0);
    EXPECT_EQ(draws(), expected);
}

TEST_F(ParticleSystemTest, SameSetUpGivesTheSameParticles) {
    Scene* scene = runScene();
    ParticleFlower* a = ParticleFlower::create();
    ParticleFlower* b = ParticleFlower::create();
    scene->addChild(a);
    scene->addChild(b);
    advance(1.0);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    for (size_t i = 0; i < a->getParticleCount(); ++i)
        ASSERT_EQ(a->particles()[i].position, b->particles()[i].position) << i;
}

TEST_F(ParticleSystemTest, ASystemMadeAfterAnotherDrewStartsFromTheSameDraws) {
    ParticleSun* first = ParticleSun::create();
    first->setLiveParticlesForTest(8);
    // Copied, because the next call on this system sets its particles anew.
    const std::vector<Particle> drawn = first->particles();
    // Draws a second time, so a generator shared between systems would now be further on and the
    // later system would differ.
    first->setLiveParticlesForTest(8);
    ParticleSun* later = ParticleSun::create();
    later->setLiveParticlesForTest(8);
    ASSERT_EQ(later->particles().size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(later->particles()[i].position, drawn[i].position) << i;
        EXPECT_EQ(later->particles()[i].life, drawn[i].life) << i;
        EXPECT_EQ(later->particles()[i].size, drawn[i].size) << i;
    }
}

// Reads the particles right after the base update, as a 3D wrapper of fireworks does.
struct Watcher : ParticleFireworks {
    // One entry for each update, while firstPositions gets one only when a particle is alive, so
    // the two lists need not be equally long.
    std::vector<size_t> counts;
    std::vector<Vec2> firstPositions;
    static Watcher* createWithTotalParticles(int count) { return createCounted<Watcher>(count); }
    void update(float dt) override {
        // The base goes first, so what is read below is this frame's state and not the one before.
        ParticleFireworks::update(dt);
        counts.push_back(getParticleCount());
        if (getParticleCount() > 0) firstPositions.push_back(particles()[0].position);
    }
};

TEST_F(ParticleSystemTest, SubclassSeesLiveParticlesAfterTheBaseUpdate) {
    Scene* scene = runScene();
    Watcher* watcher = Watcher::createWithTotalParticles(50);
    scene->addChild(watcher);
    advance(0.5);
    ASSERT_FALSE(watcher->counts.empty());
    EXPECT_GT(watcher->counts.back(), 0u);
    EXPECT_EQ(watcher->counts.back(), watcher->getParticleCount());
    ASSERT_GE(watcher->firstPositions.size(), 2u);
    // Two reads in successive updates must differ: the first particle has moved, and the second
    // read did not get old positions.
    EXPECT_NE(watcher->firstPositions[0], watcher->firstPositions[1]);
}

TEST_F(ParticleSystemTest, LiveParticlesSetByATestFallAndDieOut) {
    Scene* scene = runScene();
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(10);
    system->setLife(1);
    system->setGravity(Vec2(0, -100));
    // The place of the system itself, which must not show up in the particles' positions below.
    system->setPosition(300, 300);
    scene->addChild(system);
    system->setLiveParticlesForTest(25);
    EXPECT_EQ(system->getParticleCount(), 10u);  // no more than the total
    system->setLiveParticlesForTest(3);
    EXPECT_EQ(system->getParticleCount(), 3u);
    advance(0.5);
    ASSERT_EQ(system->getParticleCount(), 3u);
    // Positions are in the emitter's space.
    EXPECT_EQ(system->particles()[0].position.x, 0);
    // Half a second under gravity -100 gives 100 * 0.5 * 0.5 / 2 = 12.5 downwards. Moving in steps
    // of 1/60 s comes to about 12.9, which the tolerance allows.
    EXPECT_NEAR(system->particles()[0].position.y, -12.5, 0.5);
    // Brings the total to 1.1 s, past the life of 1.
    advance(0.6);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->isActive());  // endless, only nothing to emit
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndResetStartsAgain) {
    Scene* scene = runScene();
    ParticleSun* sun = ParticleSun::create();
    scene->addChild(sun);
    advance(0.5);
    sun->stopSystem();
    size_t atStop = sun->getParticleCount();
    // With births ended, the count can only fall, and it does so gradually because the living
    // particles are not cut off.
    advance(0.2);
    EXPECT_LT(sun->getParticleCount(), atStop);
    advance(2.0);
    EXPECT_EQ(sun->getParticleCount(), 0u);
    EXPECT_EQ(sun->getParent(), scene);  // no auto-removal asked
    sun->resetSystem();
    advance(0.2);
    EXPECT_TRUE(sun->isActive());
    EXPECT_GT(sun->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PropertyListGivesTheNumbersAndMissingFileNone) {
    // Asked for before the file is written, so the answer is none.
    EXPECT_EQ(ParticleSystemQuad::create("GameButtons/particle_texture.plist"), nullptr);
    const std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "  <key>maxParticles</key><integer>120</integer>\n"
        "  <key>duration</key><real>-1</real>\n"
        "  <key>particleLifespan</key><real>2.0</real>\n"
        "  <key>speed</key><real>45.5</real>\n"
        "  <key>gravityx</key><real>3</real>\n"
        "  <key>gravityy</key><real>-20</real>\n"
        "  <key>startColorRed</key><real>0.25</real>\n"
        "  <key>blendAdditive</key><true/>\n"
        "  <key>textureFileName</key><string>particle_texture.png</string>\n"
        "</dict>\n</plist>\n";
    FileUtils::getInstance()->createDirectory(writablePath() + "GameButtons");
    // The directory has to be there before the file can be written into it; the relative path used
    // below is then found under the writable path.
    FileUtils::getInstance()->writeStringToFile(
        plist, writablePath() + "GameButtons/particle_texture.plist");
    ParticleSystemQuad* system = ParticleSystemQuad::create("GameButtons/particle_texture.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 120);
    EXPECT_EQ(system->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_FLOAT_EQ(system->getLife(), 2);
    EXPECT_FLOAT_EQ(system->getSpeed(), 45.5f);
    EXPECT_EQ(system->getGravity(), Vec2(3, -20));
    // The list gives no rate, so it is worked out as 120 particles / 2 s of life.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 60);  // the whole count over one life
    // Only red is in the list; the other three parts come out as 1.
    EXPECT_EQ(system->getStartColor(), Color4F(0.25f, 1, 1, 1));
    EXPECT_EQ(system->getTextureFileName(), "particle_texture.png");
}

}  // namespace
