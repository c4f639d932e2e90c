/*
 * Plays the machines 2026 and 2027 on the test clock and checks when reels stop, when the win is
 * paid and what is left behind. A test taps to spin, may replace the drawn window through show,
 * and then advances frame by frame while follow notes the time of each stop and of the payment.
 * Times are therefore known only to a frame of 1/60 second, which the tolerances allow for. Other
 * tests feed server records to an open machine, build it in both asset modes, or leave it and
 * count references.
 */
#include "tests/reel_view/ReelViewSceneTest.h"

#include "app/YQUtils.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/gaf/GAFObject.h"
#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReel.h"
#include "machines/reel_view/ZXKMagicMultiply.h"
#include "machines/reel_view/ZXKMagicMultiplyRules.h"
#include "machines/reel_view/ZXKXTremeMachine.h"
#include "machines/reel_view/ZXKXTremeMachineRules.h"

namespace {

// Counts the anticipation sounds played since the audio calls were last cleared, by a part of the
// file path.
int excitementSounds() {
    int count = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::calls())
        count += call.op == "playEffect" && call.path.find("excitement") != std::string::npos;
    return count;
}

using Rules = ZXKMagicMultiplyRules;

// A losing window of 2026 without anticipation: blanks on the line but for two low symbols.
const std::vector<int> kLosing = {2148, 2105, 2148, 2148, 2106, 2148, 2148, 2148, 2148};
// Pays twice the bet: its count-up ends before the next spin is due.
const std::vector<int> kLowMix = {2148, 2105, 2148, 2148, 2106, 2148, 2148, 2107, 2148};
// Windows are listed column by column, so indexes 1, 4 and 7 are the middle row. Three fours there
// pay 18 times the bet.
const std::vector<int> kThreeFours = {2148, 2104, 2148, 2148, 2104, 2148, 2148, 2104, 2148};

TEST_F(ReelViewSceneTest, ReelsStopOnTheirTimesAndThePaymentFollows) {
    ZXKMagicMultiply* m = open<ZXKMagicMultiply>(2026);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(YQUtils::getInstance()->reelViewMachineCode, 2026);
    bool plain = false, exciting = false;
    // The draws are random, so spinning goes on until both a plain stop and an anticipation have
    // been seen, for 80 spins at most.
    for (int spin = 0; spin < 80 && !(plain && exciting); ++spin) {
        tap();
        const int e = m->checkForExcitingElements();
        // A draw with wheels pays later; only the stops are checked then.
        int codes[3];
        // The codes are read before the reels run, while the matrix still holds this spin's draw.
        m->lineCodes(codes);
        const bool wheels = Rules::needsWheels(codes) || Rules::freeSpinTrigger(codes);
        const Timeline line = follow(12);
        EXPECT_NEAR(line.stops[0], 0.8, 0.02);
        EXPECT_NEAR(line.stops[1], 1.2, 0.02);
        // A result of 2 holds the third reel back until 6.0 seconds; otherwise the reels stop 0.4
        // seconds apart.
        if (e == 2) {
            EXPECT_NEAR(line.stops[2], 6.0, 0.02);
            exciting = true;
        } else {
            EXPECT_NEAR(line.stops[2], 1.6, 0.02);
            if (!wheels) {
                EXPECT_NEAR(line.payment, 1.8, 0.02);
                plain = true;
            }
        }
        settle();
        // Free spins follow one another without a tap, so they have to run out before the next
        // round taps; the limit keeps a stuck machine from hanging the test.
        for (int i = 0; i < 200 && (m->freeSpinMode || m->isRolling); ++i) settle();
    }
    EXPECT_TRUE(plain);
    EXPECT_TRUE(exciting);
}

