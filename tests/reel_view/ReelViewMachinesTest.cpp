/*
 * Plays complete spins on the two other reel machines, 2026 with its win wheels and free spins and
 * 2027 with its extremes and jackpot, and compares wins, chips and server reports with
 * hand-computed amounts. Each test opens a machine, starts a spin, swaps in a chosen window before
 * the reels stop and lets time run until the machine settles. Chips are compared with the balance
 * noted before the spin, less the bet of 100 and plus the win and any level-up coins. The final
 * test runs on both machines through their common base class.
 */
#include "tests/reel_view/ReelViewSceneTest.h"

#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/ZXKMagicMultiply.h"
#include "machines/reel_view/ZXKMagicMultiplyRules.h"
#include "machines/reel_view/ZXKXTremeMachine.h"
#include "machines/reel_view/ZXKXTremeMachineRules.h"

namespace {

// 2026 windows, reel after reel, top row first.
std::vector<int> line2026(int a, int b, int c) {
    // Three cells per reel, with the payline in the middle one.
    return {2148, a, 2148, 2148, b, 2148, 2148, c, 2148};
}
// 2027 windows: the line in row 2, the given cells above (row 1) and below (row 3).
std::vector<int> line2027(const std::vector<int>& line, const std::vector<int>& above = {},
                          const std::vector<int>& below = {}) {
    // Five cells per reel here, so row 2 is the centre. Rows 0 and 4 remain blank, and so do rows
    // 1 and 3 when their argument is left empty.
    std::vector<int> cells(15, 2148);
    for (size_t r = 0; r < 3; ++r) {
        cells[r * 5 + 2] = line[r];
        if (!above.empty()) cells[r * 5 + 1] = above[r];
        if (!below.empty()) cells[r * 5 + 3] = below[r];
    }
    return cells;
}

TEST_F(ReelViewSceneTest, WinWheelsTurnAfterTheStopAndThePaymentFollowsTheLast) {
    ZXKMagicMultiply* m = open<ZXKMagicMultiply>(2026);
    ASSERT_NE(m, nullptr);
    const uint64_t before = m->totalScore;
    spinShowing(line2026(2140, 2104, 2140));
    const Timeline line = follow(1.7);
    ASSERT_NEAR(line.stops[2], 1.6, 0.02);
    run(0.2);  // the stop's bounce; the wheels start from here
    EXPECT_TRUE(m->quickStopBlocked);
    EXPECT_GT(m->multipliers[0], 0);
    EXPECT_GT(m->multipliers[2], 0);
    // The middle reel shows 2104, which has no wheel, so its multiplier stays 0 and must be left
    // out of the product below.
    EXPECT_EQ(m->multipliers[1], 0);
    tap();  // refused while the wheels turn
    // The first wheel ends 0.5 + 1.5 + 0.1 s after the stop, the second 1.25 + 1.6 s after it.
    run(2.1);
    EXPECT_TRUE(m->isRolling);
    // The pair of checks brackets the end: still rolling after a further 0.6 s and finished 0.1 s
    // later. The second wheel therefore decides when the payment comes, not the first.
    run(0.6);
    EXPECT_TRUE(m->isRolling);
    run(0.1);
    EXPECT_FALSE(m->isRolling);
    EXPECT_FALSE(m->quickStopBlocked);
    // Three 2104 are worth 18, and the two wheel symbols stand in for the missing ones. With
    // wheels showing 2 and 3, for example, the pay is 18 * 2 * 3 = 108, or 10,800 chips.
    const int64_t pay = 18 * m->multipliers[0] * m->multipliers[2];
    EXPECT_EQ(m->currentWin, static_cast<uint64_t>(100 * pay));
    settle();
    EXPECT_EQ(m->totalScore, before - 100 + static_cast<uint64_t>(100 * pay) + levelUpCoins());
    EXPECT_EQ(sentTo("game_user/spin").size(), 1u);
}

TEST_F(ReelViewSceneTest, FreeSpinsAreWonRetriggeredAndTheirTotalCredited) {
    ZXKMagicMultiply* m = open<ZXKMagicMultiply>(2026);
    ASSERT_NE(m, nullptr);
    const uint64_t before = m->totalScore;
    spinShowing(line2026(2139, 2139, 2139));
    follow(2);
    int freeSpins = 0, retriggered = 0, awarded = 0;
    bool wasRolling = true;
    for (double t = 0; t < 600 && (m->freeSpinMode || m->isRolling); t += kFrame) {
        advance(kFrame);
        // A new free spin shows as isRolling going from false to true, so the previous frame's
        // value has to be kept. The window is replaced in that same frame.
        if (m->isRolling && !wasRolling) {
            ++freeSpins;
            // The first free spin wins more spins, the others pay three fours each.
            if (freeSpins == 1) {
                // The counter has already been lowered for the spin that just started, so 1 is
                // added back to get the number awarded.
                awarded = m->freeSpinCount + 1;
                EXPECT_TRUE(m->freeSpinMode);
                show(line2026(2139, 2139, 2139));
                ++retriggered;
            } else {
                show(line2026(2104, 2104, 2104));
            }
        }
        wasRolling = m->isRolling;
    }
    settle();
    EXPECT_FALSE(m->freeSpinMode);
    EXPECT_EQ(retriggered, 1);
    EXPECT_GE(awarded, 6);
    EXPECT_LE(awarded, 18);
    EXPECT_GT(freeSpins, awarded);
    // The first free spin pays nothing because it only wins more spins. With 12 free spins the
    // total would be 1,800 * 11 = 19,800.
    const uint64_t total = static_cast<uint64_t>(1800 * (freeSpins - 1));
    EXPECT_EQ(m->currentWin, total);
    // The bet of the first spin alone; every free spin's win came in at the end.
    EXPECT_EQ(m->totalScore, before - 100 + total + levelUpCoins());
    EXPECT_EQ(m->freeSpinTotal, 0u);
}

TEST_F(ReelViewSceneTest, XTremePaysItsLineAndItsExtremes) {
    ZXKXTremeMachine* m = open<ZXKXTremeMachine>(2027);
    ASSERT_NE(m, nullptr);
    struct Case {
        std::vector<int> window;
        int64_t multiple;
    };
    // 2122 doubles a line it helps to complete: 35 * 2 * 2 = 140. 2141 counts wherever it is
    // visible: one pays 1, two pay 2, and three spread over different rows pay 200. A 2122 next to
    // two 2141 does not make a third.
    const Case cases[] = {
        {line2027({2102, 2102, 2102}), 35},
        {line2027({2122, 2122, 2102}), 140},
        {line2027({2148, 2102, 2103}, {2141, 2148, 2148}), 1},
        {line2027({2141, 2102, 2103}, {2148, 2141, 2148}, {2148, 2148, 2141}), 200},
        {line2027({2122, 2141, 2141}), 2},
    };
    for (const Case& c : cases) {
        // Read again for each case, since the cases share one machine and its balance.
        const uint64_t before = m->totalScore;
        spinShowing(c.window);
        settle();
        EXPECT_EQ(m->currentWin, static_cast<uint64_t>(100 * c.multiple));
        EXPECT_EQ(m->totalScore,
                  before - 100 + static_cast<uint64_t>(100 * c.multiple) + levelUpCoins());
    }
}

TEST_F(ReelViewSceneTest, XTremeOpensItsJackpotOnlyWithItsLabel) {
    ZXKXTremeMachine* m = open<ZXKXTremeMachine>(2027);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->getChildByTag(ZXKXTremeMachine::kJackpotLabelTag), nullptr);
    // Three 2141 on the centre line open the jackpot, unlike three spread over the rows, which pay
    // as an ordinary win.
    const std::vector<int> jackpot = line2027({2141, 2141, 2141});
    uint64_t before = m->totalScore;
    spinShowing(jackpot);
    settle();
    // The machine uses its free spin flag to stay blocked while the jackpot overlay is open. The
    // menu callback pays and clears it.
    EXPECT_TRUE(m->freeSpinMode);
    engine::Node* overlay = m->getChildByTag(2354);
    ASSERT_NE(overlay, nullptr);
    m->jackpotMenuCB(nullptr);
    EXPECT_FALSE(m->freeSpinMode);
    EXPECT_GT(m->totalScore, before - 100 + levelUpCoins());

