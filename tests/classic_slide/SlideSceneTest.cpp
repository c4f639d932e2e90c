#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gaf/GAFObject.h"
#include "machines/classic_slide/SlideMachine.h"
#include "machines/classic_slide/ZXKMagnetSlide.h"
#include "machines/classic_slide/ZXKMagnetSlideRules.h"
#include "slot/Reel.h"
#include "tests/classic_plain/PlainSceneTest.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A slide machine opened through the factory, its reels stopped on scripted stops, and the
// slide watched frame by frame from the moment the last reel settled.
class SlideScene : public PlainSceneTest {
  protected:
    SlideMachine* openSlide(int code) {
        slide = open<SlideMachine>(code);
        return slide;
    }
    // Taps, scripts the stops and runs the frames up to the one that starts the slides (or
    // pays the line at once).
    void stopOn(const std::vector<int>& stops) {
        tap();
        for (int reel = 0; reel < 3; ++reel) slide->resultStops[reel] = stops[size_t(reel)];
        forecastBeforeStop = forecastOfDrawn();
        engine::AudioEngine::clearCalls();
        for (double t = 0; t < 12 && slide->activeScreens > 0; t += kFrame) advance(kFrame);
        for (double t = 0; t < 2 && slide->slides.empty() && slide->isRolling; t += kFrame) {
            advance(kFrame);
        }
        engine::AudioEngine::clearCalls();
    }
    // The forecast of the drawn stops, as the draw runs it while the reels start.
    uint64_t forecastOfDrawn() {
        const uint64_t kept = slide->currentWinForcast;
        slide->calculatePayment(false);
        const uint64_t forecast = slide->currentWinForcast;
        slide->currentWinForcast = kept;
        return forecast;
    }
    // Frames until the line is paid: the times of the slide sounds and of the payment after
    // the slides started.
    void watchUntilPaid() {
        sounds.clear();
        paidAt = -1;
        int heard = 0;
        for (double t = kFrame; t < 6; t += kFrame) {
            advance(kFrame);
            const int now = slideSounds();
            for (; heard < now; ++heard) sounds.push_back(t);
            if (!slide->isRolling) {
                paidAt = t;
                return;
            }
        }
    }
    // Frames until the next automatic spin starts; -1 when none starts within 4 s.
    double secondsToNextSpin() {
        for (double t = kFrame; t < 4; t += kFrame) {
            advance(kFrame);
            if (slide->isRolling) return t;
        }
        return -1;
    }
    int slideSounds() const {
        return effectCount("slide_1") + effectCount("slide_2") + effectCount("slide_3");
    }
    std::vector<size_t> entrySizes() const {
        std::vector<size_t> sizes;
        for (const auto& entry : slide->slotScreens[0]->getResultReel()) sizes.push_back(entry.size());
        return sizes;
    }

    SlideMachine* slide = nullptr;
    uint64_t forecastBeforeStop = 0;
    std::vector<double> sounds;
    double paidAt = -1;
};

// Two frames of slack either side of a time on the 1/60 s clock.
void expectNear(double actual, double expected) {
    EXPECT_NEAR(actual, expected, 2.5 * kFrame);
}

