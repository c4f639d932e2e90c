/*
 * Turns a table of constant looks into five ready-made emitters. A create call builds the object,
 * init or initWithTotalParticles settles the count, and initWithLook sets up the base system and
 * copies the look into it through the setters. The emission rate comes last, worked out from the
 * count the system holds and the look's duration or life. Snow adds a step of its own, a spread of
 * birth places taken from the Director's visible size.
 */
#include "engine/ParticlePresets.h"

#include "engine/Director.h"

namespace engine {
namespace {

// A ready-made look. The emission rate, when not fixed, spreads the whole count over one
// burst or, for endless systems, over one mean life, which keeps the system near full.
struct Look {
    int defaultCount;
    float duration;
    float fixedEmissionRate;  // 0: derived from the count
    float life, lifeVar;
    float speed, speedVar;
    float angle, angleVar;
    Vec2 gravity;
    float startSize, startSizeVar;
    Color4F startColor, endColor;
};

// Being negative, this fails the duration test in initWithLook, so an endless look spreads its
// count over its life.
constexpr float kEndless = ParticleSystem::DURATION_INFINITY;

// clang-format off
//                    count  duration  rate life  var   speed var angle var  gravity   size var
//                    start colour, end colour
const Look kSun       {350,  kEndless, 0,   1,    0.5f, 20,   5,  90,   360, {0, 0},   30,  10,
                       {0.76f, 0.25f, 0.12f, 1}, {0, 0, 0, 1}};
const Look kExplosion {700,  0.1f,     0,   5,    2,    70,   40, 90,   360, {0, 0},   15,  10,
                       {0.7f, 0.1f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 0}};
const Look kFlower    {250,  kEndless, 0,   4,    1,    80,   10, 90,   360, {0, 0},   30,  10,
                       {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}};
// The fixed 10 a second over a mean life of 45 seconds keeps about 450 flakes in the air, below
// the 700 allowed; a derived rate would be about 15.6.
const Look kSnow      {700,  kEndless, 10,  45,   15,   5,    1,  -90,  5,   {0, -1},  10,  5,
                       {1, 1, 1, 1}, {1, 1, 1, 0}};
// A spark fired straight up at 180 loses 90 a second, so it turns after 2 seconds and falls for
// the rest of its mean life of 3.5.
const Look kFireworks {1500, kEndless, 0,   3.5f, 1,    180,  50, 90,   20,  {0, -90}, 8,   2,
                       {0.5f, 0.5f, 0.5f, 1}, {0.1f, 0.1f, 0.1f, 0.2f}};
// clang-format on

// The base initialiser, called by name so that an override of a preset does not recurse.
bool initWithLook(ParticleSystemQuad& system, int count, const Look& look) {
    // On failure none of the look is applied and the caller's init fails with it.
    if (!system.ParticleSystemQuad::initWithTotalParticles(count)) return false;
    system.setDuration(look.duration);
    system.setLife(look.life);
    system.setLifeVar(look.lifeVar);
    system.setSpeed(look.speed);
    system.setSpeedVar(look.speedVar);
    system.setAngle(look.angle);
    system.setAngleVar(look.angleVar);
    system.setGravity(look.gravity);
    system.setStartSize(look.startSize);
    system.setStartSizeVar(look.startSizeVar);
    system.setStartColor(look.startColor);
    system.setEndColor(look.endColor);
    // The explosion spreads 700 over 0.1 seconds, 7000 a second; the endless flower spreads 250
    // over its life of 4 seconds, 62.5 a second. A look with neither a duration nor a fixed rate
    // needs a life above 0, as it is the divisor here.
    float span = look.duration > 0 ? look.duration : look.life;
    float rate = look.fixedEmissionRate > 0 ? look.fixedEmissionRate
                                            : float(system.getTotalParticles()) / span;
    system.setEmissionRate(rate);
    return true;
}

}  // namespace

ParticleSun* ParticleSun::create() {
    return createAndInit<ParticleSun>();
}
ParticleSun* ParticleSun::createWithTotalParticles(int count) {
    return createCounted<ParticleSun>(count);
}
bool ParticleSun::init() {
    // A virtual call, so a subclass that overrides initWithTotalParticles is set up by its own
    // version.
    return initWithTotalParticles(kSun.defaultCount);
}
bool ParticleSun::initWithTotalParticles(int count) {
    return initWithLook(*this, count, kSun);
}

ParticleExplosion* ParticleExplosion::create() {
    return createAndInit<ParticleExplosion>();
}
ParticleExplosion* ParticleExplosion::createWithTotalParticles(int count) {
    return createCounted<ParticleExplosion>(count);
}
bool ParticleExplosion::init() {
    return initWithTotalParticles(kExplosion.defaultCount);
}
bool ParticleExplosion::initWithTotalParticles(int count) {
    return initWithLook(*this, count, kExplosion);
}

ParticleFlower* ParticleFlower::create() {
    return createAndInit<ParticleFlower>();
}
ParticleFlower* ParticleFlower::createWithTotalParticles(int count) {
    return createCounted<ParticleFlower>(count);
}
bool ParticleFlower::init() {
    return initWithTotalParticles(kFlower.defaultCount);
}
bool ParticleFlower::initWithTotalParticles(int count) {
    return initWithLook(*this, count, kFlower);
}

ParticleSnow* ParticleSnow::create() {
    return createAndInit<ParticleSnow>();
}
ParticleSnow* ParticleSnow::createWithTotalParticles(int count) {
    return createCounted<ParticleSnow>(count);
}
bool ParticleSnow::init() {
    return initWithTotalParticles(kSnow.defaultCount);
}
bool ParticleSnow::initWithTotalParticles(int count) {
    if (!initWithLook(*this, count, kSnow)) return false;
    // Births spread this far to either side of the source position, so half the width covers the
    // whole of it around a centred source. The width is read once, so a later change of the
    // visible size does not reach this system.
    setPosVar(Vec2(Director::getInstance()->getVisibleSize().width / 2, 0));
    return true;
}

ParticleFireworks* ParticleFireworks::create() {
    return createAndInit<ParticleFireworks>();
}
ParticleFireworks* ParticleFireworks::createWithTotalParticles(int count) {
    return createCounted<ParticleFireworks>(count);
}
bool ParticleFireworks::init() {
    return initWithTotalParticles(kFireworks.defaultCount);
}
bool ParticleFireworks::initWithTotalParticles(int count) {
    return initWithLook(*this, count, kFireworks);
}

}  // namespace engine
