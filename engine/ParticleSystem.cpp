#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Texture2D.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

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

bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init() || count < 0) return false;
    _totalParticles = count;
    _particles.reserve(size_t(count));
    return true;
}

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

void ParticleSystem::setTotalParticles(int count) {
    _totalParticles = std::max(count, 0);
    if (_particles.size() > size_t(_totalParticles)) _particles.resize(size_t(_totalParticles));
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleSystem::setLiveParticlesForTest(size_t count) {
    _particles.clear();
    while (_particles.size() < count && !isFull()) addParticle();
}

float ParticleSystem::spread() {
    return float(_generator() / 4294967296.0) * 2 - 1;
}

void ParticleSystem::addParticle() {
    // One draw per statement: the order of draws must not depend on the compiler.
    Particle particle;
    particle.life = std::max(0.0f, _life + _lifeVar * spread());
    particle.timeToLive = particle.life;
    particle.position.x = _sourcePosition.x + _posVar.x * spread();
    particle.position.y = _sourcePosition.y + _posVar.y * spread();
    float radians = (_angle + _angleVar * spread()) * kRadiansPerDegree;
    float speed = _speed + _speedVar * spread();
    particle.velocity = Vec2(std::cos(radians), std::sin(radians)) * speed;
    particle.size = std::max(0.0f, _startSize + _startSizeVar * spread());
    particle.color = _startColor;
    _particles.push_back(particle);
}

void ParticleSystem::update(float dt) {
    if (_active) {
        if (_emissionRate > 0 && !isFull()) {
            float interval = 1 / _emissionRate;
            _emitCounter += dt;
            while (!isFull() && _emitCounter > interval) {
                addParticle();
                _emitCounter -= interval;
            }
        }
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _elapsed > _duration) stopSystem();
    }
    for (Particle& particle : _particles) {
        particle.timeToLive -= dt;
        particle.velocity += _gravity * dt;
        particle.position += particle.velocity * dt;
        float age = particle.life > 0 ? 1 - particle.timeToLive / particle.life : 1;
        particle.color = blend(_startColor, _endColor, std::min(age, 1.0f));
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0; }),
                     _particles.end());
    if (!_active && _particles.empty()) finish();
}

void ParticleSystem::finish() {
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
    std::snprintf(text, sizeof text, "particles=%zu/%d %s%s%s", _particles.size(), _totalParticles,
                  _active ? "active" : "stopped", _texture ? " texture=" : "",
                  _texture ? _texture->getKey().c_str() : "");
    return text;
}

}  // namespace engine