// 2004's strip: blanks on even stops, 2112 at 5 and 27, 2110 at 3, 2108 at 1 and 35, 2103 at 17.
TEST_F(SlideScene, ThreeSlidesSoundAtZeroThreeQuartersAndTwoAndPayAtThreeAndAQuarter) {
    openSlide(2004);
    stopOn({6, 28, 2});
    ASSERT_EQ(slide->slides.size(), 3u);
    EXPECT_TRUE(slide->slides[0].up);
    EXPECT_TRUE(slide->slides[1].up);
    EXPECT_FALSE(slide->slides[2].up) << "2110 above the blank falls onto it";
    EXPECT_TRUE(slide->isRolling) << "the machine counts as rolling until the pay";
    const uint64_t chips = slide->totalScore;
    watchUntilPaid();
    // The first sound played in the frame that started the slides.
    ASSERT_EQ(sounds.size(), 2u);
    expectNear(sounds[0], 0.75);
    expectNear(sounds[1], 2.0);
    expectNear(paidAt, 3.25);
    EXPECT_EQ(forecastBeforeStop, 0u) << "the forecast sees the blanks";
    // 2112, 2112, 2110: three symbols of the families pay 1.
    EXPECT_EQ(slide->resultStops[0], 5);
    EXPECT_EQ(slide->resultStops[1], 27);
    EXPECT_EQ(slide->resultStops[2], 3);
    EXPECT_EQ(slide->currentWin, 100u);
    EXPECT_EQ(slide->totalScore, chips + 100 + levelUpCoins());
    EXPECT_EQ(entrySizes(), (std::vector<size_t>{1, 1, 1}));
    EXPECT_EQ(shownCodes(), (std::vector<int>{2112, 2112, 2110}));
    EXPECT_EQ(shownMarks(), 7u);
}

TEST_F(SlideScene, PaysWhenTheLastSlidReelsTopSpriteArrives) {
    openSlide(2004);
    // Reels 0 and 2 slide; reel 2's sound comes 0.75 s after reel 0's, its move ends at 2.0 s.
    stopOn({6, 17, 0});
    ASSERT_EQ(slide->slides.size(), 2u);
    EXPECT_EQ(slide->lastSlidingReel, 2);
    const std::vector<engine::Sprite*> top = slide->slotScreens[0]->getResultReel()[2];
    EXPECT_EQ(top[2]->getTag(), 4);
    watchUntilPaid();
    ASSERT_EQ(sounds.size(), 1u);
    expectNear(sounds[0], 0.75);
    EXPECT_GE(effectCount("slide_3"), 1);
    expectNear(paidAt, 2.0);
    EXPECT_EQ(top[2]->getTag(), -1);
    EXPECT_EQ(entrySizes(), (std::vector<size_t>{1, 3, 1}));
}

TEST_F(SlideScene, ForecastSeesTheBlankAndTheCreditPaysTheSlidSymbol) {
    openSlide(2004);
    // 2105, blank with 2112 below, 2105: only the slide makes the line pay.
    stopOn({9, 6, 25});
    EXPECT_EQ(forecastBeforeStop, 0u);
    watchUntilPaid();
    expectNear(paidAt, 1.25);
    EXPECT_EQ(slide->resultStops[1], 5);
    EXPECT_EQ(slide->currentWin, 100u);
    EXPECT_EQ(shownCodes(), (std::vector<int>{2105, 2112, 2105}));
}

TEST_F(SlideScene, ALineWithoutASlidePaysInTheFrameTheReelsSettle) {
    openSlide(2004);
    stopOn({17, 17, 17});
    EXPECT_TRUE(slide->slides.empty());
    EXPECT_FALSE(slide->isRolling);
    EXPECT_EQ(slide->currentWin, 4000u);
    EXPECT_EQ(entrySizes(), (std::vector<size_t>{3, 3, 3}));
}

TEST_F(SlideScene, ARiseFromStopZeroGivesStop35) {
    openSlide(2004);
    // A strip with a riser at 35, as a server strip may bring.
    slide->strip[35] = 2112;
    auto* below = dynamic_cast<QMElemnt*>(
        slide->slotScreens[0]->getPhysicalReels()[0]->getElementsVec()[35]);
    ASSERT_NE(below, nullptr);
    below->setECode(2112);
    stopOn({0, 17, 17});
    watchUntilPaid();
    EXPECT_EQ(slide->resultStops[0], 35);
}

