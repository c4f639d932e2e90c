/*
 * Exercises a machine's lobby button from its release onward: the outcome chosen, the opening of
 * the machine's scene, the download of a missing pack, and the marks for locked or unavailable
 * machines. A test builds a lobby, puts a button in it, sends ENDED through touchEvent and reads
 * the results from the button, the app object and shared singletons. The folders on disk, the
 * stored unavailable setting and the withheld scene code steer the outcome, so they are arranged
 * before the release. Scene changes and timed marks need frame or advance before they can be
 * checked.
 */
#include "lobby/CustomButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/network/Downloader.h"
#include "engine/network/ScriptedDownloadBackend.h"
#include "engine/ui/ScrollView.h"
#include "lobby/FavriteButton.h"
#include "server/ResourcesDownloader.h"
#include "slot/GameScene.h"
#include "slot/MachineFolderNames.h"
#include "slot/ZXJackPot.h"
#include "tests/support/LobbySceneTest.h"

namespace {

namespace fs = std::filesystem;
using Outcome = MachineReleaseRules::Outcome;
using Touch = engine::ui::Widget::TouchEventType;

// The factory withholds a machine's scene while it lives, as for a machine without a class.
struct WithheldScene {
    // Code 0 lies outside the factory's range of 2001 to 2028, so passing it withholds no machine,
    // and the destructor uses it to end the withholding. Copying is deleted because a copy's
    // destructor would end the withholding while the first object still lives.
    explicit WithheldScene(int code) { CustomButton::withholdScene(code); }
    ~WithheldScene() { CustomButton::withholdScene(0); }
    WithheldScene(const WithheldScene&) = delete;
    WithheldScene& operator=(const WithheldScene&) = delete;
};

class CustomButtonTest : public testing_support::LobbySceneTest {
  protected:
    void SetUp() override {
        LobbySceneTest::SetUp();
        auto backend = std::make_unique<engine::network::ScriptedDownloadBackend>();
        // The raw pointer is taken before the move, since the downloader owns the backend
        // afterwards. It stays usable only while app->downloader holds that same object.
        script = backend.get();
        app->downloader = std::make_unique<engine::network::Downloader>(std::move(backend));
    }
    // A lobby standing, with one button of the machine in its list.
    CustomButton* buttonIn(Lobby* lobby, int code, bool locked = false) {
        CustomButton* button = CustomButton::create(code, 25, locked, false);
        // The button is registered twice: as a child tagged with its machine code, and as an entry
        // in machineButtons, which the opening of a machine empties.
        lobby->machineList->addChild(button, 0, code);
        lobby->machineButtons.push_back(button);
        return button;
    }
    // An empty folder is enough for a pack to count as on disk. The name is appended without a
    // separator, so the root has to end with one.
    void unpacked(const char* folder) { fs::create_directories(app->machineResourceRoot + folder); }
    bool machineShows() {
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (dynamic_cast<GameScene*>(child)) return true;
        return false;
    }
    // Searches the whole call log, so a test that cares when a sound was played has to clear the
    // log first.
    bool played(const std::string& op, const std::string& path) {
        for (const engine::AudioCall& call : engine::AudioEngine::calls())
            if (call.op == op && call.path == path) return true;
        return false;
    }

