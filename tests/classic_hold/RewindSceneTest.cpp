// The rewind machines played through their scenes on the test clock, with scripted rolls.

#include <deque>

#include "machines/classic_hold/LightningRewindMachine.h"
#include "slot/Reel.h"
#include "tests/classic_hold/FeatureSceneTest.h"

namespace {

class RewindSceneTest : public FeatureSceneTest {
  protected:
    LightningRewindMachine* openRewind(int code, std::deque<uint32_t> rolls) {
        auto* m = open<LightningRewindMachine>(code);
        if (!m) return nullptr;
        words = std::move(rolls);
        m->rollDraws = [this] {
            uint32_t w = words.empty() ? 1 : words.front();
            if (!words.empty()) words.pop_front();
            return w;
        };
        return m;
    }
    // The codes of the stopped reels' line sprites, in the order they stopped.
    std::vector<int> stoppedCodes() const {
        std::vector<int> codes;
        for (const auto& shown : machine->slotScreens[0]->getResultReel()) {
            auto* element = shown.size() > 1 ? dynamic_cast<QMElemnt*>(shown[1]) : nullptr;
            codes.push_back(element ? element->getECode() : -1);
        }
        return codes;
    }
    // Frames until the reels stand and the credit pass has run.
    void untilSettled() {
        for (double t = 0; t < 12 && machine->isRolling; t += 1.0 / 60) advance(1.0 / 60);
    }
    std::deque<uint32_t> words;
};

TEST_F(RewindSceneTest, ThreeRewindsPayFourTimesForOneBetBackwardsRightToLeft) {
    for (int code : {2002, 2016}) {
        SCOPED_TRACE(code);
        // 36 mod 100 is a multiple of 12 and of 9; 8 mod 3 asks for three rewinds.
        LightningRewindMachine* m = openRewind(code, {36, 8, 1, 1, 1});
        ASSERT_NE(m, nullptr);
        const int stops[3] = {code == 2002 ? 1 : 3, code == 2002 ? 11 : 1, code == 2002 ? 7 : 5};
        int codes[3];
        for (int r = 0; r < 3; ++r) codes[r] = m->strip[stops[r]];
        const int64_t pays = m->linePay(codes).multiple;
        ASSERT_GT(pays, 0);
        const uint64_t before = m->totalScore;
        tap();
        m->isAutoSpinning = true;
        for (int r = 0; r < 3; ++r) m->resultStops[r] = stops[r];
        untilSettled();
        EXPECT_TRUE(m->getHaveReversal());
        EXPECT_EQ(m->getSeriesLength(), 3);
        for (int replay = 0; replay < 3; ++replay) {
            SCOPED_TRACE(replay);
            // The announcement lasts 3 s; then the reels turn backwards.
            run(3.05);
            ASSERT_TRUE(m->isRolling);
            EXPECT_EQ(m->slotScreens[0]->getDisplayedReels()[0]->getDirectn(), -1);
            untilSettled();
            EXPECT_EQ(stoppedCodes(), std::vector<int>({codes[2], codes[1], codes[0]}));
            EXPECT_EQ(m->currentWin, uint64_t(100 * pays));
        }
        EXPECT_FALSE(m->getHaveReversal());
        EXPECT_EQ(m->roundWin(), uint64_t(400 * pays));
        EXPECT_EQ(m->totalScore, before - 100 + uint64_t(400 * pays) + levelUpCoins());
        EXPECT_EQ(m->slotScreens[0]->getDisplayedReels()[0]->getDirectn(), 1);
        // Auto-spin goes on 1.5 s after the last replay's win, with a bet again.
        double waited = 0;
        for (; waited < 5 && !m->isRolling; waited += 1.0 / 60) advance(1.0 / 60);
        // A win of ten bets counts up for longer, and the automatic spin waits for it.
        if (pays < 10) {
            EXPECT_NEAR(waited, 1.5, 0.05);
        }
        EXPECT_GE(waited, 1.45);
        EXPECT_LT(waited, 5);
        EXPECT_FALSE(m->getHaveReversal());
        m->isAutoSpinning = false;
        settle();
        m->removeFromParent();
        frame();
    }
}

TEST_F(RewindSceneTest, AnExcitementPairKeepsTheWinOutOfTheRewind) {
    // 2122 then 2101 on the first two reels is a pair; the roll would start a series.
    LightningRewindMachine* m = openRewind(2002, {0, 2});
    ASSERT_NE(m, nullptr);
    tap();
    const int stops[3] = {13, 1, 15};
    for (int r = 0; r < 3; ++r) m->resultStops[r] = stops[r];
    settle();
    EXPECT_TRUE(m->getExcitementShown());
    EXPECT_EQ(m->currentWin, 100u * 24);
    EXPECT_FALSE(m->getHaveReversal());
    EXPECT_EQ(words.size(), 2u);  // no roll was taken
    run(4);
    EXPECT_FALSE(m->isRolling);
}

// A result kept over win control's limit rolls no rewind on 2002; 2016 has no such test.
TEST_F(RewindSceneTest, AWinKeptOverWinControlRollsNoRewindOn2002Only) {
    for (int code : {2002, 2016}) {
        SCOPED_TRACE(code);
        LightningRewindMachine* m = openRewind(code, {36, 8, 1, 1, 1});
        ASSERT_NE(m, nullptr);
        tap();
        const int stops[3] = {code == 2002 ? 1 : 3, code == 2002 ? 11 : 1, code == 2002 ? 7 : 5};
        for (int r = 0; r < 3; ++r) m->resultStops[r] = stops[r];
        m->winControlled = true;
        untilSettled();
        EXPECT_EQ(m->getHaveReversal(), code == 2016);
        run(15);
        m->removeFromParent();
        frame();
    }
}

}  // namespace
