#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/QuietPasses.h"

namespace engine {

// One call made to the audio engine. value carries the volume of the volume setters and the
// gain of a played effect.
struct AudioCall {
    std::string op, path;
    bool loop = false;
    unsigned handle = 0;
    float value = 0.0f;
};

// Background music and sound effects. Headless nothing is heard: the engine records its
// calls and keeps the state of each sound, which ends after the duration a test gives it.
class AudioEngine {
  public:
    static void preloadMusic(const std::string& path);
    // Replaces whatever music plays; a missing file leaves no music playing.
    static void playMusic(const std::string& path, bool loop);
    // Keeps the track loaded.
    static void stopMusic();
    static bool isMusicPlaying();
    static void setMusicVolume(float volume);
    static float getMusicVolume();
    // The track last played, kept after it stops; "" before any.
    static const std::string& currentMusic();

    static void preloadEffect(const std::string& path);
    // Also ends the sounds of that effect still playing.
    static void unloadEffect(const std::string& path);
    // A missing file plays nothing and answers 0, a handle no effect has. Handles start at 1
    // and are not reused, so a stale one cannot stop a newer effect.
    static unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                               float pan = 0.0f, float gain = 1.0f);
    // Ignores 0, unknown handles and effects that have ended.
    static void stopEffect(unsigned handle);
    static void stopAllEffects();
    static void setEffectsVolume(float volume);
    static float getEffectsVolume();
    static bool isEffectPlaying(unsigned handle);
    // Preloaded or played, and not unloaded since.
    static bool isEffectLoaded(const std::string& path);
    // At exit: stops everything and drops what was loaded.
    static void end();

    // Main loop: lets the sounds run for the frame's time. Inline, as most updates, of the
    // length foreseen, end nothing.
    static void update(double seconds) {
        if (!s_updates.quiet(seconds)) updateSlowly(seconds);
    }
    // The updates so far and where the next foreseen end is, read by the inline update.
    inline static QuietPasses s_updates;
    // Sounds' ends worked out ahead while the frames keep one length (the default), or each
    // sound's time counted down every update; the two end the same sounds on the same updates.
    static void setEndsForeseen(bool foreseen);
    static bool areEndsForeseen();
    // A play of one of the last few effects played finds its loaded text and time without a
    // search (the default); or every play looks both up anew. Same sounds, same record.
    static void setRepeatsRecalled(bool recalled);
    static bool areRepeatsRecalled();
    // A call recorded fills the room of one the record dropped (the default), or takes room of
    // its own: its texts then need no allocation. The same record either way.
    static void setRoomsReused(bool reused);
    static bool areRoomsReused();

    // Tests. Every file exists unless the hook says otherwise.
    static void setFileExistsHook(std::function<bool(const std::string& path)> exists);
    // How long a sound at path plays once; 1 s when not set.
    static void setDuration(const std::string& path, double seconds);
    static const std::vector<AudioCall>& calls();
    static void clearCalls();
    // Handles of the effects playing, in increasing order.
    static std::vector<unsigned> playingEffects();
    // Back to a fresh engine, handles from 1 again.
    static void reset();

  private:
    [[gnu::noinline]] static void updateSlowly(double seconds);
};

}  // namespace engine
