/*
 * Lets a fireworks particle system carry 3D coins. Setup creates the coins as children of the
 * system, and each update moves the particles first and then copies the position of live particle
 * i to coin i. The coins spin by their own endless actions, independent of the particle motion.
 */
#include "app/Particle2D_On_3D.h"

#include <algorithm>

#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite3D.h"

namespace {

constexpr const char* kCoinModel = "GameButtons/coin_object1.obj";
constexpr const char* kCoinTexture = "GameButtons/CylinderSurface_Color.tif";

}  // namespace

Particle2D_On_3D* Particle2D_On_3D::createWithTotalParticles(int count) {
    return createCounted<Particle2D_On_3D>(count);
}

bool Particle2D_On_3D::initWithTotalParticles(int count) {
    if (!ParticleFireworks::initWithTotalParticles(count)) return false;
    // A repeated init must not leave old coins in front, since coins and particles are paired by
    // index.
    _coins.clear();
    for (int i = 0; i < count; ++i) addCoin(i);
    return true;
}

void Particle2D_On_3D::addCoin(int index) {
    engine::Sprite3D* coin = engine::Sprite3D::create(kCoinModel, kCoinTexture);
    if (!coin) {
        // The shower still runs; the particles just carry nothing.
        log_printf("Particle2D_On_3D: no coin model '%s'", kCoinModel);
        return;
    }
    addChild(coin);
    coin->setRotation3D(engine::Vec3(90, 0, 0));
    // Alternate coins tumble and turn, so the shower does not spin in step.
    engine::Vec3 spin = index % 2 == 0 ? engine::Vec3(180, 0, 90) : engine::Vec3(0, 360, 0);
    coin->runAction(engine::RepeatForever::create(engine::RotateBy3D::create(0.5f, spin)));
    coin->setGlobalZOrder(2.0f);
    coin->setScale(1.8f);
    // Spreads the coins in depth: index 0 lies at 20, index 2 at 0 and index 5 at -30.
    coin->setPositionZ(float(20 - 10 * index));
    _coins.pushBack(coin);
}

void Particle2D_On_3D::update(float dt) {
    ParticleFireworks::update(dt);
    const auto& live = particles();
    // Either list may be the shorter one: fewer particles may be alive than slots, and a model
    // that failed to load added no coin.
    size_t count = std::min(live.size(), _coins.size());
    for (size_t i = 0; i < count; ++i) {
        engine::Sprite3D* coin = _coins.at(i);
        const engine::Vec2& position = live[i].position;
        coin->setPosition(position);
        // A particle still on the origin has not flown yet.
        coin->setVisible(!(position.x == 0 && position.y == 0));
    }
}
