#pragma once

#include "engine/ParticleSystemQuad.h"

namespace engine {

// The ready-made particle looks. Each keeps emitting for ever, except the explosion: a
// burst of a tenth of a second that finishes once its last particle dies.

class ParticleSun : public ParticleSystemQuad {
  public:
    static ParticleSun* create();
    static ParticleSun* createWithTotalParticles(int count);
    bool init() override;
    bool initWithTotalParticles(int count) override;
    const char* getKind() const override { return "ParticleSun"; }
};

class ParticleExplosion : public ParticleSystemQuad {
  public:
    static ParticleExplosion* create();
    static ParticleExplosion* createWithTotalParticles(int count);
    bool init() override;
    bool initWithTotalParticles(int count) override;
    const char* getKind() const override { return "ParticleExplosion"; }
};

class ParticleFlower : public ParticleSystemQuad {
  public:
    static ParticleFlower* create();
    static ParticleFlower* createWithTotalParticles(int count);
    bool init() override;
    bool initWithTotalParticles(int count) override;
    const char* getKind() const override { return "ParticleFlower"; }
};

// Falls across the whole visible width.
class ParticleSnow : public ParticleSystemQuad {
  public:
    static ParticleSnow* create();
    static ParticleSnow* createWithTotalParticles(int count);
    bool init() override;
    bool initWithTotalParticles(int count) override;
    const char* getKind() const override { return "ParticleSnow"; }
};

class ParticleFireworks : public ParticleSystemQuad {
  public:
    static ParticleFireworks* create();
    static ParticleFireworks* createWithTotalParticles(int count);
    bool init() override;
    bool initWithTotalParticles(int count) override;
    const char* getKind() const override { return "ParticleFireworks"; }
};

}  // namespace engine