TEST_F(SlideScene, TriplePayMovesItsBottomSpriteByItsOwnDistanceWhenFalling) {
    openSlide(2005);
    // Reel 2 on the blank at 16 with the wild 2122 above it; 2104 (1) and 2104 (21).
    stopOn({1, 21, 16});
    ASSERT_EQ(slide->slides.size(), 1u);
    EXPECT_FALSE(slide->slides[0].up);
    const std::vector<engine::Sprite*> entry = slide->slotScreens[0]->getResultReel()[2];
    const float gap = std::fabs(entry[0]->getPositionY() - entry[1]->getPositionY());
    const float bottom = entry[0]->getPositionY(), middle = entry[1]->getPositionY();
    watchUntilPaid();
    const float expected = gap == 387.0f ? -183.3195f : -gap * entry[1]->getScale();
    EXPECT_NEAR(entry[0]->getPositionY() - bottom, expected, 0.01);
    EXPECT_NEAR(entry[1]->getPositionY() - middle, -183.3195f, 0.01);
    // 2104, 2104, 2122: one wild and a pair of 2104 pay 40 x 2.
    EXPECT_EQ(slide->currentWin, 8000u);
}

TEST_F(SlideScene, AutoSpinFollowsOneSecondAfterASlideWithoutAWin) {
    openSlide(2004);
    // 2103, blank sliding to 2112, 2103: nothing pays.
    stopOn({17, 6, 17});
    // After the tap, which turns auto-spin off.
    slide->isAutoSpinning = true;
    watchUntilPaid();
    EXPECT_EQ(slide->currentWin, 0u);
    EXPECT_TRUE(slide->isScheduled(schedule_selector(GameScene::autoSpinCB)));
    expectNear(secondsToNextSpin(), 1.0);
    slide->isAutoSpinning = false;
    settle();
}

TEST_F(SlideScene, AutoSpinWaitsOneAndAHalfSecondsAfterASlideThatWins) {
    openSlide(2004);
    stopOn({9, 6, 25});
    slide->isAutoSpinning = true;
    watchUntilPaid();
    EXPECT_EQ(slide->currentWin, 100u);
    EXPECT_GE(secondsToNextSpin(), 1.5 - 2.5 * kFrame);
    slide->isAutoSpinning = false;
    settle();
}

class MagnetScene : public SlideScene {
  protected:
    ZXKMagnetSlide* openMagnet() {
        openSlide(2023);
        magnet = dynamic_cast<ZXKMagnetSlide*>(slide);
        return magnet;
    }
    std::vector<float> lightningRotations() const {
        std::vector<float> rotations;
        for (engine::Node* child : magnet->getChildren()) {
            if (dynamic_cast<engine::GAFObject*>(child) &&
                child->getLocalZOrder() == ZXKMagnetSlide::kLightningZOrder)
                rotations.push_back(child->getRotation());
        }
        return rotations;
    }
    ZXKMagnetSlide* magnet = nullptr;
};

// 2023's strip: 2108 pulls down at 23, 2111 pulls up at 27; blanks on even stops.
TEST_F(MagnetScene, TwoPullsRunTogetherWithTheirSoundsAndTwoLightnings) {
    openMagnet();
    tap();
    magnet->resultStops[0] = 8;
    magnet->resultStops[1] = 23;
    magnet->resultStops[2] = 12;
    for (double t = 0; t < 12 && magnet->activeScreens > 0; t += kFrame) advance(kFrame);
    for (double t = 0; t < 2 && magnet->slides.empty() && magnet->isRolling; t += kFrame)
        advance(kFrame);
    ASSERT_EQ(magnet->slides.size(), 2u);
    EXPECT_EQ(effectCount("slide_1"), 1);
    EXPECT_EQ(effectCount("slide_3"), 1);
    EXPECT_EQ(effectCount("/static"), 2);
    EXPECT_EQ(lightningRotations(), (std::vector<float>{180.0f, 270.0f}));
    engine::AudioEngine::clearCalls();
    watchUntilPaid();
    EXPECT_TRUE(sounds.empty()) << "both pulls sound at once";
    expectNear(paidAt, 1.25);
    // 2101, 2108, 2105: the magnet stands for either, and 2101 with 2105 pays 2.
    EXPECT_EQ(magnet->resultStops[0], 9);
    EXPECT_EQ(magnet->resultStops[2], 13);
    EXPECT_EQ(magnet->currentWin, 200u);
    EXPECT_EQ(entrySizes(), (std::vector<size_t>{1, 3, 1}));
    EXPECT_EQ(shownCodes(), (std::vector<int>{2101, 2108, 2105}));
    EXPECT_EQ(shownMarks(), 7u);
}

