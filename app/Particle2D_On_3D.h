#pragma once

#include "engine/ParticlePresets.h"
#include "engine/RefVector.h"

namespace engine {
class Sprite3D;
}

// A fireworks shower whose particles are spinning 3D coins: each particle slot carries one
// coin model that follows it, for the big-win and wheel payout celebrations.
class Particle2D_On_3D : public engine::ParticleFireworks {
  public:
    // nullptr when the fireworks system cannot be set up.
    static Particle2D_On_3D* createWithTotalParticles(int count);
    bool initWithTotalParticles(int count) override;

    // Moves the particles, then puts each live particle's coin on it.
    void update(float dt) override;

    // In creation order, one per particle slot.
    const engine::RefVector<engine::Sprite3D>& getCoins() const { return _coins; }

    const char* getKind() const override { return "Particle2D_On_3D"; }

  private:
    void addCoin(int index);

    engine::RefVector<engine::Sprite3D> _coins;  // also children of the system
};
