#pragma once

#include <string>

#include "engine/ParticleSystem.h"

namespace engine {

// The particle system the game creates: the ready-made looks derive from it, and it also
// loads a look from a particle property list.
class ParticleSystemQuad : public ParticleSystem {
  public:
    static ParticleSystemQuad* create();
    // Answers nullptr when the file is missing.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(int count);
    virtual bool initWithFile(const std::string& plistFile);

    const std::string& getPlistFile() const { return _plistFile; }
    // The texture the property list names; loading it is left to whoever owns the cache.
    const std::string& getTextureFileName() const { return _textureFileName; }

    const char* getKind() const override { return "ParticleSystemQuad"; }

    ParticleSystemQuad() = default;

  private:
    std::string _plistFile;
    std::string _textureFileName;
};

}  // namespace engine
