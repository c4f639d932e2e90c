/*
 * Follows a lobby from its loading bar to the finished scene and on into its one-second ticker. A
 * later lobby builds straight away; the first one of a launch waits for the login reply, then
 * passes the privacy and version gates before its build ticks start. The build runs in numbered
 * steps within a time budget per tick, so tests slow the steady clock when they need to see single
 * steps. Stored settings and server values are put in place before the lobby is shown or the reply
 * is given, as the gates read them then.
 */
#include <gtest/gtest.h>

#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "lobby/CustomButton.h"
#include "lobby/TopBarLayer.h"
#include "tests/support/LobbySceneTest.h"

namespace {

class LobbyBuildTest : public testing_support::LobbySceneTest {
  protected:
    // The bar is gone once the build has finished; -1 stands for that and cannot be mistaken for a
    // real percentage.
    float barPercent(Lobby* lobby) {
        return lobby->loadingBar ? lobby->loadingBar->getPercentage() : -1;
    }
    bool loadingShows(Lobby* lobby) { return lobby->getChildByTag(LOADING_LAYER_TAG) != nullptr; }
    // Without this a first lobby stops at the privacy popup, so tests that want a build call it
    // before the login reply.
    void acceptPrivacy() {
        engine::UserDefault::getInstance()->setIntegerForKey("privacy_popup_accepted", 1);
    }
};

TEST_F(LobbyBuildTest, ALaterLobbyFillsItsBarWithinSeventyMillisecondsThenBuildsFrameByFrame) {
    // Each read of the steady clock takes longer than the build's budget: one step a frame,
    // five frames in 0.07 s.
    engine::Clock::setSteadyStepPerRead(Lobby::kBuildBudgetMicros + 1);
    // Five frames of 0.014 seconds make the 0.07 seconds in which the bar has to fill.
    director()->setAnimationInterval(0.014);
    Lobby* lobby = showLobby(false);
    engine::ProgressTimer* bar = lobby->loadingBar;
    ASSERT_NE(bar, nullptr);
    // The build takes the bar off its parent and the lobby lets go of it. The extra reference
    // keeps it alive for the checks after the loop and is given back by release().
    bar->retain();
    std::vector<int> steps;
    for (int frame = 1; frame <= 5; ++frame) {
        advance(0.014);
        steps.push_back(lobby->buildStep);
    }
    // One step per frame: the budget is checked between steps, and a single read of the slowed
    // clock already exceeds it.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100) << "full when the build took it away";
    EXPECT_EQ(bar->getParent(), nullptr);
    bar->release();
    EXPECT_FALSE(loadingShows(lobby));
    EXPECT_EQ(lobby->loadingBar, nullptr);
    EXPECT_EQ(lobbyReports(), 1);
}

TEST_F(LobbyBuildTest, AFirstLobbyWaitsAtThreeQuartersForTheLogin) {
    Lobby* lobby = showLobby(true);
    // Three quarters is a stop, not a slow stretch: ten more seconds without a reply start no
    // build step.
    advance(3.2);
    EXPECT_FLOAT_EQ(barPercent(lobby), 75);
    EXPECT_EQ(lobby->buildStep, 0);
    EXPECT_TRUE(loadingShows(lobby));
    advance(10);
    EXPECT_EQ(lobby->buildStep, 0);

    acceptPrivacy();
    // Plays the part of the login reply. The gates run here, and the build follows on a
    // half-second tick, so nothing is built at 0.4 seconds and all of it by 0.6. One tick is
    // enough because the clock is not slowed in this test.
    lobby->setupLobbyUIsenceAccToServerResponse();
    advance(0.4);
    EXPECT_EQ(lobby->buildStep, 0) << "the tick waits half a second";
    advance(0.2);
    EXPECT_TRUE(lobby->isBuilt());
    EXPECT_FALSE(loadingShows(lobby));
}

TEST_F(LobbyBuildTest, TheBarRunsToNinetyEightInTwoSecondsWhileTheBuildWaitsOnItsTicks) {
    // Keeps the build to one step per tick, which leaves the bar on screen long enough to be
    // measured.
    engine::Clock::setSteadyStepPerRead(Lobby::kBuildBudgetMicros + 1);
    Lobby* lobby = showLobby(true);
    advance(3.2);
    acceptPrivacy();
    lobby->setupLobbyUIsenceAccToServerResponse();
    advance(1.0);
    // Ticks at 0.5 and 1.0 seconds make two steps. The bar has 23 points to go in two seconds, so
    // a steady run stands near 86.5 now and near 96.9 at 1.9 seconds, inside the tolerance of 1.5.
    EXPECT_EQ(lobby->buildStep, 2);
    EXPECT_GT(barPercent(lobby), 75);
    EXPECT_LT(barPercent(lobby), 98);
    advance(0.9);
    EXPECT_NEAR(barPercent(lobby), 98, 1.5);
}

TEST_F(LobbyBuildTest, TheBuildEndsAfterStepFourAndItsTickStops) {
    // An hour to go keeps the lobby's ticker alive for the last check; a gift that is ready would
    // stop it.
    BonusTimer::getInstance()->setTime("bonus_hour", 3600);
    Lobby* lobby = builtLobby();
    EXPECT_EQ(lobby->buildStep, Lobby::kLastBuildStep + 1);
    EXPECT_FALSE(lobby->isScheduled(Lobby::loaderTick()));
    // A further call after the last step has to be harmless: it returns -1 and leaves the counter
    // where it is.
    EXPECT_EQ(lobby->setLobbyScene(0), -1);
    EXPECT_EQ(lobby->buildStep, Lobby::kLastBuildStep + 1);
    advance(5);
    EXPECT_EQ(lobbyReports(), 1);
    EXPECT_NE(lobby->topBar, nullptr);
    EXPECT_NE(lobby->machineList, nullptr);
    EXPECT_TRUE(lobby->isScheduled(schedule_selector(Lobby::updator)));
}

TEST_F(LobbyBuildTest, ASecondLoginReplyDoesNothing) {
    acceptPrivacy();
    // With this value a passed reply sends the native parameters, which makes the number of
    // messages a count of replies acted on.
    userDataInfo::getInstance()->advertising_identifier = "N/A";
    Lobby* lobby = showLobby(true);
    lobby->setupLobbyUIsenceAccToServerResponse();
    EXPECT_EQ(sent("setNativeParameters"), 1);
    lobby->setupLobbyUIsenceAccToServerResponse();
    EXPECT_EQ(sent("setNativeParameters"), 1);
    advance(1);
    ASSERT_TRUE(lobby->isBuilt());
    // The third reply comes after the build. It must not schedule the loader tick again, or the
    // finished lobby would be built and reported a second time.
    lobby->setupLobbyUIsenceAccToServerResponse();
    advance(2);
    EXPECT_FALSE(lobby->isScheduled(Lobby::loaderTick()));
    EXPECT_EQ(sent("setNativeParameters"), 1);
    EXPECT_EQ(lobbyReports(), 1);
}

TEST_F(LobbyBuildTest, ALaterLobbyIgnoresTheGates) {
    // Privacy has not been accepted here, yet the build is done after one frame and no popup
    // appears: the gates belong to the first lobby only.
    Lobby* lobby = showLobby(false);
    lobby->setupLobbyUIsenceAccToServerResponse();
    frame();
    EXPECT_TRUE(lobby->isBuilt());
    EXPECT_EQ(lobby->getChildByTag(POPUP_PRIVACY_POLICY), nullptr);
}

TEST_F(LobbyBuildTest, GatesStopTheBuildAtTheirPopup) {
    struct Case {
        const char* name;
        int privacy;
        bool versionCheck;
        float current;
        int laterStatus;
        int popup;  // 0: the build goes on
    };
    // The version gate needs the check switched on and a server version above the app's: 3.5
    // triggers it, 3.0 does not. A later status of 0 or below then makes the update mandatory and
    // halts the build, while 1 lets it go on.
    const Case cases[] = {
        {"privacy not accepted", 0, false, 0, 0, POPUP_PRIVACY_POLICY},
        {"mandatory update", 1, true, 3.5f, 0, POPUP_UPDATE_AVAILABLE},
        {"a negative later status is mandatory", 1, true, 3.5f, -1, POPUP_UPDATE_AVAILABLE},
        {"optional update", 1, true, 3.5f, 1, 0},
        {"up to date", 1, true, 3.0f, 0, 0},
        {"no version check", 1, false, 3.5f, 0, 0},
    };
    for (const Case& c : cases) {
        engine::UserDefault::getInstance()->setIntegerForKey("privacy_popup_accepted", c.privacy);
        ServerData* server = ServerData::getInstance();
        server->setserver_show_version_check_popup(c.versionCheck);
        server->setserver_current_version(c.current);
        server->setserver_later_mandatory_update_status(c.laterStatus);
        Lobby* lobby = showLobby(true);
        lobby->setupLobbyUIsenceAccToServerResponse();
        advance(1);
        EXPECT_EQ(lobby->isBuilt(), c.popup == 0) << c.name;
        if (c.popup) {
            EXPECT_NE(lobby->getChildByTag(c.popup), nullptr) << c.name;
            // The loading layer stays beneath the popup, because the build that would remove it
            // has not started.
            EXPECT_TRUE(loadingShows(lobby)) << c.name;
        }
        // The next case builds a new lobby, which must not find this case's popup still queued.
        PopUps::getInstance()->popupQueue.clear();
    }
}

TEST_F(LobbyBuildTest, TheAdvertisingIdIsSentWhenTheServerLacksOrDiffersFromIt) {
    struct Case {
        const char* server;
        const char* stored;
        int sends;
    };
    // "N/A" on the server side counts as having no id, so it is sent even though the stored text
    // is the same. Otherwise only a difference sends.
    const Case cases[] = {{"N/A", "N/A", 1}, {"a", "b", 1}, {"a", "a", 0}};
    acceptPrivacy();
    for (const Case& c : cases) {
        // Messages pile up across cases, so each one starts from an empty list.
        messages.clear();
        userDataInfo::getInstance()->advertising_identifier = c.server;
        engine::UserDefault::getInstance()->setStringForKey("advertising_identifier", c.stored);
        Lobby* lobby = showLobby(true);
        lobby->setupLobbyUIsenceAccToServerResponse();
        EXPECT_EQ(sent("setNativeParameters"), c.sends) << c.server << " " << c.stored;
    }
}

TEST_F(LobbyBuildTest, TheRewardMessageCreditsOnlyAPositiveAmount) {
    struct Case {
        engine::Value message;
        uint64_t credited;
    };
    engine::ValueMap five{{"Rewards", engine::Value(5)}};
    engine::ValueMap minusFive{{"Rewards", engine::Value(-5)}};
    // Only a map with a positive number pays: 5 takes 1000 to 1005. A negative amount, a bare
    // string and an empty value must all leave the balance at 1000, without an attempt to read
    // them as a reward.
    const Case cases[] = {
        {engine::Value(five), 5},
        {engine::Value(minusFive), 0},
        {engine::Value("Rewards"), 0},
        {engine::Value(), 0},
    };
    builtLobby();
    for (const Case& c : cases) {
        app->setChips(1000);
        Lobby::assignrFromObjC(nullptr, c.message);
        EXPECT_EQ(app->getChips(), 1000 + c.credited) << c.message.getDescription();
    }
}

TEST_F(LobbyBuildTest, OccasionOneBringsTheChristmasBackgroundAndFiveStars) {
    // Stored before the build, which reads the occasion while it sets up the background.
    engine::UserDefault::getInstance()->setIntegerForKey("server_occasion", 1);
    engine::AssetCatalog::getInstance()->setActive(false);
    Lobby* lobby = builtLobby();
    int stars = 0;
    for (engine::Node* child : lobby->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // A star is recognised by its traits, having no tag to go by: a sprite directly on the
        // lobby at z-order 1 with exactly one running action. Another such sprite would upset the
        // count.
        stars +=
            sprite && sprite->getLocalZOrder() == 1 && sprite->getNumberOfRunningActions() == 1;
    }
    EXPECT_EQ(stars, 5);
}

// A resetting login's reply can reach the old lobby in the frame before the new one runs.
TEST_F(LobbyBuildTest, AFirstLobbyEnteringAfterTheLoginRunsItsGatesItself) {
    acceptPrivacy();
    ServerData::getInstance()->isLoggedIn = true;
    // The login is already done, so no reply will come to this lobby. It has to notice that on
    // entering and run the gates itself, or it would wait at its bar for good.
    Lobby* lobby = showLobby(true);
    advance(1);
    EXPECT_TRUE(lobby->isBuilt());
    ServerData::getInstance()->isLoggedIn = false;
    // The counterpart: with no login yet, a first lobby does wait and takes no build step.
    Lobby* waiting = showLobby(true);
    advance(1);
    EXPECT_EQ(waiting->buildStep, 0);
}

TEST_F(LobbyBuildTest, TheTickerRestartsTheMusicOnlyWithNothingShowing) {
    // The ticker that restarts the music stops once the hourly gift is ready, so the gift is kept
    // an hour away.
    BonusTimer::getInstance()->setTime("bonus_hour", 3600);
    QMUserDefault::getInstance()->setBoolForKey("music", true);
    builtLobby();
    auto musicStarts = [] {
        int n = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::calls())
            n += call.op.rfind("playMusic", 0) == 0 && call.path == "sounds/ambience.mp3";
        return n;
    };
    engine::AudioEngine::stopMusic();
    app->setshowingScreen(true);
    // The build may have started the music already, so only starts after this point are compared.
    // Two ticks pass with a popup showing and add none; the next tick without one adds exactly
    // one.
    int before = musicStarts();
    advance(2.1);
    EXPECT_EQ(musicStarts(), before) << "a popup shows";
    app->setshowingScreen(false);
    advance(1.0);
    EXPECT_EQ(musicStarts(), before + 1);
}

TEST_F(LobbyBuildTest, AReadyHourlyGiftStopsTheTickerAndShowsItsButton) {
    BonusTimer::getInstance()->setTime("bonus_hour", 3600);
    Lobby* lobby = builtLobby();
    ASSERT_NE(lobby->hourlyButton, nullptr);
    advance(1.1);
    EXPECT_FALSE(lobby->hourlyButton->isVisible());
    // 3600 seconds are shown as minutes and seconds within the hour, which gives 00:00 and not
    // 60:00.
    EXPECT_EQ(lobby->hourlyLabel->getString(), "00:00") << "the countdown within its hour";
    BonusTimer::getInstance()->setTime("bonus_hour", 0);
    // The next tick sees the timer at 0, shows the button in place of the label, retags the label
    // as ready and then unschedules itself.
    advance(1.1);
    EXPECT_TRUE(lobby->hourlyButton->isVisible());
    EXPECT_FALSE(lobby->hourlyLabel->isVisible());
    EXPECT_EQ(lobby->hourlyLabel->getTag(), HOURLY_READY_TAG);
    EXPECT_FALSE(lobby->isScheduled(schedule_selector(Lobby::updator)));
}

}  // namespace
