#include "engine/AudioEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "engine/BoundedRecord.h"
#include "engine/ExactSums.h"

namespace engine {
namespace {

// Sums of frame times fall a hair short of a round duration.
constexpr double kTimeTolerance = 1e-9;
constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
// Updates a sound's end is foreseen ahead at most; one that lasts longer is looked at again then.
constexpr uint64_t kForeseenUpdates = 1 << 16;

using exact_sums::sameBits;

// Where updates of a step end a sound with so much time left, as last worked out: sounds of the
// same length start again and again at the same step.
struct EndSeen {
    double left = -1, step = 0;
    uint64_t updates = 0;
    double then = 0;
};
EndSeen s_endsSeen[8];

EndSeen& endSeenFor(double left) {
    const uint64_t bits = exact_sums::bitsOf(left);
    return s_endsSeen[(bits ^ bits >> 17 ^ bits >> 34) & 7];
}

// A sound's time left moves by the same subtractions whether made every update or, while the
// updates are of one length, only on the update it ends, which is worked out ahead.
// Its path is the loaded effect's own text (or the music's), not a copy of it: the effect is
// dropped before its loaded text is.
struct Sound {
    const std::string* path = nullptr;
    bool loop = false;
    double left = 0.0;  // after `synced` updates
    uint64_t synced = 0;
    uint64_t endsAt = kNever;  // the update that ends it, or looks at it again
    double leftThen = 0.0;     // its time left after that update

    bool run(double seconds) {
        if (!loop) left -= seconds;
        return loop || left > kTimeTolerance;
    }

    // The updates up to `until` of `step` seconds, made one by one.
    void catchUp(uint64_t until, double step) {
        // Subtracting a step is adding its negation, to the bit.
        if (!loop && step != 0.0 && until > synced)
            left = exact_sums::stepped(left, -step, until - synced);
        synced = until;
    }

    // Where updates of `step` seconds end it.
    void foresee(double step) {
        endsAt = kNever;
        if (loop || step <= 0.0) return;
        EndSeen& seen = endSeenFor(left);
        if (!sameBits(seen.left, left) || !sameBits(seen.step, step)) {
            findEnd(step);
            seen = {left, step, endsAt - synced, leftThen};
            return;
        }
        endsAt = synced + seen.updates;
        leftThen = seen.then;
    }

    void findEnd(double step) {
        if (exact_sums::exact(left, -step, kForeseenUpdates)) {
            const double start = left;
            auto ends = [&](uint64_t k) {
                return !(exact_sums::sum(start, -step, k) > kTimeTolerance);
            };
            const uint64_t n =
                std::min(exact_sums::firstPassing(kForeseenUpdates,
                                                  std::ceil((start - kTimeTolerance) / step), ends),
                         kForeseenUpdates);
            endsAt = synced + n;
            leftThen = exact_sums::sum(start, -step, n);
            return;
        }
        double time = left;
        for (uint64_t n = 1; n <= kForeseenUpdates; ++n) {
            time -= step;
            if (!(time > kTimeTolerance) || n == kForeseenUpdates) {
                endsAt = synced + n;
                leftThen = time;
                return;
            }
        }
    }

