#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/JavaSide.h"
#include "lobby/CustomButton.h"
#include "store/IAPHandler.h"
#include "tests/support/MachineSceneTest.h"

namespace {

using testing_support::ProbeMachine;

class GameSceneSetUpTest : public testing_support::MachineSceneTest {
  protected:
    // What the Java side hands the native entry.
    static void fromJava(const std::string& name, const std::string& params) {
        std::string text =
            "{\"calling_method_name\":\"" + name + "\",\"calling_method_params\":" + params + "}";
        engine::JavaSide::nativeEntry(text.c_str());
    }
    // The bridge posts the message to the main loop, which queues it on the handler's target.
    void deliver() {
        frame();
        frame();
    }
};

TEST_F(GameSceneSetUpTest, FolderNamesByMachineCode) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {{2001, "ZXKQuintuple5x"},
                          {2003, "ZXKXMultipliers"},
                          {2015, "ZXKSpinTillYouWinTwik"},
                          {2026, "ZXKMagicMultipliers"},
                          {2028, "ZXKPowerRespin"},
                          {2000, nullptr},
                          {2029, nullptr}};
    for (const Case& c : cases) {
        const char* name = GameScene::machineFolderName(c.code);
        if (!c.name) {
            EXPECT_EQ(name, nullptr) << c.code;
        } else {
            EXPECT_STREQ(name, c.name) << c.code;
        }
    }
    int named = 0;
    for (int code = 1990; code < 2040; ++code) named += GameScene::machineFolderName(code) ? 1 : 0;
    EXPECT_EQ(named, 28);
}

// The machine factory makes no scene for a code without a machine class or outside the codes.
TEST_F(GameSceneSetUpTest, TheFactoryGivesNoSceneWithoutAMachineClass) {
    for (int code : {2000, 2029, -1})
        EXPECT_EQ(CustomButton::getScene(code), nullptr);
}

// "Rewards" from the Java side: only a positive amount is credited, and one that comes while
// the machine builds waits for the built machine.
TEST_F(GameSceneSetUpTest, JavaRewardsAreCreditedOnlyWhenSound) {
    struct Case {
        const char* name;
        const char* params;
        bool loaded;
        uint64_t credited;
    };
    const Case cases[] = {
        {"a reward", "{\"Rewards\":500}", true, 500},
        {"not a map", "500", true, 0},
        {"a negative reward", "{\"Rewards\":-5}", true, 0},
        {"no reward key", "{\"Coins\":5}", true, 0},
        {"while loading, credited once built", "{\"Rewards\":300}", false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->setChips(1000);
        // One build step a frame, so the message comes while the machine still builds.
        engine::Clock::setSteadyStepPerRead(c.loaded ? 0 : 3000);
        ProbeMachine* machine = c.loaded ? openLoadedProbe() : openProbe();
        fromJava("assignrFromObjC", c.params);
        deliver();
        if (!c.loaded) {
            EXPECT_EQ(app->getChips(), 1000u);
            for (int i = 0; i < 20 && machine->isLoading; ++i) frame();
        }
        EXPECT_EQ(app->getChips(), 1000 + c.credited);
    }
}

// The machine's Java handlers belong to the newest machine scene: an older scene going away
// leaves them, the owner going away takes them along.
TEST_F(GameSceneSetUpTest, TheSelectorGroupGoesWithItsOwner) {
    app->setChips(1000);
    auto* older = new ProbeMachine(2001, false);
    openLoadedProbe();
    older->release();
    fromJava("assignrFromObjC", "{\"Rewards\":10}");
    deliver();
    EXPECT_EQ(app->getChips(), 1010u);

    director()->runWithScene(engine::Scene::create());
    frame();
    fromJava("assignrFromObjC", "{\"Rewards\":10}");
    deliver();
    EXPECT_EQ(app->getChips(), 1010u);
}

// The win-coin sounds preloaded follow the server's three switches; they go with the scene.
TEST_F(GameSceneSetUpTest, WinCoinSoundsFollowTheServerSwitches) {
    struct Case {
        const char* control;
        const char* big;
        const char* huge;
        const char* grand;
    };
    const Case cases[] = {
        {"010", "bigWinCoins_tone", "hugeWinCoins", "grandWinCoins_tone"},
        {"", "bigWinCoins_tone", "hugeWinCoins_tone", "grandWinCoins_tone"},
        {"1", "bigWinCoins", "hugeWinCoins_tone", "grandWinCoins_tone"},
        {"111", "bigWinCoins", "hugeWinCoins", "grandWinCoins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        engine::AudioEngine::reset();
        server->setserver_win_animation_control(c.control);
        auto* machine = new ProbeMachine(2001, false);
        for (const char* name : {c.big, c.huge, c.grand})
            EXPECT_TRUE(engine::AudioEngine::isEffectLoaded(std::string("sounds/") + name + ".mp3"))
                << name;
        EXPECT_TRUE(engine::AudioEngine::isEffectLoaded("sounds/reel_22.mp3"));
        machine->release();
        EXPECT_FALSE(engine::AudioEngine::isEffectLoaded(std::string("sounds/") + c.big + ".mp3"));
    }
}

// Leaving saves the statistics; a win total beyond 32 bits is stored at the 32-bit maximum.
TEST_F(GameSceneSetUpTest, LeavingSavesTheStatistics) {
    QMUserDefault* record = QMUserDefault::getInstance();
    auto* machine = new ProbeMachine(2001, false);
    EXPECT_EQ(machine->spinCount, -1);
    machine->spinCount = 12;
    machine->noOfWins = 5;
    machine->noOfLoose = 7;
    machine->totalWinAmount = int64_t(5000000) * 1000;
    machine->release();
    EXPECT_EQ(record->getIntegerForKey("spin_count"), 12);
    EXPECT_EQ(record->getIntegerForKey("no_of_wins"), 5);
    EXPECT_EQ(record->getIntegerForKey("no_of_loose"), 7);
    EXPECT_EQ(record->getIntegerForKey("total_win_amount"), INT_MAX);
}

// The purchase handler belongs to the application: the built machine takes it over from the
// scene it hung under, once.
TEST_F(GameSceneSetUpTest, ThePurchaseHandlerIsAdoptedOnce) {
    IAPHandler* handler = IAPHandler::getInstance();
    app->purchaseHandler = handler;
    engine::Node* earlier = engine::Node::create();
    earlier->retain();
    earlier->addChild(handler);
    ProbeMachine* machine = openLoadedProbe();
    EXPECT_EQ(handler->getParent(), machine);
    EXPECT_TRUE(earlier->getChildren().empty());
    machine->removeChild(handler, false);
    app->purchaseHandler = nullptr;
    earlier->release();
}

}  // namespace
