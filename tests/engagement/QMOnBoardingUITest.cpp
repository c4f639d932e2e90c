/*
 * Checks the on-boarding in two layers: the rules that pay missions and prepare texts, run on
 * plain task lists, and the popup that pays the welcome bonus or shows the missions inside a
 * machine. The scene tests act through taps, mission reports and a clock moved by advance, then
 * read chips, mission records and the requests sent to the server. The QMOnBoarding singleton
 * carries the missions between test and popup: the tests write them and the popup pays from them.
 * Mission 1 pays 1000, mission 2 pays 2000 and mission 3 pays 5000, so the mission payments
 * expected here are sums of these.
 */
#include "engagement/QMOnBoardingUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "engagement/OnBoardingRules.h"
#include "engagement/QMOnBoarding.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "lobby/CustomButton.h"
#include "lobby/PopUps.h"
#include "server/AppConfigMiscData.h"
#include "tests/support/MachineSceneTest.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

// The default missions with mission 1 reached.
std::vector<Task> missionOneReached() {
    // The singleton is filled with the defaults, but the progress of 5 goes into the returned copy
    // only. A caller that wants the model itself in this state has to assign the copy back. The
    // singleton lives on after the call, so tests that use this outside the fixture destroy it at
    // their end.
    QMOnBoarding::getInstance()->missions.clear();
    QMOnBoarding::getInstance()->setupForUserOnBoardingTask();
    std::vector<Task> missions = QMOnBoarding::getInstance()->missions;
    missions[0].progress = 5;
    return missions;
}

// Starts a test with 1000 chips, a welcome of 50000 coins, machine 2001 on offer and missions set
// up and started. The base SetUp has to come first, because the configuration is hung on the
// server right after it.
class QMOnBoardingUITest : public testing_support::MachineSceneTest {
  protected:
    void SetUp() override {
        MachineSceneTest::SetUp();
        server->miscData = std::make_unique<AppConfigMiscData>();
        server->miscData->is_app_onboarding_enabled = 1;
        server->miscData->app_onboarding_welcome_coins = 50000;
        server->miscData->app_onboarding_slot_machine = 2001;
        GameManager::getInstance()->setChips(kChips);
        model()->setupForUserOnBoardingTask();
        model()->is_started = true;
    }
    void TearDown() override {
        // The withheld machine is set on the class and not on an object of this fixture, so it is
        // reset here; 0 stands for no machine.
        CustomButton::withholdScene(0);
        MachineSceneTest::TearDown();
    }
    static QMOnBoarding* model() { return QMOnBoarding::getInstance(); }
    // Missions 1 and 2 paid, mission 3 active.
    static void missionThreeActive(int32_t target, int32_t progress) {
        // Edits the records directly, so no chips move and no update is sent. Since the target is
        // 10 minus the starting level, 6 stands for a mission begun at level 4 and 0 for one begun
        // at level 10.
        std::vector<Task>& missions = model()->missions;
        for (int i : {0, 1}) {
            missions[size_t(i)].isCompleted = 1;
            missions[size_t(i)].isActive = 0;
            missions[size_t(i)].progress = 5;
        }
        missions[2].isActive = 1;
        missions[2].initalWaitage = target;
        missions[2].progress = progress;
    }
    static uint64_t chips() { return GameManager::getInstance()->getChips(); }
    // Counts the matching requests recorded so far, so a test that loops has to subtract a count
    // taken before its round.
    int updates(const std::string& column) const {
        int n = 0;
        for (const Received& r : sentTo("game_user/update_data"))
            n += engine::valueAt(r.body, "column").asString() == column;
        return n;
    }
    // The welcome on a plain layer of the running scene, as the popup queue shows it.
    QMOnBoardingUI* welcome() {
        engine::Scene* scene = runScene();
        frame();
        QMOnBoardingUI* popup = QMOnBoardingUI::create(true);
        // The tag lets a test ask the scene whether the popup is still there without touching a
        // popup that may have been freed.
        scene->addChild(popup, 10, QMOnBoardingUI::kTag);
        return popup;
    }
    // Gives nullptr while the bonus offer is not up, so callers first advance past the welcome
    // text.
    engine::ui::Button* collectButton(QMOnBoardingUI* popup) const {
        engine::Node* bonus = popup->getChildByTag(QMOnBoardingUI::kBonusTag);
        return bonus ? dynamic_cast<engine::ui::Button*>(
                           bonus->getChildByTag(QMOnBoardingUI::kCollectTag))
                     : nullptr;
    }
    // A machine showing the mission panel.
    QMOnBoardingUI* panelIn(GameScene* machine) {
        // The one the machine built at its opening goes: the test's missions come later.
        if (machine->onBoardingUI) machine->onBoardingUI->removeFromParent();
        QMOnBoardingUI* panel = QMOnBoardingUI::create(false);
        panel->machineCode = machine->machineCode;
        machine->addChild(panel, 71);
        // Without this the machine would go on pointing at the panel removed above. The mode is
        // switched on so that a test can see the last payment switch it off.
        machine->onBoardingUI = panel;
        machine->onBoardingMode = true;
        return panel;
    }

