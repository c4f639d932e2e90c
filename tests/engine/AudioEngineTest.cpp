/*
 * Drives the static AudioEngine with made-up files and hand-fed time, then checks handles, what is
 * playing and the record of calls. Sounds end as update() is given seconds, so no test waits on a
 * real clock. Beyond the direct checks, three helpers run long fixed schedules and return what
 * they saw as text. Those texts are compared between two ways the engine can work, such as ends
 * foreseen or counted, and must match line for line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "tests/support/SameReads.h"

using namespace engine;

namespace {

class AudioEngineTest : public ::testing::Test {
  protected:
    // The engine's state is static and outlives a test, so handles, sounds and the record have to
    // start afresh each time.
    void SetUp() override { AudioEngine::reset(); }
};

void runFrames(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) AudioEngine::update(seconds);
}

}  // namespace

TEST_F(AudioEngineTest, HandlesStartAtOneAndAreNeverReused) {
    AudioEngine::setFileExistsHook(
        [](const std::string& path) { return path != "sounds/gone.mp3"; });
    EXPECT_EQ(AudioEngine::playEffect("sounds/reel_1.mp3"), 1u);
    EXPECT_EQ(AudioEngine::playEffect("sounds/reel_1.mp3"), 2u);
    AudioEngine::stopEffect(2);
    // A missing file answers 0 and uses up no handle: the next play gets 3, not 4.
    EXPECT_EQ(AudioEngine::playEffect("sounds/gone.mp3"), 0u);
    EXPECT_EQ(AudioEngine::playEffect("sounds/reel_2.mp3", true), 3u);
    EXPECT_EQ(AudioEngine::playingEffects(), (std::vector<unsigned>{1, 3}));
}

TEST_F(AudioEngineTest, StaleHandlesStopNothing) {
    unsigned ended = AudioEngine::playEffect("sounds/reel_stop.mp3");
    // One second is the default duration, so the first effect has ended and its handle is stale by
    // the time the second starts.
    runFrames(1, 1.0);
    unsigned newer = AudioEngine::playEffect("sounds/reel_stop.mp3", true);
    for (unsigned stale : {ended, 0u, 99u}) AudioEngine::stopEffect(stale);
    EXPECT_TRUE(AudioEngine::isEffectPlaying(newer));
    EXPECT_EQ(AudioEngine::calls().back().op, "stopEffect") << "ignored stops are still recorded";

    AudioEngine::stopEffect(newer);
    EXPECT_TRUE(AudioEngine::playingEffects().empty());
}

TEST_F(AudioEngineTest, SoundsEndAfterTheirDurationUnlessLooping) {
    struct Case {
        const char* name;
        double duration;  // 0: the default
        bool loop;
        int frames;
        double frameSeconds;
        bool playing;
    };
    // The default is one second: nine steps of 0.1 reach 0.9 and the sound still plays, while
    // sixty steps of 1/60 have to end it even though the rounded steps need not add up to exactly
    // 1. A sound also ends when one step lands right on its duration, as 2.5 does.
    const Case cases[] = {
        {"default, short of a second", 0, false, 9, 0.1, true},
        {"default, a second of sixtieths", 0, false, 60, 1.0 / 60, false},
        {"from the table, short", 2.5, false, 2, 1.0, true},
        {"from the table, reached", 2.5, false, 1, 2.5, false},
        {"looping", 0.5, true, 100, 1.0, true},
    };
    for (const Case& c : cases) {
        AudioEngine::reset();
        // One path serves as effect and as music, so a single duration is seen to hold for both.
        const std::string path = "sounds/bonusWin.mp3";
        if (c.duration > 0) AudioEngine::setDuration(path, c.duration);
        unsigned effect = AudioEngine::playEffect(path, c.loop);
        AudioEngine::playMusic(path, c.loop);
        runFrames(c.frames, c.frameSeconds);
        EXPECT_EQ(AudioEngine::isEffectPlaying(effect), c.playing) << "effect " << c.name;
        EXPECT_EQ(AudioEngine::isMusicPlaying(), c.playing) << "music " << c.name;
    }
}

TEST_F(AudioEngineTest, MusicIsReplacedAndStoppedButStaysCurrent) {
    AudioEngine::setFileExistsHook([](const std::string& path) { return path != "missing.mp3"; });
    AudioEngine::playMusic("ambience_back.mp3", true);
    AudioEngine::playMusic("ambience.mp3", true);
    EXPECT_EQ(AudioEngine::currentMusic(), "ambience.mp3");
    EXPECT_TRUE(AudioEngine::isMusicPlaying());

    AudioEngine::stopMusic();
    EXPECT_FALSE(AudioEngine::isMusicPlaying());
    EXPECT_EQ(AudioEngine::currentMusic(), "ambience.mp3");

    AudioEngine::playMusic("ambience_back.mp3", true);
    // The music before it loops and would go on by itself, so the silence shows that a failed play
    // still stops what was playing.
    AudioEngine::playMusic("missing.mp3", true);
    EXPECT_FALSE(AudioEngine::isMusicPlaying());
}

TEST_F(AudioEngineTest, UnloadingAndEndingSilenceEffects) {
    AudioEngine::preloadEffect("sounds/excitement.mp3");
    unsigned a = AudioEngine::playEffect("sounds/excitement.mp3", true);
    unsigned b = AudioEngine::playEffect("sounds/paidWheelBG.mp3", true);
    // Unloading a path stops the effects playing from it, looping ones too, and leaves those of
    // other paths alone.
    AudioEngine::unloadEffect("sounds/excitement.mp3");
    EXPECT_FALSE(AudioEngine::isEffectPlaying(a));
    EXPECT_FALSE(AudioEngine::isEffectLoaded("sounds/excitement.mp3"));
    EXPECT_TRUE(AudioEngine::isEffectPlaying(b));

    AudioEngine::playMusic("ambience.mp3", true);
    AudioEngine::end();
    EXPECT_TRUE(AudioEngine::playingEffects().empty());
    EXPECT_FALSE(AudioEngine::isMusicPlaying());
    EXPECT_FALSE(AudioEngine::isEffectLoaded("sounds/paidWheelBG.mp3"));
}

TEST_F(AudioEngineTest, RecordsEveryCall) {
    AudioEngine::preloadMusic("ambience.mp3");
    AudioEngine::setMusicVolume(0.5f);
    // The last argument, 0.25, is the one expected back in the record's value field.
    unsigned h = AudioEngine::playEffect("sounds/reel_3.mp3", true, 1.0f, 0.0f, 0.25f);
    AudioEngine::stopEffect(h);
    AudioEngine::stopAllEffects();

    struct Expected {
        const char* op;
        const char* path;
        bool loop;
        unsigned handle;
        float value;
    };
    // The stopEffect row carries a path though the call was given just a handle: the engine finds
    // the path from the effect that was playing. Calls without a path or handle record "" and 0.
    const Expected expected[] = {
        {"preloadMusic", "ambience.mp3", false, 0, 0.0f},
        {"setMusicVolume", "", false, 0, 0.5f},
        {"playEffect", "sounds/reel_3.mp3", true, h, 0.25f},
        {"stopEffect", "sounds/reel_3.mp3", false, h, 0.0f},
        {"stopAllEffects", "", false, 0, 0.0f},
    };
    const std::vector<AudioCall>& calls = AudioEngine::calls();
    // Stops the test on a wrong count, since the loop below indexes both lists by the size of the
    // record.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].op, expected[i].op) << i;
        EXPECT_EQ(calls[i].path, expected[i].path) << i;
        EXPECT_EQ(calls[i].loop, expected[i].loop) << i;
        EXPECT_EQ(calls[i].handle, expected[i].handle) << i;
        EXPECT_FLOAT_EQ(calls[i].value, expected[i].value) << i;
    }
    EXPECT_FLOAT_EQ(AudioEngine::getMusicVolume(), 0.5f);
}

namespace {

// Sounds played, stopped and ending over updates of changing lengths: what is playing after
// each update. With `switchEvery`, the way of counting changes that often.
std::vector<std::string> playSounds(int switchEvery) {
    // Handles go into the journal as numbers, so each session has to start counting from 1 again
    // for two journals to match.
    AudioEngine::reset();
    AudioEngine::setDuration("sounds/short.mp3", 0.1);
    AudioEngine::setDuration("sounds/odd.mp3", 0.35);
    AudioEngine::setDuration("music/theme.mp3", 2.0);
    std::vector<std::string> journal;
    unsigned stopped = 0;
    for (int n = 1; n <= 240; ++n) {
        // Testing switchEvery first keeps the remainder from dividing by zero and makes 0 mean
        // that the mode stays as it was set.
        if (switchEvery && n % switchEvery == 0)
            AudioEngine::setEndsForeseen(!AudioEngine::areEndsForeseen());
        if (n % 11 == 1) AudioEngine::playEffect("sounds/short.mp3");
        if (n % 17 == 3) stopped = AudioEngine::playEffect("sounds/odd.mp3");
        // Stops the sound six updates after its start, while part of its 0.35 seconds is left:
        // started at n = 3, stopped at n = 9. An end already worked out must then have no effect.
        if (n % 17 == 9) AudioEngine::stopEffect(stopped);
        // Loops when n is even, as at 34 and 92, and runs for the default second when n is odd, as
        // at 5 and 63. The loops begun before n = 200 last until stopAllEffects().
        if (n % 29 == 5) AudioEngine::playEffect("sounds/reel.mp3", n % 2 == 0);
        if (n == 2 || n == 150) AudioEngine::playMusic("music/theme.mp3", false);
        if (n == 200) AudioEngine::stopAllEffects();
        // Mostly sixtieths of a second, but an empty update at 40, six longer ones from 90 to 95
        // and half a second at 130, so that an end cannot be placed by counting updates alone.
        const double length = n == 40 ? 0.0 : n >= 90 && n < 96 ? 0.07 : n == 130 ? 0.5 : 1.0 / 60;
        AudioEngine::update(length);
        std::string line = std::to_string(n) + (AudioEngine::isMusicPlaying() ? " music" : "");
        for (unsigned handle : AudioEngine::playingEffects()) line += " " + std::to_string(handle);
        journal.push_back(line);
    }
    return journal;
}

}  // namespace

// Ends worked out ahead stop the same sounds on the same updates as time counted down each.
TEST_F(AudioEngineTest, ForeseenEndsMatchTimeCountedEveryUpdate) {
    AudioEngine::setEndsForeseen(false);
    const std::vector<std::string> counted = playSounds(0);
    // 0 keeps foreseen ends for the whole session. 13 and 50 flip the mode while sounds are
    // playing, so their time left has to carry over from one way of counting to the other.
    for (int switchEvery : {0, 13, 50}) {
        AudioEngine::setEndsForeseen(true);
        EXPECT_EQ(playSounds(switchEvery), counted) << "switched every " << switchEvery;
    }
    AudioEngine::setEndsForeseen(true);
    // Sounds start and end all through the session.
    int changes = 0;
    // Each line opens with its update number, which differs from line to line, so the comparison
    // starts after the first space. Enough changes have to turn up, or equal journals would prove
    // little.
    for (size_t i = 1; i < counted.size(); ++i)
        if (counted[i].substr(counted[i].find(' ') + 1) !=
            counted[i - 1].substr(counted[i - 1].find(' ') + 1))
            ++changes;
    EXPECT_GT(changes, 40);
}

TEST_F(AudioEngineTest, AStopNamesItsEffectsPathWhateverWasLoadedAndUnloadedMeanwhile) {
    const unsigned kept = AudioEngine::playEffect("sounds/reel_1.mp3", true);
    const unsigned dropped = AudioEngine::playEffect("sounds/reel_2.mp3", true);
    for (int i = 0; i < 40; ++i) {
        const std::string path = "sounds/coins_" + std::to_string(i) + ".mp3";
        // Each path is loaded, stopped and unloaded within one pass, so forty paths come and go
        // while the two effects above keep playing.
        AudioEngine::stopEffect(AudioEngine::playEffect(path, true));
        AudioEngine::unloadEffect(path);
    }
    AudioEngine::unloadEffect("sounds/reel_2.mp3");
    // The same path plays again under a new handle. The old handle stays dead: stopping it records
    // an empty path, though "sounds/reel_2.mp3" is playing once more.
    const unsigned again = AudioEngine::playEffect("sounds/reel_2.mp3", true);
    struct Case {
        unsigned handle;
        const char* path;
    };
    for (const Case& c :
         {Case{kept, "sounds/reel_1.mp3"}, Case{dropped, ""}, Case{again, "sounds/reel_2.mp3"}}) {
        AudioEngine::stopEffect(c.handle);
        EXPECT_EQ(AudioEngine::calls().back().path, c.path) << c.handle;
    }
    EXPECT_TRUE(AudioEngine::playingEffects().empty());
    // The music played last stays current however the effects went.
    AudioEngine::playMusic("ambience.mp3", true);
    // Unloading the path as an effect does not touch the music, even though both have the same
    // name.
    AudioEngine::unloadEffect("ambience.mp3");
    EXPECT_TRUE(AudioEngine::isMusicPlaying());
    EXPECT_EQ(AudioEngine::currentMusic(), "ambience.mp3");
}

// Effects started at different frames with different durations end each on its own frame;
// those left answer in handle order.
TEST_F(AudioEngineTest, EffectsEndEachOnItsOwnFrameAndTheRestStayInHandleOrder) {
    struct Play {
        int frame;
        const char* path;
        bool loop;
    };
    AudioEngine::setDuration("sounds/short.mp3", 0.5);
    AudioEngine::setDuration("sounds/long.mp3", 2.0);
    // Handles follow this order, 1 to 6. The ends do not: handle 2 lasts 30 updates and goes on
    // frame 29, while handle 1, with 120 updates, stays until frame 119. Handle 4 loops and is the
    // one left at the end.
    const Play plays[] = {{0, "sounds/long.mp3", false},   {0, "sounds/short.mp3", false},
                          {10, "sounds/other.mp3", false}, {20, "sounds/short.mp3", true},
                          {25, "sounds/short.mp3", false}, {40, "sounds/long.mp3", false}};
    // The plain count of each sound's time left, frame by frame.
    std::map<unsigned, double> left;
    std::map<unsigned, bool> loops;
    for (int frame = 0; frame < 200; ++frame) {
        for (const Play& p : plays) {
            if (p.frame != frame) continue;
            const unsigned h = AudioEngine::playEffect(p.path, p.loop);
            const std::string path = p.path;
            // Has to agree with the durations set above; a path without one gets the default
            // second.
            left[h] = path == "sounds/short.mp3" ? 0.5 : path == "sounds/long.mp3" ? 2.0 : 1.0;
            loops[h] = p.loop;
        }
        AudioEngine::update(1.0 / 60);
        std::vector<unsigned> expected;
        for (auto it = left.begin(); it != left.end();) {
            if (!loops[it->first]) it->second -= 1.0 / 60;
            // Taking 1/60 away over and over leaves a tiny rounding remainder where zero is meant,
            // so anything up to 1e-9 counts as ended. The map is sorted by handle, which puts the
            // expected list in handle order.
            if (loops[it->first] || it->second > 1e-9) {
                expected.push_back(it->first);
                ++it;
            } else {
                it = left.erase(it);
            }
        }
        ASSERT_EQ(AudioEngine::playingEffects(), expected) << frame;
        // Handles not yet given out are asked about too and have to answer false.
        for (unsigned h = 1; h <= 6; ++h)
            EXPECT_EQ(AudioEngine::isEffectPlaying(h), left.count(h) > 0) << frame << " " << h;
    }
    EXPECT_EQ(AudioEngine::playingEffects(), (std::vector<unsigned>{4}));
}

namespace {

// A session of repeated plays over more effects than are remembered, with durations set, effects
// unloaded, the engine ended and a file missing on the way: after each update what plays, then
// the whole record.
std::vector<std::string> repeatedPlays() {
    AudioEngine::reset();
    AudioEngine::setFileExistsHook(
        [](const std::string& path) { return path != "sounds/gone.mp3"; });
    const char* const paths[] = {"sounds/reel_stop.mp3", "sounds/reel_1.mp3", "sounds/coins.mp3",
                                 "sounds/gone.mp3",      "sounds/flash.mp3",  "sounds/bonus.mp3"};
    std::vector<std::string> journal;
    for (int n = 1; n <= 300; ++n) {
        // 7n leaves the same remainder as n when divided by 6, so the index walks through the
        // paths in turn, and n / 13 shifts it by one every 13 updates: n = 12 gives 0 and n = 13
        // gives 2.
        const char* path = paths[(n * 7 + n / 13) % 6];
        if (n % 3 != 0) AudioEngine::playEffect(path, n % 37 == 0);
        // Brings back the first path every fifth update, so that it recurs often and sometimes
        // starts twice in one update.
        if (n % 5 == 0) AudioEngine::playEffect(paths[0]);
        if (n % 23 == 0) AudioEngine::stopEffect(AudioEngine::playEffect(paths[2]));
        // The duration changes after the path has already been played, so later plays must end
        // after 0.3 seconds and not after the default second they had before.
        if (n == 40) AudioEngine::setDuration(paths[0], 0.3);
        if (n == 90) AudioEngine::setDuration(paths[2], 0.35);
        if (n == 120 || n == 200) AudioEngine::unloadEffect(paths[0]);
        if (n == 150) AudioEngine::end();
        if (n == 60 || n == 220) AudioEngine::playMusic("music/theme.mp3", n == 220);
        const double length = n >= 100 && n < 110 ? 0.07 : n == 170 ? 0.0 : 1.0 / 60;
        AudioEngine::update(length);
        std::string line = std::to_string(n) + (AudioEngine::isMusicPlaying() ? " music" : "");
        for (unsigned handle : AudioEngine::playingEffects()) line += " " + std::to_string(handle);
        journal.push_back(line);
    }
    // The calls are added after the last update, so a difference in the record shows even where
    // the same sounds played.
    for (const AudioCall& call : AudioEngine::calls()) {
        journal.push_back(call.op + ' ' + call.path + ' ' + std::to_string(call.loop) + ' ' +
                          std::to_string(call.handle) + ' ' + std::to_string(call.value));
    }
    return journal;
}

}  // namespace

// Plays that find their effect among the last few and take the last start's end play, end and
// record what plays looked up and worked out anew do.
TEST_F(AudioEngineTest, RecalledRepeatsPlayAndRecordWhatFreshLookupsDo) {
    // The run with recall off is the measure for the other. Recall is switched on again before the
    // second run and stays on afterwards.
    AudioEngine::setRepeatsRecalled(false);
    const std::vector<std::string> fresh = repeatedPlays();
    AudioEngine::setRepeatsRecalled(true);
    const std::vector<std::string> recalled = repeatedPlays();
    ASSERT_EQ(fresh.size(), recalled.size());
    for (size_t i = 0; i < fresh.size(); ++i) ASSERT_EQ(fresh[i], recalled[i]) << i;
    EXPECT_TRUE(AudioEngine::areRepeatsRecalled());
}

namespace {

// Plays, stops and volume calls of a few paths and of new ones, with the record emptied now and
// then and, in the long cases, trimmed.
struct RecordCase {
    const char* name;
    int calls;
    int clearEvery;  // 0: never
};

std::vector<std::string> recordedWith(bool reused, const RecordCase& c) {
    AudioEngine::reset();
    AudioEngine::setRoomsReused(reused);
    const std::string paths[] = {"sounds/reel_stop.mp3", "sounds/btn_click.mp3", "s.mp3",
                                 "sounds/a_rather_longer_folder/with_a_long_name.mp3"};
    auto shown = [](const AudioCall& call) {
        return call.op + ' ' + call.path + ' ' + std::to_string(call.loop) + ' ' +
               std::to_string(call.handle) + ' ' + std::to_string(call.value);
    };
    std::vector<std::string> read;
    unsigned last = 0;
    for (int n = 0; n < c.calls; ++n) {
        // Every 29th call brings a path not used before; the others take turns among four paths of
        // quite different lengths, so a reused room gets both longer and shorter text than it
        // held.
        const std::string path =
            n % 29 == 0 ? "sounds/new_" + std::to_string(n) + ".mp3" : paths[(n * 5 + n / 7) % 4];
        switch (n % 6) {
            // Within this case n is a multiple of 6, so the effect loops when n is also a multiple
            // of 12. The handle is kept for the stop in the next step.
            case 0: last = AudioEngine::playEffect(path, n % 4 == 0); break;
            case 1: AudioEngine::stopEffect(last); break;
            case 2: AudioEngine::setEffectsVolume(float(n % 10) / 10); break;
            case 3: AudioEngine::playMusic(path, true); break;
            case 4: AudioEngine::stopAllEffects(); break;
            default: AudioEngine::preloadEffect(path); break;
        }
        AudioEngine::update(1.0 / 60);
        // Emptying comes before reading, so both can fall on the same step: with clearEvery 50, n
        // = 49 clears the record and then reads a size of 0.
        if (c.clearEvery > 0 && n % c.clearEvery == c.clearEvery - 1) AudioEngine::clearCalls();
        if (n % 7 == 0) {
            const std::vector<AudioCall>& calls = AudioEngine::calls();
            std::string latest = std::to_string(calls.size());
            // Shows at most the last twelve calls. Taking the smaller of size and 12 keeps the
            // unsigned start from wrapping below zero when the record is short.
            for (size_t i = calls.size() - std::min<size_t>(calls.size(), 12); i < calls.size(); ++i)
                latest += '|' + shown(calls[i]);
            read.push_back(latest);
        }
    }
    for (const AudioCall& call : AudioEngine::calls()) read.push_back(shown(call));
    return read;
}

}  // namespace

// Calls recorded into the rooms of calls the record dropped or emptied read as calls of rooms of
// their own.
TEST_F(AudioEngineTest, CallsInReusedRoomsReadAsCallsInRoomsOfTheirOwn) {
    const RecordCase cases[] = {
        {"repeats", 300, 0},
        {"emptied as spins end", 600, 50},
        {"trimmed", 9000, 0},
        {"trimmed again, the rows traded", 17000, 0},
        {"trimmed and emptied", 9000, 2500},
    };
    testing_support::expectSameReads(cases, recordedWith);
    // Reuse has to be on again once both ways have been read, or later tests would run without it.
    EXPECT_TRUE(AudioEngine::areRoomsReused());
}
