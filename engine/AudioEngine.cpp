#include "engine/AudioEngine.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/BoundedRecord.h"

namespace engine {
namespace {

// Sums of frame times fall a hair short of a round duration.
constexpr double kTimeTolerance = 1e-9;

// Its path is the loaded effect's own text (or the music's), not a copy of it: the effect is
// dropped before its loaded text is.
struct Sound {
    const std::string* path = nullptr;
    bool loop = false;
    double left = 0.0;

    bool run(double seconds) {
        if (!loop) left -= seconds;
        return loop || left > kTimeTolerance;
    }
};

struct AudioState {
    std::function<bool(const std::string&)> exists;
    std::map<std::string, double> durations;
    std::vector<AudioCall> calls;
    std::set<std::string> loadedEffects;
    std::string music;
    Sound playingMusic;
    bool musicPlaying = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    // By handle, in handle order: walked every frame, so a plain row rather than a tree.
    std::vector<std::pair<unsigned, Sound>> effects;
    unsigned nextHandle = 1;
};

AudioState& madeState() {
    static AudioState s;
    return s;
}

// Asked several times a frame: the made state without the guard of its first use each time.
AudioState* s_state = nullptr;

inline AudioState& state() {
    if (!s_state) s_state = &madeState();
    return *s_state;
}

using Effects = std::vector<std::pair<unsigned, Sound>>;

// Where the handle's effect is, or would go.
Effects::iterator placeOf(Effects& effects, unsigned handle) {
    return std::lower_bound(
        effects.begin(), effects.end(), handle,
        [](const std::pair<unsigned, Sound>& effect, unsigned h) { return effect.first < h; });
}

Effects::iterator effectAt(Effects& effects, unsigned handle) {
    auto it = placeOf(effects, handle);
    return it != effects.end() && it->first == handle ? it : effects.end();
}

// Made in its place in the record: a sound a frame passes through no copies of its texts.
void record(const char* op, const std::string& path, bool loop = false, unsigned handle = 0,
            float value = 0.0f) {
    AudioCall& call = appendBoundedPlace(state().calls, 4096);
    call.op = op;
    call.path = path;
    call.loop = loop;
    call.handle = handle;
    call.value = value;
}

void record(const char* op) {
    AudioCall& call = appendBoundedPlace(state().calls, 4096);
    call.op = op;
}

bool fileExists(const std::string& path) {
    const AudioState& s = state();
    return !s.exists || s.exists(path);
}

Sound startSound(const std::string& path, bool loop) {
    const AudioState& s = state();
    auto it = s.durations.find(path);
    return Sound{&path, loop, it == s.durations.end() ? 1.0 : it->second};
}

}  // namespace

void AudioEngine::preloadMusic(const std::string& path) {
    record("preloadMusic", path);
}

void AudioEngine::playMusic(const std::string& path, bool loop) {
    AudioState& s = state();
    bool found = fileExists(path);
    record("playMusic", path, loop);
    s.musicPlaying = found;
    if (!found) return;
    s.music = path;
    s.playingMusic = startSound(s.music, loop);
}

void AudioEngine::stopMusic() {
    record("stopMusic", state().music);
    state().musicPlaying = false;
}

bool AudioEngine::isMusicPlaying() {
    return state().musicPlaying;
}

void AudioEngine::setMusicVolume(float volume) {
    record("setMusicVolume", std::string(), false, 0, volume);
    state().musicVolume = volume;
}

float AudioEngine::getMusicVolume() {
    return state().musicVolume;
}

const std::string& AudioEngine::currentMusic() {
    return state().music;
}

void AudioEngine::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
    if (fileExists(path)) state().loadedEffects.insert(path);
}

void AudioEngine::unloadEffect(const std::string& path) {
    AudioState& s = state();
    record("unloadEffect", path);
    s.effects.erase(std::remove_if(s.effects.begin(), s.effects.end(),
                                   [&path](const std::pair<unsigned, Sound>& effect) {
                                       return *effect.second.path == path;
                                   }),
                    s.effects.end());
    s.loadedEffects.erase(path);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float /*pan*/,
                                 float gain) {
    AudioState& s = state();
    unsigned handle = 0;
    if (fileExists(path)) {
        handle = s.nextHandle++;
        // After four billion plays the count wraps; 0 still stays the answer for no sound.
        if (s.nextHandle == 0) s.nextHandle = 1;
        const std::string& loaded = *s.loadedEffects.insert(path).first;
        Sound sound = startSound(loaded, loop);
        auto at = placeOf(s.effects, handle);
        if (at != s.effects.end() && at->first == handle) {
            at->second = sound;
        } else {
            s.effects.emplace(at, handle, sound);
        }
    }
    record("playEffect", path, loop, handle, gain);
    return handle;
}

void AudioEngine::stopEffect(unsigned handle) {
    AudioState& s = state();
    auto it = effectAt(s.effects, handle);
    static const std::string kNoPath;
    record("stopEffect", it == s.effects.end() ? kNoPath : *it->second.path, false, handle);
    if (it != s.effects.end()) s.effects.erase(it);
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    state().effects.clear();
}

void AudioEngine::setEffectsVolume(float volume) {
    record("setEffectsVolume", std::string(), false, 0, volume);
    state().effectsVolume = volume;
}

float AudioEngine::getEffectsVolume() {
    return state().effectsVolume;
}

bool AudioEngine::isEffectPlaying(unsigned handle) {
    AudioState& s = state();
    return effectAt(s.effects, handle) != s.effects.end();
}

bool AudioEngine::isEffectLoaded(const std::string& path) {
    return state().loadedEffects.count(path) > 0;
}

void AudioEngine::end() {
    AudioState& s = state();
    record("end");
    s.musicPlaying = false;
    s.effects.clear();
    s.loadedEffects.clear();
}

void AudioEngine::update(double seconds) {
    AudioState& s = state();
    if (s.musicPlaying) s.musicPlaying = s.playingMusic.run(seconds);
    s.effects.erase(std::remove_if(s.effects.begin(), s.effects.end(),
                                   [seconds](std::pair<unsigned, Sound>& effect) {
                                       return !effect.second.run(seconds);
                                   }),
                    s.effects.end());
}

void AudioEngine::setFileExistsHook(std::function<bool(const std::string& path)> exists) {
    state().exists = std::move(exists);
}

void AudioEngine::setDuration(const std::string& path, double seconds) {
    state().durations[path] = seconds;
}

const std::vector<AudioCall>& AudioEngine::calls() {
    return state().calls;
}

void AudioEngine::clearCalls() {
    state().calls.clear();
}

std::vector<unsigned> AudioEngine::playingEffects() {
    std::vector<unsigned> handles;
    for (const auto& entry : state().effects) handles.push_back(entry.first);
    return handles;
}

void AudioEngine::reset() {
    state() = AudioState();
}

}  // namespace engine