TEST_F(MagnetScene, AnUpwardPullRotatesTheLeftLightningAQuarterTurn) {
    openMagnet();
    // Middle 2111, reel 0 on the blank at 8: it lands on the wild 2123 at 7; reel 2 shows 2101.
    stopOn({8, 27, 9});
    EXPECT_EQ(lightningRotations(), (std::vector<float>{90.0f}));
    watchUntilPaid();
    expectNear(paidAt, 1.25);
    EXPECT_EQ(magnet->resultStops[0], 7);
    // 2123, 2111, 2101: the magnet stands for 2101, 10 x 3.
    EXPECT_EQ(magnet->currentWin, 3000u);
}

TEST_F(MagnetScene, TheForecastScoresThePulledLineAndRestoresTheStops) {
    openMagnet();
    tap();
    magnet->resultStops[0] = 8;
    magnet->resultStops[1] = 23;
    magnet->resultStops[2] = 12;
    magnet->calculatePayment(false);
    EXPECT_EQ(magnet->currentWinForcast, 200u);
    EXPECT_EQ(magnet->resultStops[0], 8);
    EXPECT_EQ(magnet->resultStops[1], 23);
    EXPECT_EQ(magnet->resultStops[2], 12);
    settle();
}

TEST_F(MagnetScene, APlainMiddleSymbolPullsNothingAndTheBlankLinePaysNothing) {
    openMagnet();
    stopOn({8, 29, 12});
    EXPECT_TRUE(magnet->slides.empty());
    EXPECT_FALSE(magnet->isRolling);
    EXPECT_EQ(magnet->currentWin, 0u);
}

TEST_F(MagnetScene, EveryDrawKeepsMagnetsAndWildsInTheirPlace) {
    openMagnet();
    for (int n = 0; n < 2000; ++n) {
        magnet->generateResult(0);
        for (int reel = 0; reel < 3; ++reel) {
            ASSERT_TRUE(ZXKMagnetSlideRules::accepts(magnet->strip, reel, magnet->resultStops[reel]))
                << "reel " << reel << " stop " << magnet->resultStops[reel];
        }
    }
}

}  // namespace

namespace {

class SlideFaults : public SlideScene {};

TEST_F(SlideFaults, ThreeFivefoldWildsPayAtTheTopBetInSixtyFourBits) {
    GameManager::getInstance()->setChips(100000000000ull);
    slide = dynamic_cast<SlideMachine*>(open<SlideMachine>(2005, 100000000000ull, 5000000));
    ASSERT_NE(slide, nullptr);
    // 2125 at 13 on every reel: 4000 x 5,000,000 does not fit 32 bits.
    stopOn({13, 13, 13});
    EXPECT_EQ(slide->currentWin, 20000000000ull);
}

TEST_F(SlideFaults, ATableWhoseRedrawCouldNeverEndIsRefused) {
    using Rules = ZXKMagnetSlideRules;
    const std::vector<int> builtIn(Rules::kWeights[0], Rules::kWeights[0] + 36);
    // Weight only on the stops beside magnets: no side reel could ever stand.
    std::vector<int> endless(36, 0);
    endless[1] = 10;
    endless[5] = 10;
    std::vector<int> sound = builtIn;
    sound[9] += 5;
    for (const std::vector<int>& weights : {endless, sound}) {
        openSlide(2023);
        answerRecord(recordJson(2023, {{"payout_array_85", joined(weights)}}));
        const std::vector<int> held(slide->reelWeights[0], slide->reelWeights[0] + 36);
        EXPECT_EQ(held, weights == sound ? sound : builtIn);
    }
}

}  // namespace