    engine::network::ScriptedDownloadBackend* script = nullptr;
};

TEST_F(CustomButtonTest, TheReleaseActsByItsRow) {
    struct Case {
        const char* name;
        int code;
        bool locked;
        // A version followed by a machine code: 5.0 makes 2010 unavailable in the first row, while
        // 3.0 leaves 2001 open in the second.
        const char* unavailable;
        bool happyHours;
        bool onDisk;
        Outcome outcome;
    };
    const Case cases[] = {
        {"unavailable", 2010, false, "5.0,2010", false, false, Outcome::Unavailable},
        {"available at its version", 2001, false, "3.0,2001", false, false, Outcome::Open},
        {"locked", 2007, true, "", false, true, Outcome::Locked},
        {"locked in happy hours", 2007, true, "", true, true, Outcome::Open},
        {"shipped", 2001, false, "", false, false, Outcome::Open},
        {"on disk", 2007, false, "", false, true, Outcome::Open},
        {"download", 2007, false, "", false, false, Outcome::StartDownload},
        {"no scene", 2028, false, "", false, true, Outcome::NoScene},
    };
    for (const Case& c : cases) {
        // The guard lives for one pass of the loop, so a withheld code is given back before the
        // next row.
        const WithheldScene withheld(c.outcome == Outcome::NoScene ? c.code : 0);
        // The rows share one root. Without this wipe the folder made for 2007 in the on-disk row
        // would still stand in the download row, which would then give Open instead of
        // StartDownload.
        fs::remove_all(app->machineResourceRoot);
        if (c.onDisk) unpacked(machine_folders::nameOf(c.code));
        engine::UserDefault::getInstance()->setStringForKey("server_machine_unavailable",
                                                            c.unavailable);
        Lobby* lobby = builtLobby();
        lobby->setHaveHappyHours(c.happyHours);
        CustomButton* button = buttonIn(lobby, c.code, c.locked);
        EXPECT_STREQ(MachineReleaseRules::name(button->releaseOutcome()),
                     MachineReleaseRules::name(c.outcome))
            << c.name;
    }
}

TEST_F(CustomButtonTest, AShippedMachineOpensAtOnceAndADownloadedOneFromTheMachineRoot) {
    for (int code : {2001, 2007}) {
        // 2001 opens with no folder and an empty machine path. 2007 needs its folder, and the path
        // it leaves is the machine root, not the folder itself.
        if (code == 2007) unpacked("ZXKDiamond");
        Lobby* lobby = builtLobby();
        CustomButton* button = buttonIn(lobby, code);
        button->touchEvent(button, Touch::ENDED);
        EXPECT_EQ(app->machinePath, code == 2001 ? "" : app->machineResourceRoot) << code;
        EXPECT_TRUE(app->machineOpened);
        // The list is emptied inside the touch, so the button pointer is not used from here on.
        EXPECT_TRUE(lobby->machineButtons.empty()) << "the tear-down took the buttons";
        EXPECT_TRUE(PopUps::getInstance()->popupQueue.empty());
        frame();
        EXPECT_TRUE(machineShows()) << code;
    }
}

TEST_F(CustomButtonTest, AMachineWithoutItsPackDownloadsOnceAndShowsItsProgress) {
    Lobby* lobby = builtLobby();
    CustomButton* button = buttonIn(lobby, 2007);
    CustomButton* other = buttonIn(lobby, 2001);
    button->touchEvent(button, Touch::ENDED);
    ResourcesDownloader* download = button->getDownloader();
    ASSERT_NE(download, nullptr);
    ASSERT_NE(button->downloadLabel, nullptr);
    // The starting text has one decimal, while an update is printed with two, so 12.5 becomes
    // 12.50%.
    EXPECT_EQ(button->downloadLabel->getString(), "Downloading 0.0%");
    button->updateDownloaderState(12.5f);
    EXPECT_EQ(button->downloadLabel->getString(), "Downloading 12.50%");
    // The click flag shared by the lobby is down again while the download runs, which goes with
    // the other button still giving Open below.
    EXPECT_FALSE(YQUtils::getInstance()->getLobbyBtnClicked());

    button->touchEvent(button, Touch::ENDED);
    EXPECT_EQ(button->getDownloader(), download) << "a second release leaves it running";
    EXPECT_EQ(other->releaseOutcome(), Outcome::Open) << "the other buttons stay usable";
}

TEST_F(CustomButtonTest, NoSceneForTheMachineClearsThePendingChangeAndRestartsTheMusic) {
    const WithheldScene withheld(2028);
    Lobby* lobby = builtLobby();
    unpacked(machine_folders::nameOf(2028));
    CustomButton* button = buttonIn(lobby, 2028);
    // Cleared once the lobby and the button are built, so that only music started by the release
    // can satisfy the check on playMusic.
    engine::AudioEngine::clearCalls();
    button->touchEvent(button, Touch::ENDED);
    EXPECT_FALSE(YQUtils::getInstance()->getLobbyBtnClicked());
    EXPECT_TRUE(played("playMusic", "sounds/ambience.mp3"));
    EXPECT_FALSE(app->machineOpened);
    EXPECT_EQ(buttonIn(lobby, 2001)->releaseOutcome(), Outcome::Open);
}

TEST_F(CustomButtonTest, AnOpenRefusedByAPopupDropsTheDownloadAndItsLook) {
    Lobby* lobby = builtLobby();
    CustomButton* button = buttonIn(lobby, 2007);
    button->touchEvent(button, Touch::ENDED);
    ASSERT_NE(button->getDownloader(), nullptr);
    // A screen marked as showing makes changeScene refuse to open. Calling it directly brings the
    // refusal about without finishing the download, and the button then has to lose its
    // downloader, its overlay and its entry in the app's list together.
    app->setshowingScreen(true);
    button->changeScene();
    EXPECT_EQ(button->getDownloader(), nullptr);
    EXPECT_EQ(button->getChildByTag(DOWNLOAD_OVERLAY_TAG), nullptr);
    EXPECT_TRUE(app->downloadingButtons.empty());
    EXPECT_FALSE(app->machineOpened);
    frame();  // the retired download goes on the next frame
}

TEST_F(CustomButtonTest, ThePendingMachineOpensOnTheAppsReturnAndGoesWithItsLobby) {
    unpacked("ZXKDiamond");
    // In the first pass a second lobby with its own 2007 button takes over, and that button must
    // not inherit the pending code. Running this pass first means machineOpened has not yet been
    // set by the pass that does open. The pending code ends at 0 in both.
    for (bool replaced : {true, false}) {
        Lobby* lobby = builtLobby();
        buttonIn(lobby, 2007);
        app->downloadedMachineButton = 2007;
        // A resetting login replaces the lobby: its buttons, the pending one with them, go.
        if (replaced) buttonIn(builtLobby(), 2007);
        app->applicationDidEnterBackground();
        app->applicationWillEnterForeground();
        EXPECT_EQ(app->machineOpened, !replaced) << replaced;
        EXPECT_EQ(app->downloadedMachineButton, 0);
    }
}

TEST_F(CustomButtonTest, ADownloadEndingAfterItsLobbyWasReplacedReachesNoButton) {
    Lobby* lobby = builtLobby();
    CustomButton* button = buttonIn(lobby, 2007);
    button->touchEvent(button, Touch::ENDED);
    ASSERT_EQ(app->downloadingButtons.size(), 1u);
    builtLobby();
    // The replaced lobby's button is gone after this frame, so the test reads only the app's state
    // from here, not the button.
    frame();
    EXPECT_TRUE(app->downloadingButtons.empty()) << "a destroyed button leaves the list";
    // The success is queued and delivered only after the button has left the list, so the result
    // arrives with no button to open the machine or become pending.
    script->queueSuccess("ZXKDiamond", writablePath() + "missing.zip");
    script->deliverNext("ZXKDiamond");
    frame();
    EXPECT_FALSE(app->machineOpened);
    EXPECT_EQ(app->downloadedMachineButton, 0);
}

TEST_F(CustomButtonTest, TheLockAndTheUnavailableMarkShowForFiveSeconds) {
    // The label is expected to show 410, which stands at index 25. Counting codes from 2001 would
    // give index 6 and level 10, so the array is not read by the code's offset.
    ServerData::getInstance()->level_array = {0,   0,   0,   2,   5,   8,   10,  12,  15,  22,
                                              30,  40,  50,  55,  70,  80,  90,  110, 135, 160,
                                              190, 220, 260, 300, 350, 410, 480, 560};
    Lobby* lobby = builtLobby();
    CustomButton* locked = buttonIn(lobby, 2007, true);
    locked->touchEvent(locked, Touch::ENDED);
    advance(0.6);
    ASSERT_NE(locked->lockSprite, nullptr);
    EXPECT_EQ(locked->lockSprite->getOpacity(), 255);
    EXPECT_NE(locked->lockLabel->getString().find("Level 410"), std::string::npos);
    // About 0.6 seconds have passed here. If this release restarted the display, the lock would
    // still show at 6.6 seconds, where the last check wants opacity 0.
    locked->touchEvent(locked, Touch::ENDED);  // a release meanwhile changes nothing
    advance(5.0);
    EXPECT_EQ(locked->lockSprite->getOpacity(), 255);
    advance(1.0);
    EXPECT_EQ(locked->lockSprite->getOpacity(), 0);

    engine::UserDefault::getInstance()->setStringForKey("server_machine_unavailable", "5.0,2010");
    CustomButton* unavailable = buttonIn(lobby, 2010);
    unavailable->touchEvent(unavailable, Touch::ENDED);
    EXPECT_NE(unavailable->getChildByTag(UNAVAILABLE_MARK_TAG), nullptr);
    // The two steps bracket the removal: the mark is still a child at 5.9 seconds and gone at 6.2.
    // Unlike the lock, which stays and turns transparent, it is taken off the button.
    advance(5.9);
    EXPECT_NE(unavailable->getChildByTag(UNAVAILABLE_MARK_TAG), nullptr);
    advance(0.3);
    EXPECT_EQ(unavailable->getChildByTag(UNAVAILABLE_MARK_TAG), nullptr);
}

TEST_F(CustomButtonTest, JackpotLabelsFollowTheirJackpots) {
    engine::AssetCatalog::getInstance()->setActive(false);
    Lobby* lobby = builtLobby();
    struct Case {
        int code;
        engine::Color3B colour;
        // Each listed machine has exactly one kind: 2020 and 2021 carry their own jackpot, 2027
        // and 2028 the shared type.
        bool ownJackpot, sharedJackpot;
    };
    const Case cases[] = {
        {2020, engine::Color3B::WHITE, true, false},
        {2021, engine::Color3B::WHITE, true, false},
        {2027, engine::Color3B(255, 0, 0), false, true},
        {2028, engine::Color3B(247, 247, 0), false, true},
    };
    for (const Case& c : cases) {
        CustomButton* button = buttonIn(lobby, c.code);
        auto* label = dynamic_cast<engine::Label*>(button->getChildByTag(JACKPOT_LABEL_TAG));
        ASSERT_NE(label, nullptr) << c.code;
        EXPECT_EQ(label->getColor(), c.colour) << c.code;
        EXPECT_EQ(button->getjackPot() != nullptr, c.ownJackpot);
        EXPECT_EQ(button->getzXjackPot() != nullptr, c.sharedJackpot);
        // The text is checked only after some time has run, so the label may be filled by an
        // update instead of at creation.
        advance(0.2);
        EXPECT_FALSE(label->getString().empty());
    }
    YQUtils* utils = YQUtils::getInstance();
    ZXJackPot* shared = buttonIn(lobby, 2028)->getzXjackPot();
    ASSERT_NE(shared, nullptr);
    // The last bet range gives the largest bet, and the jackpot's bet is nine times that: a top
    // bet of 100 would give 900.
    EXPECT_EQ(shared->getcurrentBet(), 9 * utils->getBetValue(utils->getBetRangesVecSize() - 1));
    EXPECT_EQ(buttonIn(lobby, 2007)->getChildByTag(JACKPOT_LABEL_TAG), nullptr);
}

// The reels' pass asks a machine whether a reel is held only when the machine says it may
// hold one: exactly the machines whose reels stand while they owe respins or are locked.
TEST_F(CustomButtonTest, OnlyTheMachinesThatHoldReelsSayTheyMay) {
    // Codes are collected in ascending order, each followed by a space, so one comparison shows
    // both missing and surplus machines. A machine that starts or stops holding reels has to
    // change this string too.
    std::string holding;
    for (int code = 2001; code <= 2028; ++code) {
        engine::Scene* scene = CustomButton::getScene(code);
        ASSERT_NE(scene, nullptr) << code;
        // The cast relies on the machine being the first child of the scene the factory returns.
        auto* machine = dynamic_cast<GameScene*>(scene->getChildren().front());
        ASSERT_NE(machine, nullptr) << code;
        if (machine->mayHoldReels()) holding += std::to_string(code) + ' ';
    }
    EXPECT_EQ(holding, "2012 2013 2015 2017 2018 2022 ");
}

TEST_F(CustomButtonTest, TheFactoryHasNoSceneOutsideTheMachineCodes) {
    // 2000 and 2029 sit just outside the two ends of the range, and 0 is also the code that means
    // nothing is withheld.
    for (int code : {0, 2000, 2029, -1}) {
        EXPECT_EQ(CustomButton::getScene(code), nullptr) << code;
        EXPECT_FALSE(CustomButton::hasScene(code));
    }
    EXPECT_TRUE(CustomButton::hasScene(2007));
}

}  // namespace
