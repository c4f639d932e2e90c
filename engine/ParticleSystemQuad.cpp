/*
 * Builds an emitter from a property list file. initWithFile reads the file into a map, initialises
 * the system with the file's particle count, then applies the numbers, the colours, the emission
 * rate and the texture in that order. Entries the file leaves out keep what the system already
 * holds, except for the count and the rate, which have fallbacks of their own.
 */
#include "engine/ParticleSystemQuad.h"

#include "engine/FileUtils.h"
#include "engine/PropertyList.h"
#include "engine/TextureCache.h"
#include "engine/Value.h"

namespace engine {
namespace {

// Ties a key of the file to the setter that takes its number; lambdas without captures convert to
// the plain function pointer.
struct NumberKey {
    const char* key;
    void (*apply)(ParticleSystem&, float);
};

const NumberKey kNumberKeys[] = {
    {"duration", [](ParticleSystem& s, float v) { s.setDuration(v); }},
    {"particleLifespan", [](ParticleSystem& s, float v) { s.setLife(v); }},
    {"particleLifespanVariance", [](ParticleSystem& s, float v) { s.setLifeVar(v); }},
    {"speed", [](ParticleSystem& s, float v) { s.setSpeed(v); }},
    {"speedVariance", [](ParticleSystem& s, float v) { s.setSpeedVar(v); }},
    {"angle", [](ParticleSystem& s, float v) { s.setAngle(v); }},
    {"angleVariance", [](ParticleSystem& s, float v) { s.setAngleVar(v); }},
    {"gravityx",
     [](ParticleSystem& s, float v) {
         // The file gives the two halves of a vector under separate keys, so each entry sets its
         // own half and carries the other over.
         s.setGravity({v, s.getGravity().y});
     }},
    {"gravityy",
     [](ParticleSystem& s, float v) {
         s.setGravity({s.getGravity().x, v});
     }},
    {"sourcePositionVariancex",
     [](ParticleSystem& s, float v) {
         s.setPosVar({v, s.getPosVar().y});
     }},
    {"sourcePositionVariancey",
     [](ParticleSystem& s, float v) {
         s.setPosVar({s.getPosVar().x, v});
     }},
    {"startParticleSize", [](ParticleSystem& s, float v) { s.setStartSize(v); }},
    {"startParticleSizeVariance", [](ParticleSystem& s, float v) { s.setStartSizeVar(v); }},
};

// The colour comes in by value as the fallback: a channel whose key is absent keeps the caller's
// value.
Color4F readColor(const ValueMap& entries, const std::string& prefix, Color4F color) {
    float* parts[] = {&color.r, &color.g, &color.b, &color.a};
    const char* names[] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        auto it = entries.find(prefix + names[i]);
        if (it != entries.end()) *parts[i] = it->second.asFloat();
    }
    return color;
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create() {
    return createAndInit<ParticleSystemQuad>();
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new ParticleSystemQuad();
    if (system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    return createCounted<ParticleSystemQuad>(count);
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    // Leaves before anything is set up, and create then deletes the system and returns null.
    if (!files->isFileExist(plistFile)) return false;
    const ValueMap entries = PropertyList::readMapFromFile(plistFile);
    auto number = [&entries](const char* key, float fallback) {
        auto it = entries.find(key);
        return it == entries.end() ? fallback : it->second.asFloat();
    };
    // A file without maxParticles gives a count of 0: the system is valid but always full, so it
    // never emits. A negative count fails.
    if (!initWithTotalParticles(int(number("maxParticles", 0)))) return false;
    _plistFile = plistFile;
    for (const NumberKey& entry : kNumberKeys) {
        // Tested first so that an absent key leaves the setting as it is instead of making it 0.
        if (entries.count(entry.key)) entry.apply(*this, number(entry.key, 0));
    }
    setStartColor(readColor(entries, "startColor", getStartColor()));
    setEndColor(readColor(entries, "finishColor", getEndColor()));
    // The whole count over one life, unless the file gives a rate.
    float everyLife = getLife() > 0 ? float(getTotalParticles()) / getLife() : 0;
    setEmissionRate(number("emissionRate", everyLife));
    auto texture = entries.find("textureFileName");
    if (texture != entries.end()) {
        _textureFileName = texture->second.asString();
        // An image that does not load is no failure: the system keeps the file's texture name and
        // goes on without setting a texture.
        if (Texture2D* loaded = TextureCache::getInstance()->addImage(_textureFileName))
            setTexture(loaded);
    }
    return true;
}

}  // namespace engine