TEST_F(ReelViewSceneTest, TheAnticipationStartsAtOnePointTwoSeconds) {
    ZXKMagicMultiply* m = open<ZXKMagicMultiply>(2026);
    ASSERT_NE(m, nullptr);
    tap();
    // Two fours on the first reels wait for the third one; the window is set before the
    // stops are scheduled again.
    m->reelViews[0]->stopAllActions();
    m->reelViews[1]->stopAllActions();
    m->reelViews[2]->stopAllActions();
    show(kThreeFours);
    // Scheduling comes after show because the wait for the third reel depends on the window.
    m->scheduleReelStop();
    // Sounds played by the tap itself must not enter the count.
    engine::AudioEngine::clearCalls();
    run(1.15);
    EXPECT_EQ(excitementSounds(), 0);
    run(0.1);
    EXPECT_EQ(excitementSounds(), 1);
    const Timeline line = follow(6);
    // follow counts from its own start, so the 1.15 and 0.1 seconds already run are added back.
    EXPECT_NEAR(line.stops[2] + 1.25, 6.0, 0.03);
    EXPECT_NEAR(line.payment - line.stops[2], 0.2, 0.03);
}

TEST_F(ReelViewSceneTest, AQuickStopLandsTheRestAtOnceAndPaysOnce) {
    ZXKMagicMultiply* m = open<ZXKMagicMultiply>(2026);
    ASSERT_NE(m, nullptr);
    const uint64_t before = m->totalScore;
    spinShowing(kThreeFours);
    // 0.9 seconds lies between the first stop at 0.8 and the second at 1.2, so one reel stands and
    // two still roll.
    run(0.9);
    ASSERT_TRUE(standing(0));
    ASSERT_FALSE(standing(1));
    tap();
    advance(kFrame);
    EXPECT_TRUE(standing(1));
    EXPECT_TRUE(standing(2));
    // The reels have landed, but the payment is a separate later step, and the machine counts as
    // rolling until then.
    EXPECT_TRUE(m->isRolling);
    run(0.1);
    EXPECT_FALSE(m->isRolling);
    settle();
    EXPECT_EQ(m->currentWin, 1800u);
    // The bet of 100 goes off and the win comes on once; coins from a level-up land in the same
    // balance and have to be counted in.
    EXPECT_EQ(m->totalScore, before - 100 + 1800 + levelUpCoins());
}

TEST_F(ReelViewSceneTest, AQuickStopBetweenTheLastStopAndThePaymentPaysOnce) {
    ZXKMagicMultiply* m = open<ZXKMagicMultiply>(2026);
    ASSERT_NE(m, nullptr);
    const uint64_t before = m->totalScore;
    spinShowing(kThreeFours);
    // 1.65 seconds falls in the gap between the last stop at 1.6 and the payment at 1.8.
    run(1.65);
    ASSERT_TRUE(standing(2));
    ASSERT_TRUE(m->isRolling);
    tap();
    settle();
    EXPECT_EQ(m->totalScore, before - 100 + 1800 + levelUpCoins());
    // A single spin message shows that the second tap neither started another spin nor reported
    // this one again.
    EXPECT_EQ(sentTo("game_user/spin").size(), 1u);
}

TEST_F(ReelViewSceneTest, AutoSpinFollowsOneSecondAfterALossAndOneAndAHalfAfterAWin) {
    ZXKMagicMultiply* m = open<ZXKMagicMultiply>(2026);
    ASSERT_NE(m, nullptr);
    for (const auto& row : {std::make_pair(kLosing, 1.0), std::make_pair(kLowMix, 1.5)}) {
        m->isAutoSpinning = true;
        m->spin();
        show(row.first);
        const Timeline line = follow(7);
        ASSERT_GT(line.payment, 0);
        double waited = 0;
        // follow returns at the payment, so the wait is measured from there until the next spin
        // sets isRolling.
        while (!m->isRolling && waited < 3) {
            advance(kFrame);
            waited += kFrame;
        }
        EXPECT_NEAR(waited, row.second, 0.03);
        // Auto spin goes off once the next spin has begun; settle then finishes that spin and no
        // further one follows.
        m->isAutoSpinning = false;
        settle();
    }
}

