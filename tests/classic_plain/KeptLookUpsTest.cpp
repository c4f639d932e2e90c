#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/JavaSide.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/TextureCache.h"
#include "tests/classic_plain/PlainSceneTest.h"
#include "tests/support/ScenePlaces.h"

namespace {

using testing_support::nodesOf;

// Spins of a plain machine with the network check's Java call and the dark overlays' image
// kept, or looked up anew at every use: every frame sends, records, logs and shows the same.
// The network goes away before a spin and comes back while it rolls, a reply to the spin
// report changes the machine's tuning, the network check's answer is registered anew and the
// texture cache emptied between spins, and the last spin is played on the other machine.
class KeptLookUpsTest : public PlainSceneTest, public testing::WithParamInterface<int> {
  protected:
    void TearDown() override {
        engine::JavaSide::setKeptCallsUsed(true);
        engine::TextureCache::setLookupsKept(true);
        PlainSceneTest::TearDown();
    }
    // What this frame added to the requests, the Java record and the log.
    std::string news() {
        std::string shown;
        const auto& exchanges = script->exchanges();
        for (; sent < exchanges.size(); ++sent)
            shown += exchanges[sent].url + ' ' + exchanges[sent].body + '\n';
        const std::vector<engine::JavaCall>& calls = engine::JavaSide::calls();
        for (javaCalls = std::min(javaCalls, calls.size()); javaCalls < calls.size(); ++javaCalls)
            shown += calls[javaCalls].name + ' ' + calls[javaCalls].arg +
                     (calls[javaCalls].found ? " found\n" : " missing\n");
        const std::vector<std::string>& lines = engine::Log::lines();
        const size_t written = engine::Log::written();
        for (size_t i = lines.size() - std::min(lines.size(), written - logged); i < lines.size();
             ++i)
            shown += lines[i] + '\n';
        logged = written;
        return shown;
    }
    void spins(int code, int count, std::vector<std::string>& frames) {
        if (!open(code)) return;
        playSpinsByFrame(
            count, [](int) {},
            [&](int spin, int f, int rolled) {
                if (spin == 1 && f == 0) {
                    answerWhere("game_user/spin", "{\"result\":1,\"machine_tuning\":1}");
                    online = false;
                }
                if (spin == 1 && rolled == 40) online = true;
                if (spin == 2 && f == 0) {
                    engine::JavaSide::registerBool(
                        engine::JavaSide::mainActivityClass(), "currentNetworkStatus", "()Z",
                        [this](const std::string&) { return online; });
                    engine::TextureCache::getInstance()->removeAllTextures();
                }
            },
            [&](int, int f) {
                std::string shown = news();
                if (f % 6 == 0) {
                    for (const std::string& line : engine::Screen::lines()) shown += line + '\n';
                }
                if (f % 3 == 0) nodesOf(engine::Director::getInstance()->getRunningScene(), shown);
                frames.push_back(shown);
            });
    }
    std::vector<std::string> play(bool kept) {
        engine::JavaSide::setKeptCallsUsed(kept);
        engine::TextureCache::setLookupsKept(kept);
        sent = javaCalls = 0;
        logged = engine::Log::written();
        std::vector<std::string> frames;
        spins(GetParam(), 3, frames);
        spins(GetParam() == 2003 ? 2007 : 2003, 1, frames);
        return frames;
    }

    size_t sent = 0, javaCalls = 0, logged = 0;
};

TEST_P(KeptLookUpsTest, KeptCallsAndImagesSendLogAndShowWhatFreshOnesDo) {
    const std::vector<std::string> fresh =
        expectSameFrames([this](bool kept) { return play(kept); });
    // The spins were reported, the network checked, and the dark overlays shown.
    std::string all;
    for (const std::string& frame : fresh) all += frame;
    EXPECT_NE(all.find("game_user/spin"), std::string::npos);
    EXPECT_NE(all.find("currentNetworkStatus"), std::string::npos);
    EXPECT_NE(all.find("reel_dark.png"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(PlainMachines, KeptLookUpsTest, testing::Values(2003, 2007));

}  // namespace