    static constexpr uint64_t kChips = 1000;
};

}  // namespace

TEST(OnBoardingRules, TheAdvanceByLevelWhenMissionOneIsPaid) {
    struct Case {
        int level;
        int64_t paid;
        int32_t twoTarget, twoCompleted, twoActive;
        int32_t threeTarget, threeActive;
    };
    // At level 3 only mission 1 is paid, and mission 2 asks for the 5 - 3 = 2 levels still
    // missing. At level 6 mission 2 is already met, so the same call pays 1000 + 2000, leaves its
    // target at 5 and opens mission 3 with 10 - 6 = 4.
    const Case cases[] = {
        {3, 1000, 2, 0, 1, 10, 0},
        {6, 3000, 5, 1, 0, 4, 1},
        {7, 3000, 5, 1, 0, 3, 1},
        {10, 3000, 5, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<Task> missions = missionOneReached();
        EXPECT_EQ(onboarding::advance(missions, c.level), c.paid) << c.level;
        EXPECT_EQ(missions[0].isCompleted, 1);
        EXPECT_EQ(missions[0].isActive, 0);
        EXPECT_EQ(missions[1].initalWaitage, c.twoTarget) << c.level;
        EXPECT_EQ(missions[1].isCompleted, c.twoCompleted) << c.level;
        EXPECT_EQ(missions[1].isActive, c.twoActive) << c.level;
        EXPECT_EQ(missions[2].initalWaitage, c.threeTarget) << c.level;
        EXPECT_EQ(missions[2].isActive, c.threeActive) << c.level;
    }
    // A plain TEST has no fixture to clear the singleton, and its missions would reach the next
    // test.
    QMOnBoarding::destroyInstance();
}

TEST(OnBoardingRules, MissionThreeWithTargetZeroIsReachedAndPaidAtTheNextAdvance) {
    QMOnBoarding* model = QMOnBoarding::getInstance();
    model->missions = missionOneReached();
    // Pays missions 1 and 2 in one call and opens mission 3 with a target of 10 - 10 = 0.
    onboarding::advance(model->missions, 10);
    EXPECT_TRUE(model->isCurrentTaskAchived());
    // With progress 0 and target 0 a plain ratio would be 0 / 0, so a target of zero has to count
    // as full.
    EXPECT_FLOAT_EQ(model->getStatusOfCurrentOnBoardingMission(), 100);
    EXPECT_FLOAT_EQ(onboarding::percentOf(model->missions[2]), 100);
    // Mission 3 was opened by the previous call but not paid by it; it takes this second call. A
    // third call finds nothing left and pays 0.
    EXPECT_EQ(onboarding::advance(model->missions, 10), 5000);
    EXPECT_TRUE(model->isOnBoardingCompleted());
    EXPECT_EQ(onboarding::advance(model->missions, 10), 0);
    QMOnBoarding::destroyInstance();
}

TEST(OnBoardingRules, TextsPreparedForTheNextMissionAndTheToasts) {
    struct Texts {
        int mission, level;
        bool prepared;
        const char* counter;
    };
    // After mission 1 at level 3 the next counter is 0 of 5 - 3. At level 6 mission 2 is already
    // met and shows its full 5/5 instead of a count from zero. Mission 3 has no successor, so
    // nothing is prepared.
    const Texts texts[] = {{1, 3, true, "0/2"},
                           {1, 6, true, "5/5"},
                           {2, 9, true, "0/1"},
                           {2, 10, true, "10/10"},
                           {3, 10, false, ""}};
    for (const Texts& t : texts) {
        onboarding::NextTexts next = onboarding::nextTextsAfter(t.mission, t.level);
        EXPECT_EQ(next.prepared, t.prepared) << t.mission << " " << t.level;
        EXPECT_EQ(next.counter, t.counter) << t.mission << " " << t.level;
    }
    struct Counter {
        int32_t id, progress, target;
        const char* counter;
    };
    // A reach-level mission started past its level keeps a target of 10 - level.
    const Counter counters[] = {{3, 2, 4, "2/4"},  {3, 0, 0, "10/10"}, {3, 0, -1, "10/10"},
                                {2, 0, -4, "5/5"}, {1, 0, 0, "5/5"},   {1, 5, 5, "5/5"}};
    for (const Counter& c : counters) {
        Task task;
        task._id = c.id;
        task.progress = c.progress;
        task.initalWaitage = c.target;
        EXPECT_EQ(onboarding::counterOf(task), c.counter) << c.id << " " << c.target;
    }
    struct Toast {
        int32_t id, progress, target;
        int toast;
    };
    // Reaching the target gives toast 2, 3 or 4 for missions 1, 2 and 3. Short of it, mission 3
    // gives 5 at progress 2 and 6 at progress 4, while progress 3 gives 0, no toast.
    const Toast toasts[] = {{1, 5, 5, 2}, {2, 2, 2, 3}, {3, 0, 0, 4}, {3, 2, 4, 5},
                            {3, 4, 6, 6}, {3, 3, 6, 0}, {1, 2, 5, 0}};
    for (const Toast& t : toasts) {
        Task task;
        task._id = t.id;
        task.progress = t.progress;
        task.initalWaitage = t.target;
        EXPECT_EQ(onboarding::toastAfterReport(task), t.toast) << t.id << " " << t.progress;
    }
}

TEST_F(QMOnBoardingUITest, TheWelcomeBonusIsPaidOnceByTapOrAfterFiveSeconds) {
    for (bool tap : {true, false}) {
        model()->is_welcome_bonus_collected = false;
        GameManager::getInstance()->setChips(kChips);
        // The first round has already sent this update, so the second round must count from here.
        const int before = updates("app_onboarding.is_welcome_bonus_collected");
        QMOnBoardingUI* popup = welcome();
        advance(2.3);  // the welcome text has gone; the offer shows
        engine::ui::Button* collect = collectButton(popup);
        ASSERT_NE(collect, nullptr);
        if (tap) {
            popup->buttonTappedCallback(collect, TouchType::ENDED);
            EXPECT_EQ(chips(), kChips + 50000);
            EXPECT_FALSE(collect->isEnabled());
            // Calling the callback directly gets past the disabled button, so this checks that the
            // popup itself refuses a second payment.
            popup->buttonTappedCallback(collect, TouchType::ENDED);
        } else {
            // The offer appears at 2.2 s and pays by itself at 7.2 s. This stops at 2.3 + 4.8 =
            // 7.1 s, and the 0.3 s after the branch crosses the limit.
            advance(4.8);
            EXPECT_EQ(chips(), kChips) << "before the 5 s";
        }
        advance(0.3);
        EXPECT_EQ(chips(), kChips + 50000) << tap;
        EXPECT_TRUE(model()->is_welcome_bonus_collected);
        EXPECT_EQ(updates("app_onboarding.is_welcome_bonus_collected") - before, 1) << tap;
        popup->removeFromParent();
        // The server answers, so that the next round's update of the same column goes out.
        while (script->unanswered() > 0) answer(R"({"result":1})");
    }
}

TEST_F(QMOnBoardingUITest, TheOfferedMachineOpensByItselfFiveSecondsLater) {
    QMOnBoardingUI* popup = welcome();
    advance(2.3);
    popup->buttonTappedCallback(collectButton(popup), TouchType::ENDED);
    advance(1.6);  // the bonus faded 1.5 s after the tap: the machine offer shows
    ASSERT_NE(popup->featuredMachine, nullptr);
    EXPECT_EQ(popup->featuredMachine->getiCode(), 2001);
    EXPECT_FALSE(YQUtils::getInstance()->getLobbyBtnClicked());
    // The offer has been up for about 0.1 s, so this reaches 4.9 s of its 5, and the next 0.2 s
    // passes them.
    advance(4.8);
    EXPECT_FALSE(YQUtils::getInstance()->getLobbyBtnClicked());
    advance(0.2);
    EXPECT_TRUE(YQUtils::getInstance()->getLobbyBtnClicked()) << "the machine's button pressed";
}

TEST_F(QMOnBoardingUITest, AMachineTheFactoryCannotOpenEndsTheWelcomeAfterTheBonus) {
    struct Case {
        int code;
        bool withheld;
    };
    // The first three codes fail with nothing withheld. 2001 is a machine that opens in the other
    // tests, so here only the withholding makes it fail.
    for (const Case& c : {Case{0, false}, Case{2029, false}, Case{2000, false}, Case{2001, true}}) {
        server->miscData->app_onboarding_slot_machine = c.code;
        CustomButton::withholdScene(c.withheld ? c.code : 0);
        model()->is_welcome_bonus_collected = false;
        // The second entry keeps the queue from being empty, so the popup has to take out its own
        // tag. The queue is rebuilt in each round because the round before removed that tag.
        PopUps::getInstance()->popupQueue = {QMOnBoardingUI::kTag, 2630};
        GameManager::getInstance()->setChips(kChips);
        QMOnBoardingUI* popup = welcome();
        engine::Scene* scene = director()->getRunningScene();
        advance(2.3);
        popup->buttonTappedCallback(collectButton(popup), TouchType::ENDED);
        // This is the moment at which the machine offer would show. The popup leaves instead, so
        // from here on the checks go through the scene and the queue and not through the popup
        // pointer.
        advance(1.6);
        EXPECT_EQ(chips(), kChips + 50000) << c.code;
        EXPECT_EQ(scene->getChildByTag(QMOnBoardingUI::kTag), nullptr) << c.code;
        const std::vector<int>& queue = PopUps::getInstance()->popupQueue;
        EXPECT_EQ(std::count(queue.begin(), queue.end(), QMOnBoardingUI::kTag), 0) << c.code;
    }
}

TEST_F(QMOnBoardingUITest, ThePanelShowsTheToastsOfTheReports) {
    GameScene* machine = openLoadedProbe();
    QMOnBoardingUI* panel = panelIn(machine);
    advance(0.6);  // slid in: mission 1 with no progress
    EXPECT_EQ(panel->toastsShown, std::vector<int>{1});
    // The fifth report reaches the target and shows toast 2. The sixth must neither raise the
    // progress to 6 nor show the toast again.
    for (int spin = 0; spin < 6; ++spin) model()->updateUserOnBoardingMissionRecord(1, 1);
    EXPECT_EQ(model()->missions[0].progress, 5) << "a reached mission waits for its payment";
    EXPECT_EQ(panel->toastsShown, (std::vector<int>{1, 2}));
    ASSERT_EQ(panel->stars.size(), 3u);
    EXPECT_TRUE(panel->stars[0]->isVisible());

    missionThreeActive(6, 1);
    panel->toastsShown.clear();
    // Progress goes from 1 to 2, 3 and 4: toast 5 at 2, nothing at 3, toast 6 at 4.
    for (int level = 0; level < 3; ++level) model()->updateUserOnBoardingMissionRecord(3, 1);
    EXPECT_EQ(panel->toastsShown, (std::vector<int>{5, 6}));
}

TEST_F(QMOnBoardingUITest, TheLastPaymentEndsTheOnBoardingAndStartsTheTournaments) {
    GameScene* machine = openLoadedProbe();
    // Set before the panel is built, so that its slide-in finds mission 3 already reached and pays
    // it without a report.
    missionThreeActive(0, 0);  // level 10 reached when mission 2 was paid
    const uint64_t before = chips();
    QMOnBoardingUI* panel = panelIn(machine);
    // Building the panel must not finish the on-boarding; that waits for the end of the slide-in.
    EXPECT_EQ(updates("app_onboarding.is_done"), 0);
    advance(0.6);  // the slide-in ends with the advance
    EXPECT_EQ(chips(), before + 5000);
    EXPECT_TRUE(model()->is_done);
    EXPECT_TRUE(model()->isOnBoardingCompleted());
    EXPECT_EQ(updates("app_onboarding.is_done"), 1);
    EXPECT_EQ(updates("app_onboarding.missions"), 1);
    EXPECT_FALSE(machine->onBoardingMode) << "the tournament display started";
    for (engine::Sprite* star : panel->stars) EXPECT_TRUE(star->isVisible());
    advance(2.1);
    EXPECT_LT(panel->mainNode->getPositionX(), 0) << "the panel has left the screen";
}

TEST_F(QMOnBoardingUITest, PastLevelTenMissionThreeShowsFullAndIsPaidAtTheNextAdvance) {
    GameScene* machine = openLoadedProbe();
    // Level 11 makes the target of mission 3 negative, 10 - 11 = -1, which the texts and the bar
    // must still show as full.
    QMUserDefault::getInstance()->setIntegerForKey("level", 11);
    model()->missions = missionOneReached();
    const uint64_t before = chips();
    QMOnBoardingUI* panel = panelIn(machine);
    advance(0.6);  // the slide-in ends with the advance: missions 1 and 2 paid
    EXPECT_EQ(chips(), before + 3000);
    ASSERT_EQ(model()->missions[2].isActive, 1);
    EXPECT_EQ(model()->missions[2].initalWaitage, -1) << "the record keeps 10 - level";
    ASSERT_NE(panel->counterLabel, nullptr);
    EXPECT_EQ(panel->counterLabel->getString(), "10/10");
    EXPECT_EQ(panel->missionLabel->getString(), "REACH LEVEL \n 10");
    // The bar needs this further time to fill; the label above is already right when the slide-in
    // ends.
    advance(0.6);
    EXPECT_FLOAT_EQ(panel->bar->getPercentage(), 100);
    EXPECT_TRUE(model()->isCurrentTaskAchived());

    // Stands in for the next advance: 5000 for mission 3 on top of the 3000 already paid makes
    // 8000.
    panel->updateToNextTask();
    EXPECT_EQ(chips(), before + 8000);
    EXPECT_TRUE(model()->is_done);
}