    // Without the label the jackpot cannot open: the spin ends as a losing one.
    m->removeChildByTag(ZXKXTremeMachine::kJackpotLabelTag);
    before = m->totalScore;
    spinShowing(jackpot);
    settle();
    EXPECT_FALSE(m->freeSpinMode);
    EXPECT_EQ(m->totalScore, before - 100 + levelUpCoins());
    // A further spin has to start, which shows that the missing label has not left the machine
    // blocked.
    tap();
    EXPECT_TRUE(m->isRolling);
    settle();
}

TEST_F(ReelViewSceneTest, XTremeQuickStopCancelsThePendingStops) {
    ZXKXTremeMachine* m = open<ZXKXTremeMachine>(2027);
    ASSERT_NE(m, nullptr);
    tap();
    // Removes the stops scheduled for the drawn window, so that the new schedule, with a long wait
    // for the third reel, is the only one running.
    for (QMReelView* view : m->reelViews) view->stopAllActions();
    show(line2027({2141, 2141, 2102}));
    ASSERT_EQ(m->checkForExcitingElements(), 2);
    m->scheduleReelStop();
    run(1.3);
    ASSERT_TRUE(standing(1));
    ASSERT_FALSE(standing(2));
    tap();
    advance(kFrame);
    EXPECT_TRUE(standing(2));
    run(0.1);
    EXPECT_FALSE(m->isRolling);
    // Nothing stops or pays again when the cancelled 6.1 s come.
    const uint64_t after = m->totalScore;
    // 1.3 s have passed before the quick stop and 5 more follow, which takes the clock beyond 6.1
    // s, where a stop that was not cancelled would fire.
    run(5);
    EXPECT_EQ(m->totalScore, after);
}

TEST_F(ReelViewSceneTest, NearMissesShowWhatTheLinePaysAndPayNothing) {
    for (int code : {2026, 2027}) {
        ReelViewMachine* m = open<ReelViewMachine>(code);
        ASSERT_NE(m, nullptr);
        // Near misses are drawn at random, so a single one would say little about the rest.
        for (int i = 0; i < 20; ++i) {
            tap();
            m->setFalseWin();
            m->preStopSetup();
            int codes[3];
            m->lineCodes(codes);
            // resultStops has to follow the near-miss window. If it kept the codes of the earlier
            // draw, the payment could differ from what the reels show.
            for (int r = 0; r < 3; ++r) EXPECT_EQ(m->resultStops[r], codes[r]);
            m->calculatePayment(false);
            EXPECT_EQ(m->currentWinForcast, 0u);
            settle();
            EXPECT_EQ(m->currentWin, 0u) << code;
        }
    }
}

}  // namespace