    // At update `endsAt`: false when it ends there.
    bool reachEnd() {
        left = leftThen;
        synced = endsAt;
        return left > kTimeTolerance;
    }
};

// An effect played lately: its loaded text and its time, found again without a search.
struct RecentEffect {
    const std::string* text = nullptr;
    double seconds = 0.0;
};

struct AudioState {
    std::function<bool(const std::string&)> exists;
    std::map<std::string, double> durations;
    std::vector<AudioCall> calls;
    // Dropped calls' rooms, filled by the next calls recorded.
    SpareRooms<AudioCall> spareCalls;
    std::set<std::string> loadedEffects;
    std::string music;
    Sound playingMusic;
    bool musicPlaying = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    // By handle, in handle order: walked every frame, so a plain row rather than a tree.
    std::vector<std::pair<unsigned, Sound>> effects;
    unsigned nextHandle = 1;
    // The length the sounds' ends were foreseen for (the updates so far are counted inline).
    double step = 0.0;
    bool stepKnown = false;
    uint64_t nextEnd = kNever;  // no sound ends before this update
    // Most plays repeat one of a few effects, each of one length.
    std::array<RecentEffect, 4> recent;
    size_t nextRecent = 0;
};

bool& endsForeseen() {
    static bool foreseen = true;
    return foreseen;
}

bool& repeatsRecalled() {
    static bool recalled = true;
    return recalled;
}

// A plain pointer, without the guard of a local static: every frame asks for it.
AudioState* s_state = nullptr;

inline AudioState& state() {
    if (!s_state) s_state = new AudioState();
    return *s_state;
}

// What the inline update reads: no sound ends before `nextEnd` while the step stays.
void tellUpdates(const AudioState& s) {
    QuietPasses& updates = AudioEngine::s_updates;
    updates.armed = endsForeseen() && s.stepKnown;
    updates.until = s.nextEnd;
    updates.stepBits = exact_sums::bitsOf(s.step);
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

// Made in its place in the record: a sound a frame passes through no copies of its texts. The
// call's name is a literal, its length known where it is written: made inline there, its copy
// is one of a known length.
[[gnu::always_inline]] inline void record(std::string_view op, const std::string& path,
                                          bool loop = false, unsigned handle = 0,
                                          float value = 0.0f) {
    AudioState& s = state();
    AudioCall& call = appendBoundedReusing(s.calls, 4096, s.spareCalls);
    fillRoom(call.op, op);
    fillRoom(call.path, path);
    call.loop = loop;
    call.handle = handle;
    call.value = value;
}

void record(std::string_view op) {
    static const std::string kNoPath;
    record(op, kNoPath);
}

bool fileExists(const std::string& path) {
    const AudioState& s = state();
    return !s.exists || s.exists(path);
}

double durationOf(const AudioState& s, const std::string& path) {
    auto it = s.durations.find(path);
    return it == s.durations.end() ? 1.0 : it->second;
}

Sound startSound(const std::string& path, bool loop, double seconds) {
    AudioState& s = state();
    Sound sound;
    sound.path = &path;
    sound.loop = loop;
    sound.left = seconds;
    sound.synced = AudioEngine::s_updates.passes;
    if (s.stepKnown) {
        sound.foresee(s.step);
        s.nextEnd = std::min(s.nextEnd, sound.endsAt);
        tellUpdates(s);
    }
    return sound;
}

// The loaded text of the effect at path, loading it, and the time it plays.
const std::string& loadForPlay(AudioState& s, const std::string& path, double& seconds) {
    if (repeatsRecalled()) {
        for (const RecentEffect& recent : s.recent) {
            if (recent.text && *recent.text == path) {
                seconds = recent.seconds;
                return *recent.text;
            }
        }
    }
    const std::string& loaded = *s.loadedEffects.insert(path).first;
    seconds = durationOf(s, path);
    if (repeatsRecalled()) {
        s.recent[s.nextRecent] = RecentEffect{&loaded, seconds};
        s.nextRecent = (s.nextRecent + 1) % s.recent.size();
    }
    return loaded;
}

void forgetRecent(AudioState& s) {
    s.recent = {};
    s.nextRecent = 0;
}

// Every update one by one, as the sounds' own time runs.
[[gnu::noinline]] void runEveryUpdate(AudioState& s, double seconds) {
    if (s.musicPlaying) s.musicPlaying = s.playingMusic.run(seconds);
    for (auto it = s.effects.begin(); it != s.effects.end();) {
        it = it->second.run(seconds) ? std::next(it) : s.effects.erase(it);
    }
}

// Updates of another length than foreseen: each sound caught up to the last update and its end
// foreseen again.
void changeStep(AudioState& s, double seconds) {
    const uint64_t last = AudioEngine::s_updates.passes - 1;
    s.nextEnd = kNever;
    auto refit = [&](Sound& sound) {
        if (s.stepKnown) sound.catchUp(last, s.step);
        sound.synced = last;
        sound.foresee(seconds);
        s.nextEnd = std::min(s.nextEnd, sound.endsAt);
    };
    if (s.musicPlaying) refit(s.playingMusic);
    for (auto& entry : s.effects) refit(entry.second);
    s.step = seconds;
    s.stepKnown = true;
}

// The update of a foreseen end: the sounds that end now stop, the others due are foreseen again.
void reachEnds(AudioState& s) {
    const uint64_t now = AudioEngine::s_updates.passes;
    s.nextEnd = kNever;
    auto reach = [&](Sound& sound) {
        if (sound.endsAt == now) {
            if (!sound.reachEnd()) return false;
            sound.foresee(s.step);
        }
        s.nextEnd = std::min(s.nextEnd, sound.endsAt);
        return true;
    };
    if (s.musicPlaying) s.musicPlaying = reach(s.playingMusic);
    for (auto it = s.effects.begin(); it != s.effects.end();) {
        it = reach(it->second) ? std::next(it) : s.effects.erase(it);
    }
}

[[gnu::noinline]] void reachUpdate(AudioState& s, double seconds) {
    if (!s.stepKnown || !sameBits(seconds, s.step)) changeStep(s, seconds);
    if (AudioEngine::s_updates.passes >= s.nextEnd) reachEnds(s);
    tellUpdates(s);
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
    s.playingMusic = startSound(s.music, loop, durationOf(s, s.music));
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
    // The effects first: their paths are the loaded texts.
    forgetRecent(s);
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
        double seconds = 0.0;
        const std::string& loaded = loadForPlay(s, path, seconds);
        Sound sound = startSound(loaded, loop, seconds);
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
    forgetRecent(s);
    s.loadedEffects.clear();
}

void AudioEngine::updateSlowly(double seconds) {
    AudioState& s = state();
    if (!endsForeseen()) {
        // Each sound's time counted down by itself: the updates are not counted.
        --s_updates.passes;
        runEveryUpdate(s, seconds);
        return;
    }
    reachUpdate(s, seconds);
}

void AudioEngine::setEndsForeseen(bool foreseen) {
    AudioState& s = state();
    if (foreseen == endsForeseen()) return;
    // Every sound's time left brought up to date, then counted from here on the other way.
    if (s.stepKnown) {
        if (s.musicPlaying) s.playingMusic.catchUp(AudioEngine::s_updates.passes, s.step);
        for (auto& entry : s.effects) entry.second.catchUp(AudioEngine::s_updates.passes, s.step);
    }
    s.stepKnown = false;
    s.nextEnd = kNever;
    endsForeseen() = foreseen;
    tellUpdates(s);
}

bool AudioEngine::areEndsForeseen() {
    return endsForeseen();
}

void AudioEngine::setFileExistsHook(std::function<bool(const std::string& path)> exists) {
    state().exists = std::move(exists);
}

void AudioEngine::setDuration(const std::string& path, double seconds) {
    forgetRecent(state());
    state().durations[path] = seconds;
}

void AudioEngine::setRepeatsRecalled(bool recalled) {
    AudioState& s = state();
    forgetRecent(s);
    repeatsRecalled() = recalled;
}

bool AudioEngine::areRepeatsRecalled() {
    return repeatsRecalled();
}

void AudioEngine::setRoomsReused(bool reused) {
    state().spareCalls.setOn(reused);
}

bool AudioEngine::areRoomsReused() {
    return state().spareCalls.on;
}

const std::vector<AudioCall>& AudioEngine::calls() {
    return state().calls;
}

void AudioEngine::clearCalls() {
    AudioState& s = state();
    clearKeeping(s.calls, s.spareCalls);
}

std::vector<unsigned> AudioEngine::playingEffects() {
    std::vector<unsigned> handles;
    for (const auto& entry : state().effects) handles.push_back(entry.first);
    return handles;
}

void AudioEngine::reset() {
    state() = AudioState();
    s_updates = QuietPasses();
    tellUpdates(state());
}

}  // namespace engine
