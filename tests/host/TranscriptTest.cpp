/*
 * Checks what host::Transcript writes, by pointing it at a temporary file and reading that back.
 * The transcript is one shared object, so the fixture gives it a file before each test and returns
 * it to stdout afterwards. Each call to written takes the text so far and starts a new file, which
 * lets a test look at one step at a time.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/AssetCatalog.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "host/Transcript.h"
#include "tests/support/EngineTest.h"

namespace {

class TranscriptTest : public testing_support::EngineTest {
  protected:
    // Everything the transcript wrote since the last call.
    std::string written() {
        // The same stream is written and then read, which C allows only with a flush or a
        // reposition in between.
        std::fflush(out);
        std::string text;
        std::rewind(out);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, n);
        std::fclose(out);
        out = std::tmpfile();
        // The old file is closed by now, so the transcript must get the new one before it prints
        // again.
        host::Transcript::get().setOutput(out);
        return text;
    }
    void SetUp() override {
        EngineTest::SetUp();
        engine::AssetCatalog::getInstance()->setActive(false);
        out = std::tmpfile();
        host::Transcript::get().setOutput(out);
    }
    void TearDown() override {
        // Output is redirected before the file is closed; otherwise the shared transcript would
        // keep a dead handle.
        host::Transcript::get().setOutput(stdout);
        std::fclose(out);
        EngineTest::TearDown();
    }
    std::FILE* out = nullptr;
};

TEST_F(TranscriptTest, AScreenIsPrintedWhenWhatShowsChangesNotWhenHiddenNodesDo) {
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* shown = engine::Sprite::create("shown.png");
    engine::Sprite* hidden = engine::Sprite::create("hidden.png");
    hidden->setVisible(false);
    scene->addChild(shown);
    scene->addChild(hidden);
    director()->runWithScene(scene);
    frame();

    host::Transcript& transcript = host::Transcript::get();
    transcript.screenIfChanged();
    std::string first = written();
    EXPECT_NE(first.find("shown.png"), std::string::npos);
    EXPECT_EQ(first.find("hidden.png"), std::string::npos);

    // A hidden node changes here, so the visible screen is the same as the last one printed and
    // nothing may be written.
    hidden->setTexture("hidden-2.png");
    transcript.screenIfChanged();
    EXPECT_EQ(written(), "");

    shown->setTexture("shown-2.png");
    transcript.screenIfChanged();
    EXPECT_NE(written().find("shown-2.png"), std::string::npos);
}

TEST_F(TranscriptTest, WhileQuietOnlyTheHostsOwnChannelsPrintAndNoScreen) {
    director()->runWithScene(engine::Scene::create());
    frame();
    host::Transcript& transcript = host::Transcript::get();
    transcript.setQuiet(true);
    for (const char* channel : {"play", "host", "msgbox", "log", "http->", "java"})
        transcript.line(channel, std::string("from ") + channel);
    transcript.screenIfChanged();
    // Quiet is a setting of the shared object and would silence later tests if left on.
    transcript.setQuiet(false);
    std::string text = written();
    for (const char* shown : {"from play", "from host", "from msgbox"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    for (const char* muted : {"from log", "from http->", "from java", "screen"})
        EXPECT_EQ(text.find(muted), std::string::npos) << muted;
}

}  // namespace
