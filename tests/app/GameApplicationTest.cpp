/*
 * Takes a GameApplication through its life on the test engine: creation, launch, pause and resume,
 * then the services the game asks of it, such as sounds, rewards, the deal, time stamps and
 * analytics. The fixture owns one application, and freshApp() replaces it where a test needs
 * another start. Results are read from recorders: audio calls, Java calls, log lines and the
 * requests held by ServerData. Time is the test clock, so an absence lasts exactly as long as a
 * test says. Several calls depend on the layer in the running scene, found by its tag, 1101 for
 * the lobby and 1102 for a machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/NDKManager.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "engagement/JXNotificationsHandler.h"
#include "engagement/QMPlayer.h"
#include "engagement/QMTournament.h"
#include "engine/Application.h"
#include "engine/AssetCatalog.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/JavaSide.h"
#include "engine/JsonConvert.h"
#include "engine/Log.h"
#include "engine/RefString.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/View.h"
#include "engine/network/ScriptedTransport.h"
#include "lobby/CustomButton.h"
#include "lobby/Lobby.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "store/ZXKDeal.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ProbeMachine.h"

namespace {

const int64_t kDay = 86400;

class GameApplicationTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The application runs without its art: every asset and sound stands in.
        engine::AssetCatalog::getInstance()->setActive(false);
        app = new GameApplication();
        dayStart = engine::Clock::time();
    }
    void TearDown() override {
        // The application goes before the engine it runs on. Tests that delete or replace it have
        // to leave app null or pointing to a live one, or this would delete it twice.
        delete app;
        EngineTest::TearDown();
    }

    // Two stores are in play, and a test must ask the right one: device() is the engine's
    // UserDefault, record() is the game's QMUserDefault. The launch, for one, finds session_count
    // on the device and leaves the raised figure in the record.
    engine::UserDefault* device() { return engine::UserDefault::getInstance(); }
    QMUserDefault* record() { return QMUserDefault::getInstance(); }
    // The requests sent, as "name" or "updateData column=value data action".
    std::vector<std::string> requests() {
        // An empty data argument still leaves its separator, so such a request has two spaces
        // before the action: "updateData coins=1250  singlereplace".
        std::vector<std::string> out;
        for (const ServerData::SentCall& call : ServerData::getInstance()->sentCallsForTest()) {
            if (call.name == "updateData" && call.args.size() == 4) {
                out.push_back("updateData " + call.args[0] + "=" + call.args[1] + " " +
                              call.args[2] + " " + call.args[3]);
            } else {
                out.push_back(call.name);
            }
        }
        return out;
    }

    // A new application on the same device, as the next start of the app.
    void freshApp() {
        // Pointers taken from the old application, such as its tournaments, are dead after this.
        delete app;
        director()->reset();
        app = new GameApplication();
    }
    void relaunch() {
        freshApp();
        app->applicationDidFinishLaunching();
        frame();
    }

    // The wall clock at a local time of day of the test clock's first day, or a later day.
    void setTimeOfDay(int64_t seconds) { engine::Clock::setEpoch(dayStart + seconds); }

    template <class Layer, class... Args>
    Layer* showLayer(int tag, Args... args) {
        // Starts a new running scene, so a layer shown by an earlier loop pass is no longer in the
        // one the application looks at.
        engine::Scene* scene = runScene();
        Layer* layer = engine::createAndInit<Layer>(args...);
        scene->addChild(layer, 0, tag);
        return layer;
    }

    GameScene* showMachine() {
        engine::Scene* scene = runScene();
        GameScene* machine = testing_support::ProbeMachine::create();
        scene->addChild(machine, 0, 1102);
        return machine;
    }

    std::vector<std::string> audioCalls() {
        std::vector<std::string> out;
        // Calls whose name begins with "stop" are given by name alone, the others with their path
        // and, if looped, a last word: "playMusic sounds/ambience_back.mp3 loop".
        for (const engine::AudioCall& c : engine::AudioEngine::calls())
            out.push_back(
                c.op.rfind("stop", 0) == 0 ? c.op : c.op + " " + c.path + (c.loop ? " loop" : ""));
        return out;
    }

    GameApplication* app = nullptr;
    int64_t dayStart = 0;  // midnight of the test clock's first day
};

}  // namespace

TEST_F(GameApplicationTest, CreationHookReplacesThePreviousApplication) {
    // The pointer is cleared at once, because TearDown() deletes whatever app holds even if an
    // assertion ends the test early.
    delete app;
    app = nullptr;
    engine::applicationMain();
    engine::Application* first = engine::Application::getInstance();
    ASSERT_NE(dynamic_cast<GameApplication*>(first), nullptr);
    // The first pointer must not be used from here on. Only the second application is handed to
    // the fixture to delete.
    engine::applicationMain();
    engine::Application* second = engine::Application::getInstance();
    EXPECT_NE(dynamic_cast<GameApplication*>(second), nullptr);
    app = static_cast<GameApplication*>(second);
}

TEST_F(GameApplicationTest, LaunchShowsTheLobbyAndAsksForTheConfiguration) {
    engine::View* view = engine::View::create("device");
    view->setFrameSize(2048, 1536);
    director()->setOpenGLView(view);

    // The answer about the network and the scripted transport both have to be in place before the
    // launch, because that is when the configuration is asked for.
    engine::JavaSide::registerBool(engine::JavaSide::mainActivityClass(), "currentNetworkStatus",
                                   "()Z", [](const std::string&) { return true; });
    auto* script = engine::network::ScriptedTransport::install();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    frame();

    EXPECT_EQ(view->getDesignResolutionSize().width, 1024);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);
    // The frame of 2048 by 1536 over the design width of 1024 gives 2 across, and the same factor
    // holds for the height. The second scaling differs only across: 2048 / 1663 is about 1.23.
    EXPECT_EQ(ZXKResizer::getInstance()->getFinalScaling(), engine::Vec2(2, 2));
    EXPECT_EQ(ZXKResizer::getInstance()->getIphoneScaling(), engine::Vec2(2048 / 1663.0f, 2));
    EXPECT_NE(dynamic_cast<Lobby*>(director()->getRunningScene()->getChildByTag(1101)), nullptr);
    EXPECT_EQ(director()->getNotificationNode(), NDKManager::getInstance());
    // The order counts as well: both pieces of music are loaded before the effects.
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{
                                "preloadMusic sounds/ambience_back.mp3",
                                "preloadMusic sounds/ambience.mp3",
                                "preloadEffect sounds/bonusWin.mp3",
                                "preloadEffect sounds/respinRoll.mp3",
                                "preloadEffect sounds/fSpin.mp3",
                                "preloadEffect sounds/fSpinFirstReelExcitment.mp3",
                                "preloadEffect sounds/spinTillWin.mp3",
                                "preloadEffect sounds/ZXKFire.mp3",
                                "preloadEffect sounds/iceFreezing.mp3",
                                "preloadEffect sounds/jackpotWin.mp3",
                            }));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(app->tournaments[i], nullptr);
        EXPECT_EQ(app->tournaments[i]->getTournamentId(), i + 1);
    }
    EXPECT_TRUE(app->tournamentRunning);
    EXPECT_TRUE(engine::Log::contains("Start load CONFIG_URL"));
    EXPECT_EQ(requests(), std::vector<std::string>{"loadAppConfigJSONData"});
    // Besides the configuration, only the pictures of the two bots each tournament shows.
    std::vector<engine::network::HttpExchange> asked;
    size_t pictures = 0;
    const std::string pattern = ServerData::getInstance()->getserver_cdn_url();
    // The address is a pattern with a "%d" in it, so only the part before that can be compared
    // with the addresses asked for.
    const std::string pictureServer = pattern.substr(0, pattern.find("%d"));
    for (const auto& exchange : script->exchanges()) {
        if (exchange.url.rfind(pictureServer, 0) == 0) {
            ++pictures;
        } else {
            asked.push_back(exchange);
        }
    }
    // Three tournaments with two bots each.
    EXPECT_EQ(pictures, 6u);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "GET");
    EXPECT_EQ(asked[0].url, ServerData::getInstance()->configUrl);
    EXPECT_EQ(app->machineResourceRoot, writablePath() + "machineResources/");
    EXPECT_NE(app->downloader, nullptr);
    EXPECT_TRUE(app->getonScreen());
    EXPECT_TRUE(app->firstLobbyOfLaunch);
    EXPECT_TRUE(app->instantDealAllowed);
    EXPECT_FALSE(app->getChangingScene());
    // The fallbacks differ from the expected values, so these checks fail if the launch did not
    // write the keys, even though 0 and false look like defaults.
    EXPECT_EQ(record()->getIntegerForKey("session_bet", -1), 0);
    EXPECT_EQ(record()->getIntegerForKey("machine_tunning", -1), 0);
    EXPECT_EQ(record()->getIntegerForKey("showSaleViewCount", -1), 0);
    EXPECT_FALSE(record()->getBoolForKey("adv_shown_in_session", true));
}

TEST_F(GameApplicationTest, LaunchWithoutAViewMakesOne) {
    app->applicationDidFinishLaunching();
    ASSERT_NE(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getOpenGLView()->getTitle(), "MyApp");
}

TEST_F(GameApplicationTest, FirstLaunchAndThisRunValues) {
    struct Case {
        const char* appVersion;  // nullptr: absent
        bool launchedBefore;
        const char* theme;  // in the record before the launch; nullptr: absent
        float joiningVersion;
        const char* themeAfter;
    };
    // On a first launch the joining version comes from app_version: "2.5" gives 2.5 and no version
    // gives 0. A device that has launched before keeps its stored 1.25. The theme becomes "Lobby"
    // only where the record holds none.
    const Case cases[] = {
        {"2.5", false, nullptr, 2.5f, "Lobby"},
        {nullptr, false, nullptr, 0.0f, "Lobby"},
        {"3.0", true, "ZXKFire", 1.25f, "ZXKFire"},
    };
    for (const Case& c : cases) {
        freshApp();
        device()->deleteValueForKey("app_version");
        if (c.appVersion) device()->setStringForKey("app_version", c.appVersion);
        device()->setBoolForKey("firstTymLaunch", c.launchedBefore);
        device()->setFloatForKey("userJoiningVersion", 1.25f);
        device()->setDoubleForKey("session_count", 4);
        // Left over from a pause in an earlier run. The launch has to drop it, or the next resume
        // would count that time as an absence.
        device()->setStringForKey("time_from_background", "100");
        record()->deleteValueForKey("last_played_theme");
        if (c.theme) record()->setStringForKey("last_played_theme", c.theme);

        app->applicationDidFinishLaunching();

        EXPECT_TRUE(device()->getBoolForKey("firstTymLaunch"));
        EXPECT_FLOAT_EQ(device()->getFloatForKey("userJoiningVersion"), c.joiningVersion);
        EXPECT_EQ(record()->getStringForKey("last_played_theme"), c.themeAfter);
        EXPECT_EQ(record()->getDoubleForKey("session_count"), 5);
        EXPECT_FALSE(device()->hasKey("time_from_background"));
    }
}

TEST_F(GameApplicationTest, TheResumeMovesTheBotsOneStepInFiveSeconds) {
    // The share of their final scores the bots of each tournament hold after an absence.
    auto botPointsAfter = [this](int64_t away) {
        // Each call starts a new round, so the shares of one absence do not carry over into the
        // next.
        app->initiateTournament(0);
        setTimeOfDay(12 * 3600);
        app->tournamentToBG();
        setTimeOfDay(12 * 3600 + away);
        app->tournamentToFG();
        std::vector<double> shares;
        for (QMTournament* t : app->tournaments) {
            int64_t points = 0;
            int64_t targets = 0;
            for (const QMPlayer* p : t->getPlayers()) {
                // Player 100 is not one of the bots and would distort their share.
                if (p->getplayerId() == 100) continue;
                EXPECT_LE(p->getplayerPoints(), p->getplayerTargetWin());
                points += p->getplayerPoints();
                targets += p->getplayerTargetWin();
            }
            shares.push_back(double(points) / double(targets));
        }
        return shares;
    };
    // The catch-up takes five seconds at a time as long as more than five are left: 4 seconds give
    // no step, 6 give one, and 11 give two, at 11 and at 6.
    EXPECT_EQ(botPointsAfter(4), (std::vector<double>{0, 0, 0}));
    std::vector<double> one = botPointsAfter(6);
    for (double share : one) EXPECT_GT(share, 0);
    std::vector<double> two = botPointsAfter(11);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(app->tournaments[i]->ticks, 10);
        // Two steps of about a 59th and a 58th of the way each, against one.
        EXPECT_GT(two[i], one[i] * 1.5);
    }
}

TEST_F(GameApplicationTest, TournamentCatchUpAfterAnAbsence) {
    struct Case {
        int64_t pausedAt, resumedAt;  // local seconds from the first midnight
        bool running;
        bool roundGoesOn;
        int minutes, seconds, ticks;  // of every tournament when the round goes on
    };
    const int64_t noon = 12 * 3600;
    // The clock starts at 3:20, which is 200 seconds: 130 away leave 70, or 1:10, and 199 leave
    // one. At 200 nothing is left and the round is over. The ticks advance in fives and lag the
    // clock: 130 seconds give 25 steps, so 125, and 5 seconds give none. An absence across
    // midnight ends the round even though only 30 seconds have passed.
    const Case cases[] = {
        {noon, noon + 130, true, true, 1, 10, 125},   {noon, noon + 150, true, true, 0, 50, 145},
        {noon, noon + 80, true, true, 1, 60, 75},  // the borrow can leave 60 seconds
        {noon, noon + 12, true, true, 3, 8, 10},   // bots move at s = 12 and s = 7
        {noon, noon + 5, true, true, 3, 15, 0},       {noon, noon + 199, true, true, 0, 1, 195},
        {noon, noon + 200, true, false, 0, 0, 0},     {noon, noon + 10, false, false, 0, 0, 0},
        {kDay - 10, kDay + 20, true, false, 0, 0, 0},  // across midnight
    };
    for (const Case& c : cases) {
        app->initiateTournament(0);
        app->tournamentRunning = c.running;
        // Overwrites the clocks the new round came with, so that each case begins at 3:20.
        for (QMTournament* t : app->tournaments) {
            t->minutes = 3;
            t->seconds = 20;
        }
        setTimeOfDay(c.pausedAt);
        app->tournamentToBG();
        setTimeOfDay(c.resumedAt);
        app->tournamentToFG();

        SCOPED_TRACE(c.resumedAt - c.pausedAt);
        // The resume uses up the stored time whether the round goes on or not.
        EXPECT_FALSE(device()->hasKey("time_from_background"));
        if (!c.roundGoesOn) {
            // A finished round leaves no tournaments behind, so the checks below, which follow
            // these pointers, have to be skipped.
            EXPECT_EQ(app->tournaments[0], nullptr);
            EXPECT_TRUE(app->tournamentRoundOver);
            EXPECT_FALSE(app->tournamentRunning);
            continue;
        }
        for (QMTournament* t : app->tournaments) {
            EXPECT_EQ(t->minutes, c.minutes);
            EXPECT_EQ(t->seconds, c.seconds);
            EXPECT_EQ(t->ticks, c.ticks);
            // Counted from the 300 seconds of a full round and not from the clock set above, which
            // only minutes and seconds follow.
            EXPECT_EQ(t->remainingSeconds, 300 - c.ticks);
        }
    }
}

TEST_F(GameApplicationTest, AnAbsenceIsTakenOffTheClocksOnce) {
    app->initiateTournament(0);
    setTimeOfDay(1000);
    app->tournamentToBG();
    setTimeOfDay(1030);
    app->tournamentToFG();
    // The first resume removed the stored time, so this one finds no absence: 5:00 less 30 seconds
    // stays at 4:30 and does not drop to 4:00.
    app->tournamentToFG();
    EXPECT_EQ(app->tournaments[0]->minutes, 4);
    EXPECT_EQ(app->tournaments[0]->seconds, 30);
}

TEST_F(GameApplicationTest, RoundOverDuringAPauseRestartsTheMachineTournament) {
    // Two machine codes, both of which must be restarted in the same way.
    for (int code : {2001, 2003}) {
        GameScene* machine = showMachine();
        machine->machineCode = code;
        app->initiateTournament(0);
        // The pause runs across midnight, which ends the round although only 30 seconds go by.
        setTimeOfDay(kDay - 10);
        app->tournamentToBG();
        setTimeOfDay(kDay + 20);
        app->tournamentToFG();
        EXPECT_TRUE(machine->restartedAfterPause) << code;
        EXPECT_TRUE(app->tournamentRoundOver) << code;
    }
}

TEST_F(GameApplicationTest, PauseAndResumeCatchUpTheTimeAway) {
    for (bool changingScene : {false, true}) {
        relaunch();
        // Clears the lines of the launch, so the time logged below can only come from this pause
        // and resume.
        engine::Log::clear();
        app->setChangingScene(changingScene);
        // Noon keeps the absence within one day; across midnight the round would end instead of
        // being caught up.
        setTimeOfDay(12 * 3600);
        app->applicationDidEnterBackground();
        EXPECT_TRUE(app->getisBackGround());
        EXPECT_FALSE(app->getonScreen());
        EXPECT_FALSE(director()->isAnimating());

        // The clock moves on while no frame is drawn, as when the app is in the background. The
        // resume then has to account for all 130 seconds: 5:00 less 2:10 leaves 2:50.
        engine::Clock::passTimeWithoutFrames(130);
        app->applicationWillEnterForeground();

        EXPECT_TRUE(director()->isAnimating());
        EXPECT_FALSE(app->getisBackGround());
        EXPECT_TRUE(app->getonScreen());
        EXPECT_TRUE(engine::Log::contains("_secondsPerFrame = 130.000000 ")) << changingScene;
        EXPECT_EQ(app->tournaments[0]->minutes, 2);
        EXPECT_EQ(app->tournaments[0]->seconds, 50);
    }
}

TEST_F(GameApplicationTest, PauseSchedulesTheNotificationsAndTheReturnCancelsThemFirst) {
    // The handler is a singleton, so one left by an earlier test could bring its own notifications
    // along. It is destroyed again at the end for the same reason.
    JXNotificationsHandler::destroyInstance();
    relaunch();
    device()->setStringForKey("deviceToken", "push-1");
    std::vector<std::string> java;
    const std::string& activity = engine::JavaSide::mainActivityClass();
    // Keeps only the identifier of each scheduled message. Cancelling writes to the same list,
    // which makes the order of the two visible.
    engine::JavaSide::registerVoid(
        activity, "ScheduleLocalNotificationNDK", "(Ljava/lang/String;)V",
        [&java](const std::string& text) {
            engine::ValueMap message = engine::JsonConvert::parseJsonText(text).asValueMap();
            java.push_back(
                engine::valueAt(engine::valueAt(message, "calling_method_params").asValueMap(),
                                "_identifier")
                    .asString());
        });
    engine::JavaSide::registerVoid(activity, "CancelAllNotifications", "()V",
                                   [&java](const std::string&) { java.push_back("cancel"); });
    JXNotificationsHandler* notifications = JXNotificationsHandler::getInstance();
    notifications->createNotificationFreqObj(
        engine::JsonConvert::parseJsonText("{\"local_hourly_notification\":{\"frequency\":1},"
                                           "\"local_daily_notification\":{\"frequency\":1}}")
            .asValueMap());
    // The messages are read from this file, so it has to be written before
    // createNotificationFromLocalFile() is called.
    engine::FileUtils::getInstance()->writeStringToFile(
        "{\"hourly_notif\":[{\"title\":\"h\"}],\"daily_notif\":[{\"title\":\"d\"}]}",
        writablePath() + "notification_message.json");
    notifications->createNotificationFromLocalFile();
    setTimeOfDay(12 * 3600);

    app->applicationWillEnterForeground();
    EXPECT_TRUE(java.empty()) << "no return without a pause";
    app->applicationDidEnterBackground();
    EXPECT_EQ(java, (std::vector<std::string>{"105_0"}));
    app->applicationWillEnterForeground();
    // The cancel has to come before the new "107_0". The other way round it would remove the
    // notification that was just scheduled.
    EXPECT_EQ(java, (std::vector<std::string>{"105_0", "cancel", "107_0"}));
    JXNotificationsHandler::destroyInstance();
}

TEST_F(GameApplicationTest, DownloadedMachineOpensOnResumeOnlyOverTheLobby) {
    for (int layerTag : {1101, 1102}) {
        relaunch();
        // The machine's scene takes the place of the lobby that the relaunch put up.
        if (layerTag == 1102) showMachine();
        app->downloadedMachineButton = 2026;
        engine::Log::clear();
        app->applicationDidEnterBackground();
        app->applicationWillEnterForeground();
        EXPECT_EQ(engine::Log::contains("downloadedMachine"), layerTag == 1101) << layerTag;
        app->downloadedMachineButton = 0;
    }
}

TEST_F(GameApplicationTest, SoundById) {
    struct Case {
        int id;
        bool loop;
        const char* folder;
        bool customPath;
        int music, sound;  // the record's switches: 1 on, 0 off, -1 absent
        std::vector<std::string> calls;
    };
    // An absent switch counts as on. The music switch decides for 1001, 1010, 1024 and both stops,
    // the sound switch for 1003 and 1005. With a custom path, 1096 and 1088 play the folder text
    // with ".mp3" added; 1024 keeps its own file in spite of the flag, and 1088 without the flag
    // plays nothing.
    const Case cases[] = {
        {1001, true, "sounds/", false, -1, -1, {"playMusic sounds/ambience_back.mp3 loop"}},
        {1024, false, "sounds/", true, 1, 1, {"playMusic sounds/bonusPop.mp3"}},
        {1091, false, "sounds/", false, 1, 1, {"stopMusic"}},
        {1090, false, "sounds/", false, 1, 1, {"stopAllEffects"}},
        {1010, false, "sounds/", false, 1, 0, {"playEffect sounds/coins.mp3"}},
        {1005, false, "sounds/", false, 1, 0, {}},
        {1003, false, "sounds/", false, 0, 1, {"playEffect sounds/reel_stop.mp3"}},
        {1010, false, "sounds/", false, 0, 1, {}},
        {1091, false, "sounds/", false, 0, 1, {}},  // the music switch gates the stops too
        {1090, false, "sounds/", false, 0, 1, {}},
        {1027, true, "sounds/", false, 1, 1, {"playEffect sounds/reverse.mp3 loop"}},
        {1086, false, "sounds/", false, 1, 1, {"playEffect sounds/lotto_glass_ball landing.mp3"}},
        {1096, false, "sounds/reel_5", true, 1, 1, {"playEffect sounds/reel_5.mp3"}},
        {1088, false, "machine/witch", true, 1, 1, {"playEffect machine/witch.mp3"}},
        {1088, false, "sounds/", false, 1, 1, {}},
        {1114, false, "sounds/x", true, 1, 1, {}},
    };
    for (const Case& c : cases) {
        // The switches of the case before have to go first, or a case marked absent would still
        // find them.
        record()->deleteValueForKey("music");
        record()->deleteValueForKey("sound");
        if (c.music >= 0) record()->setBoolForKey("music", c.music == 1);
        if (c.sound >= 0) record()->setBoolForKey("sound", c.sound == 1);
        engine::AudioEngine::clearCalls();
        app->jukeBox(c.id, c.loop, c.folder, c.customPath);
        EXPECT_EQ(audioCalls(), c.calls) << c.id;
    }
    // Handles are stored by id less 1001, so 1096 uses slot 95.
    EXPECT_NE(app->effectHandles[1096 - 1001], 0u);
    EXPECT_TRUE(engine::Log::contains("strSoundName sounds/coins.mp3"));
    // A path is cut at the 511 bytes a sound's path always had room for.
    engine::AudioEngine::clearCalls();
    const std::string longFolder(600, 'f');
    app->jukeBox(1096, false, longFolder, true);
    ASSERT_EQ(engine::AudioEngine::calls().size(), 1u);
    // With 600 characters of folder the cut falls inside the folder, so the ".mp3" is lost as
    // well.
    EXPECT_EQ(engine::AudioEngine::calls()[0].path, longFolder.substr(0, 511));
}

// Named sounds played from changing folders, with their files and log lines kept from the last
// play or joined at each: the same plays, handles and log lines.
TEST_F(GameApplicationTest, KeptSoundTextsPlayAndLogWhatJoinedOnesDo) {
    const std::string longFolder(600, 'f');
    struct Play {
        int id;
        const char* folder;  // null: one too long
        bool customPath;
    };
    // Mixes what a kept text can get wrong: the same play twice, another id in between, a folder
    // changed and changed back, an empty one, one beyond the length limit, and one id with and
    // without a custom path.
    const Play plays[] = {{1003, "sounds/", false},
                          {1003, "sounds/", false},
                          {1010, "sounds/", false},
                          {1003, "machine/", false},
                          {1003, "sounds/", false},
                          {1010, "sounds/", false},
                          {1003, "", false},
                          {1003, nullptr, false},
                          {1003, "sounds/", false},
                          {1012, "sounds/", false},
                          {1012, "sounds/", false},
                          {1096, "sounds/reel_5", true},
                          {1096, "sounds/reel_5", true},
                          {1096, "sounds/reel_6", true},
                          {1003, "sounds/reel_5", true},
                          {1096, nullptr, true},
                          {1003, "sounds/", false},
                          {1096, "sounds/reel_5", true}};
    auto play = [&](bool kept) {
        GameApplication::setSoundTextsKept(kept);
        // Handles are compared too, so the audio engine is reset here and not merely cleared of
        // its calls.
        engine::AudioEngine::reset();
        engine::Log::clear();
        for (const Play& p : plays) {
            app->jukeBox(p.id, false, p.folder ? p.folder : longFolder, p.customPath);
            // These two are stopped right after they play, which puts their stops among the
            // compared calls.
            if (p.id == 1012 || p.id == 1096) app->jukeBoxStop(p.id);
        }
        std::vector<std::string> out = audioCalls();
        for (const engine::AudioCall& c : engine::AudioEngine::calls())
            out.push_back(std::to_string(c.handle));
        for (const std::string& line : engine::Log::lines()) out.push_back(line);
        return out;
    };
    const std::vector<std::string> joined = play(false);
    // The kept run comes second, which leaves the static switch on for the tests that follow.
    const std::vector<std::string> kept = play(true);
    EXPECT_EQ(kept, joined);
    EXPECT_TRUE(GameApplication::areSoundTextsKept());
    // Guards against two runs that agree only because both played nothing. In the list above the
    // machine folder appears once, the long folder twice, and "sounds/reel_5" four times: three
    // with 1096 and one with 1003.
    EXPECT_EQ(std::count(joined.begin(), joined.end(), "strSoundName machine/reel_stop.mp3"), 1);
    EXPECT_EQ(std::count(joined.begin(), joined.end(), "playEffect " + longFolder.substr(0, 511)),
              2);
    EXPECT_EQ(std::count(joined.begin(), joined.end(), "playEffect sounds/reel_5.mp3"), 4);
}

namespace {

// Another kind of application, current while it lives.
struct OtherApplication : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

// The running application is the current one when it is a game application, whichever was made
// or ended last.
TEST_F(GameApplicationTest, TheRunningApplicationIsTheCurrentGameOne) {
    EXPECT_EQ(GameApplication::running(), app);
    // Being constructed is enough to become the current application, so running() answers null
    // although app still exists.
    auto* other = new OtherApplication();
    EXPECT_EQ(GameApplication::running(), nullptr);
    auto* second = new GameApplication();
    EXPECT_EQ(GameApplication::running(), second);
    delete other;  // no longer current: nothing changes
    EXPECT_EQ(GameApplication::running(), second);
    // Ending the current application leaves none current; the older app is not put back in its
    // place.
    delete second;
    EXPECT_EQ(GameApplication::running(), nullptr);
    other = new OtherApplication();
    EXPECT_EQ(GameApplication::running(), nullptr);
    delete other;
    // The fixture's application stopped being current long ago, so a new one has to be made before
    // running() can answer with it.
    delete app;
    app = new GameApplication();
    EXPECT_EQ(GameApplication::running(), app);
}

TEST_F(GameApplicationTest, StopByIdStopsTheLatestEffectOfTheId) {
    // Each id has a single slot for its handle. The second play of 1012 overwrites the first, so a
    // stop reaches only the second, and the first loops on.
    app->jukeBox(1012, true, "sounds/", false);
    unsigned first = app->effectHandles[1012 - 1001];
    app->jukeBox(1012, true, "sounds/", false);
    app->jukeBox(1096, true, "sounds/reel_5", true);
    unsigned reel = app->effectHandles[1096 - 1001];
    app->jukeBoxStop(1012);
    app->jukeBoxStop(1096);
    EXPECT_EQ(engine::AudioEngine::playingEffects(), std::vector<unsigned>{first});
    EXPECT_FALSE(engine::AudioEngine::isEffectPlaying(reel));
}

TEST_F(GameApplicationTest, RewardsInTheLobbyCountUpFromThePreviousTotal) {
    struct Case {
        uint64_t coins;
        bool surprise;
        uint64_t step;
    };
    // The step is about a tenth of the reward: 200 gives 200 / 10 + 1 = 21, while as a surprise
    // 150 gives 15 and 19 gives 1. A small plain reward of 15 counts up by ones.
    const Case cases[] = {{15, false, 1}, {200, false, 21}, {150, true, 15}, {19, true, 1}};
    for (const Case& c : cases) {
        Lobby* lobby = showLayer<Lobby>(1101, -1);
        lobby->targetCoins = 1000;
        GameManager::getInstance()->setChips(1000);
        app->assignRewards(c.coins, false, static_cast<buttonClick>(1), c.surprise);
        EXPECT_EQ(lobby->countUpStep, c.step) << c.coins;
        // The figure shown stays at the old total, where the count-up begins, while the target and
        // the stored chips already include the reward.
        EXPECT_EQ(lobby->shownCoins, 1000u);
        EXPECT_EQ(lobby->targetCoins, 1000 + c.coins);
        EXPECT_EQ(app->getChips(), 1000 + c.coins);
        // Only a surprise has the lobby counting as soon as the call returns.
        EXPECT_EQ(lobby->isScheduled(schedule_selector(Lobby::updateWinCoin)), c.surprise);
    }
}

TEST_F(GameApplicationTest, RewardsInAMachineCountUpTheCoinCounter) {
    struct Case {
        uint64_t coins, displayed, total;
        uint64_t step;
    };
    // The steps follow the plain lobby rule: 300 / 10 + 1 = 31, and 15 counts by ones.
    const Case cases[] = {{15, 500, 1000, 1}, {200, 500, 1000, 21}, {300, 990, 1000, 31}};
    for (const Case& c : cases) {
        GameScene* machine = showMachine();
        machine->displayedScore = c.displayed;
        machine->totalScore = c.total;
        app->assignRewards(c.coins, false, static_cast<buttonClick>(0), false);
        // A count-up still under way is cut short: the display jumps from 500 to the old total of
        // 1000 and counts the new coins from there.
        EXPECT_EQ(machine->displayedScore, c.total);
        EXPECT_EQ(machine->totalScore, c.total + c.coins);
        EXPECT_EQ(machine->addScore, c.step) << c.coins;
        // No chips are set in this test, so the stored total has to come out as the machine's own
        // total plus the coins.
        EXPECT_EQ(app->getChips(), c.total + c.coins);
        EXPECT_TRUE(machine->isScheduled(schedule_selector(GameScene::updateCoin)));
    }
}

// The coins belong to the player even while no lobby or machine layer is found (a machine
// still loading); only the count-up needs one, and the sound tells of a real credit only.
TEST_F(GameApplicationTest, RewardsWithoutALayerAreStillCredited) {
    struct Case {
        uint64_t coins;
        bool send;
        std::vector<std::string> requests;
        bool sound;
    };
    const Case cases[] = {
        {250, true, {"updateData coins=1250  singlereplace"}, true},
        {250, false, {}, true},
        {0, false, {}, false},
    };
    for (const Case& c : cases) {
        // A scene without a layer under either tag.
        runScene();
        GameManager::getInstance()->setChips(1000);
        ServerData::getInstance()->clearSentCallsForTest();
        engine::AudioEngine::clearCalls();
        app->assignRewards(c.coins, c.send, static_cast<buttonClick>(0), false);
        EXPECT_EQ(app->getChips(), 1000 + c.coins);
        EXPECT_EQ(requests(), c.requests);
        EXPECT_EQ(audioCalls().size(), c.sound ? 1u : 0u) << c.coins;
    }
}

TEST_F(GameApplicationTest, RewardSentToTheServerCarriesTheNewTotal) {
    Lobby* lobby = showLayer<Lobby>(1101, -1);
    // The stored chips, not the lobby's figure (which missed this change), take the credit.
    GameManager::getInstance()->setChips(5000000000ULL);
    lobby->targetCoins = 1000;
    app->assignRewards(100, true, static_cast<buttonClick>(3), false);
    // The total is beyond 32 bits, so the request text and the lobby's figure both have to carry
    // 64.
    EXPECT_EQ(requests(), std::vector<std::string>{"updateData coins=5000000100  singlereplace"});
    EXPECT_EQ(lobby->targetCoins, 5000000100ULL);
    // The lobby's coin flight plays its own sound (1012) before the reward's.
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"playEffect sounds/coin_more.mp3",
                                                      "playEffect sounds/coins_notif.mp3"}));
}

TEST_F(GameApplicationTest, HidingTheDealStopsItsTouchesAndDropsItAfterTheCloseAnimation) {
    engine::EventDispatcher* events = director()->getEventDispatcher();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (bool releasePopup : {false, true}) {
        ZXKDeal* deal = ZXKDeal::getInstance();
        engine::Scene* scene = runScene();
        scene->addChild(deal);
        engine::Sprite* panel = engine::Sprite::create("deal_panel.png");
        deal->addChild(panel);
        deal->dealPanel = panel;
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [](engine::KeyCode, engine::Event*) {};
        events->addEventListenerWithSceneGraphPriority(touches, deal);
        events->addEventListenerWithSceneGraphPriority(keys, deal);
        // Holds both listeners until the end of the pass. Without this, one that the dispatcher
        // lets go could be freed before isRegistered() is asked.
        touches->retain();
        keys->retain();
        deal->setDealOnScreen(true);
        deal->setPurchaseInitiatedFromDeal(true);
        app->setshowingScreen(true);
        frame();

        app->dealHiding(releasePopup);
        // Touches end at once, while the key listener stays registered during the close animation.
        EXPECT_FALSE(touches->isRegistered());
        EXPECT_TRUE(keys->isRegistered());
        EXPECT_FALSE(deal->getDealOnScreen());
        EXPECT_FALSE(deal->getPurchaseInitiatedFromDeal());
        EXPECT_FALSE(app->getshowingScreen());
        // The deal is still in the scene here and leaves it only when the animation is over.
        EXPECT_EQ(deal->getParent(), scene);
        EXPECT_NE(textures->getTextureForKey("deal_panel.png"), nullptr);

        // Long enough for the close animation to finish.
        advance(0.25);
        SCOPED_TRACE(releasePopup);
        EXPECT_EQ(deal->getParent(), nullptr);
        EXPECT_EQ(deal->dealPanel, releasePopup ? nullptr : panel);
        // A kept panel keeps its texture; a released one lets it go with the other unused ones.
        EXPECT_EQ(textures->getTextureForKey("deal_panel.png") == nullptr, releasePopup);
        touches->release();
        keys->release();
        // The next pass must not get this deal back with its old panel.
        ZXKDeal::destroyInstance();
    }
}

TEST_F(GameApplicationTest, TimeStampsAsDecimalText) {
    struct Case {
        const char* key;
        const char* stored;  // nullptr: absent
        int64_t read;
    };
    // The keys differ in how they read "0": happy_hours answers -1, the same as for an absent key,
    // while user_created answers 0. For "-5" the minus counts as '-' - '0' = 45 - 48 = -3, and -3
    // * 10 + 5 makes -25.
    const Case cases[] = {
        {"happy_hours", "0", -1},
        {"happy_hours", nullptr, -1},
        {"happy_hours", "1700000000", 1700000000},
        {"user_created", "0", 0},
        {"next_happy_hour_in", "-5", -25},  // no sign: the minus reads as a digit
    };
    for (const Case& c : cases) {
        device()->deleteValueForKey(c.key);
        if (c.stored) device()->setStringForKey(c.key, c.stored);
        EXPECT_EQ(app->getTime(c.key), c.read) << c.key << " " << (c.stored ? c.stored : "-");
    }
    // Written and read back beyond 32 bits.
    app->setTime("happy_hours", 5000000000LL);
    EXPECT_EQ(device()->getStringForKey("happy_hours"), "5000000000");
    EXPECT_EQ(app->getTime("happy_hours"), 5000000000LL);
}

TEST_F(GameApplicationTest, DaysSinceTheAccountWasCreated) {
    // With no creation time stored the answer is 0 and not the days since 1970.
    EXPECT_EQ(app->getNumberOfDaysFromCreatedday(), 0);
    // One second more than three days: whole days are counted and the rest is dropped.
    app->setTime("user_created", engine::Clock::time() - 3 * kDay - 1);
    EXPECT_EQ(app->getNumberOfDaysFromCreatedday(), 3);
    EXPECT_EQ(app->getNumString(1000000, false)->getString(), "1,000,000");
}

TEST_F(GameApplicationTest, AnalyticsMessages) {
    // Only the seventh day sends a message; the sixth leaves no trace in the calls below.
    app->callPlayingDysEvents(6);
    app->callPlayingDysEvents(7);
    // Its message carries no parameters, so the calling_method_params entry is left out entirely
    // and not sent empty.
    app->purchaseNow(101, 154);
    std::vector<std::string> sent;
    for (const engine::JavaCall& call : engine::JavaSide::calls())
        sent.push_back(call.name + " " + call.arg);
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "sendPlayingDaysAppsflyerEvent "
                        "{\"calling_method_name\":\"sendPlayingDaysAppsflyerEvent\","
                        "\"calling_method_params\":{\"AppsFlyerPlayingDays\":\"7\"}}",
                        "sendCheckInInitiatedAppsflyerEvent "
                        "{\"calling_method_name\":\"sendCheckInInitiatedAppsflyerEvent\"}",
                    }));
}