TEST_F(ReelViewSceneTest, AServerRecordReplacesStripAndTablesWhenSound) {
    ZXKXTremeMachine* m = open<ZXKXTremeMachine>(2027);
    ASSERT_NE(m, nullptr);
    std::vector<int> strip(36, 2102);
    strip[5] = 2148;
    std::vector<int> level4(36, 7);
    std::vector<int> zeros(36, 0);
    // Table keys end in a payout figure, not in an index: 300 fills table 4 and 85 is meant for
    // table 0.
    applyRecord(recordJson(2027, {{"physical_reel", joined(strip)},
                                  {"payout_array_300", joined(level4)},
                                  {"payout_array_85", joined(zeros)}}));
    EXPECT_EQ(m->matrix->strip, strip);
    EXPECT_EQ(m->matrix->weightTables[4], level4);
    // An unsound table leaves the built-in one.
    EXPECT_EQ(m->matrix->weightTables[0],
              std::vector<int>(ZXKXTremeMachineRules::kWeights[0],
                               ZXKXTremeMachineRules::kWeights[0] + 36));

    std::vector<int> shortStrip(35, 2103);
    std::vector<int> foreign(36, 2116);
    std::vector<int> longer(40, 2103);
    // Too short, foreign codes and too long: each refusal has to keep the last accepted strip, not
    // fall back to the built-in one.
    for (const auto& refused : {shortStrip, foreign, longer}) {
        applyRecord(recordJson(2027, {{"physical_reel", joined(refused)}}));
        EXPECT_EQ(m->matrix->strip, strip) << refused.size();
    }
}

TEST_F(ReelViewSceneTest, BothAssetModesBuildTheMachines) {
    for (int mode : {1, 2}) {
        // The mode is set before the machine opens, since it decides which assets are built; mode
        // 1 does without GAF assets.
        GameManager::getInstance()->setDeviceClass(mode);
        for (int code : {2026, 2027}) {
            ReelViewMachine* m = open<ReelViewMachine>(code);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->reelViews.size(), 3u);
            EXPECT_EQ(m->gafAssets.empty(), mode == 1) << code;
            EXPECT_EQ(m->rowY.size(), code == 2026 ? 3u : 5u);
            tap();
            settle();
        }
    }
    GameManager::getInstance()->setDeviceClass(2);
}

}  // namespace

namespace {

// Leaving the machine releases its matrix, elements, views and reel models: what a test
// keeps is then held by the test alone.
TEST_F(ReelViewSceneTest, EverythingIsReleasedOnceTheMachineIsGone) {
    for (int code : {2026, 2027}) {
        ReelViewMachine* m = open<ReelViewMachine>(code);
        ASSERT_NE(m, nullptr);
        tap();
        settle();
        std::vector<engine::Ref*> kept = {
            m->reelViews[0], m->reelViews[0]->getModel(), m->reelViews[2]->resultViews[1],
            m->reelViews[2]->resultViews[1]->getElement(), m->matrix->window.back()};
        // Retaining has to come before the scene is replaced, or the pointers could dangle by the
        // time they are checked.
        for (engine::Ref* object : kept) object->retain();
        director()->replaceScene(engine::Scene::create());
        for (int i = 0; i < 3; ++i) frame();
        for (engine::Ref* object : kept) {
            // A count above 1 would mean that some owner or a cycle still holds the object.
            EXPECT_EQ(object->getReferenceCount(), 1u) << code;
            object->release();
        }
    }
}

}  // namespace

namespace {

// The reel shadow carries its animation, hidden and paused until an ordinary win shows it.
TEST_F(ReelViewSceneTest, TheReelShadowCarriesItsWinAnimation) {
    for (int code : {2026, 2027}) {
        // The animation file has to be known before the machine is built, because the shadow gets
        // its animation at that time.
        engine::FileUtils::getInstance()->addVirtualFile(GameScene::machineAssetPath(code) +
                                                         "/reel_anim/reel_anim.gaf");
        ReelViewMachine* m = open<ReelViewMachine>(code);
        ASSERT_NE(m, nullptr);
        engine::Node* shadow = m->getChildByTag(ReelViewMachine::kReelShadowTag);
        ASSERT_NE(shadow, nullptr) << code;
        auto* anim = dynamic_cast<engine::GAFObject*>(shadow->getChildByTag(1));
        ASSERT_NE(anim, nullptr) << code;
        EXPECT_FALSE(anim->isVisible());
        EXPECT_FALSE(anim->isAnimationRunning());
        m->setWinAnimation(2402, 0);
        EXPECT_TRUE(anim->isVisible());
        EXPECT_TRUE(anim->isAnimationRunning());
        tap();
        // The next spin hides the animation at once, with no frame in between.
        EXPECT_FALSE(anim->isVisible());
        settle();
    }
}

}  // namespace
