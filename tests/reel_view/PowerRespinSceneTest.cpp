/*
 * Drives the complete power respin machine through simulated time, from the tap through reel
 * stops, the respin round, popups and free spins to the credited chips and the calls sent to the
 * server. The fixture starts a spin, replaces the drawn window with a chosen one before the reels
 * stop, and then advances frame by frame until the machine draws again or comes to rest. A new
 * draw is recognised by a changed element pointer in the matrix window, so each replacement has to
 * refresh that pointer. Amounts rest on a line bet of 100 unless a test changes it, which makes a
 * paid spin cost 900.
 */
#include <algorithm>
#include <vector>

#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "machines/reel_view/JackpotHandler.h"
#include "machines/reel_view/JackpotView.h"
#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReel.h"
#include "machines/reel_view/QMReelsContainer.h"
#include "machines/reel_view/ZXKPowerRespin.h"
#include "tests/reel_view/ReelViewSceneTest.h"

namespace {

using Rules = ZXKPowerRespinRules;

// A window of blanks with the given codes at (reel, row).
struct Place {
    int reel, row, code;
};
std::vector<int> grid(std::initializer_list<Place> places) {
    std::vector<int> w(15, 2148);
    for (const Place& p : places) w[static_cast<size_t>(p.reel * 5 + p.row)] = p.code;
    return w;
}
// The window for a respin that brings nothing new: 2148 in all 15 cells.
const std::vector<int> kEmpty = grid({});

// Adds control over draws to the shared scene fixture. The machine pointer m is set by
// openPower(), which has to run before the other helpers.
class PowerRespinTest : public ReelViewSceneTest {
  protected:
    ZXKPowerRespin* openPower(uint64_t chips = 1000000, int bet = 100) {
        m = open<ZXKPowerRespin>(2028, chips, bet);
        return m;
    }
    // The drawn window replaced, coin values as given (in window order of the coins).
    void put(const std::vector<int>& codes, const std::vector<int64_t>& coins = {}) {
        // The three steps belong together: the matrix gets the new elements, the line codes are
        // read again into resultStops, and the views are laid out from the matrix. Skipping one
        // would leave payment or picture on the window that was drawn before.
        m->matrix->fillMatrixWithElements(codes);
        m->lineCodes(m->resultStops);
        m->reLayoutSlotViewElements();
        size_t next = 0;
        // The window runs reel after reel, top row first, so values go to coins in that order.
        // Coins beyond the end of the list keep the value they have.
        for (QMCElement* element : m->matrix->window) {
            if (element->kindCode == Rules::kCoin && next < coins.size())
                element->setBonusElementValue(coins[next++], true);
        }
        // Read after the fill, because the fill puts new elements into the window. An older
        // pointer would make nextDraw() take this replacement for a fresh draw.
        lastWindow = m->matrix->window.empty() ? nullptr : m->matrix->window[0];
    }
    // The window is replaced before time advances, so the reels stop on the given codes although
    // the spin has already been drawn and paid for.
    void spinShowing(const std::vector<int>& codes, const std::vector<int64_t>& coins = {}) {
        tap();
        put(codes, coins);
    }
    // Frames until the machine draws again (a respin or a free spin), then its window.
    bool nextDraw(const std::vector<int>& codes, const std::vector<int64_t>& coins = {},
                  double limit = 20) {
        for (double t = 0; t < limit; t += kFrame) {
            advance(kFrame);
            // A different first element means that the machine has drawn. The replacement then
            // happens within the same frame, ahead of the stops.
            if (!m->matrix->window.empty() && m->matrix->window[0] != lastWindow) {
                put(codes, coins);
                return true;
            }
        }
        return false;
    }
    // Every draw stands on this stop (all five tables).
    void forceStop(int stop) {
        // With one non-zero weight a weighted draw has a single possible result. The stop must be
        // a valid index in each of the tables, and the setting lasts for later draws until it is
        // changed.
        for (std::vector<int>& table : m->matrix->weightTables) {
            std::fill(table.begin(), table.end(), 0);
            table[static_cast<size_t>(stop)] = 10;
        }
    }
    // Presses every collect button that shows until the machine is idle again.
    void playRoundOut(double limit = 120) {
        for (double t = 0; t < limit; t += 0.05) {
            advance(0.05);
            // The cast gives null both when no node has the tag and when the node is not a button,
            // so steps without a popup pass through.
            if (auto* button =
                    dynamic_cast<engine::ui::Button*>(m->getChildByTag(ZXKPowerRespin::kCollectButtonTag)))
                button->dispatchTouchEvent(engine::ui::Widget::TouchEventType::ENDED);
            // The flags are checked together because the machine can have stopped rolling while
            // the round, the free spins or the win counter still run. Reaching the limit is not
            // reported here, so callers check the final state themselves.
            if (!m->isRolling && !m->powerRespinActive && !m->freeSpinMode && !m->isWinCounting())
                break;
        }
    }
    // Picks the updateData calls whose first argument is the column. The tests read the new value
    // from args[1] and the kind of update from args[3].
    std::vector<ServerData::SentCall> updates(const char* column) const {
        std::vector<ServerData::SentCall> out;
        for (const ServerData::SentCall& call : ServerData::getInstance()->sentCallsForTest())
            if (call.name == "updateData" && !call.args.empty() && call.args[0] == column)
                out.push_back(call);
        return out;
    }
    // A trigger of the coins at rows 1 of the three reels, then respins that add nothing.
    void triggerAndRespinEmpty(const std::vector<int>& trigger, const std::vector<int64_t>& coins) {
        spinShowing(trigger, coins);
        // A failing ASSERT leaves this helper but not the calling test. On success the third
        // respin has been drawn and its reels have yet to stop, so the caller still has to let
        // time pass for the round to end.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(nextDraw(kEmpty)) << i;
    }

    ZXKPowerRespin* m = nullptr;
    QMCElement* lastWindow = nullptr;
};

TEST_F(PowerRespinTest, TheSceneIsBuiltOnceWithTheInitialWindow) {
    ASSERT_NE(openPower(), nullptr);
    const std::vector<int> shown = m->windowCodes();
    EXPECT_EQ(shown, std::vector<int>(Rules::kInitialWindow, Rules::kInitialWindow + 15));
    // The visible top row 2107, 2106, 2105, blanks in the middle, 2147, 2121, 2122 below.
    EXPECT_EQ(m->reelViews[0]->resultViews[1]->getElement()->kindCode, 2107);
    EXPECT_EQ(m->reelViews[2]->resultViews[3]->getElement()->kindCode, 2122);
    ASSERT_EQ(m->payLineSprites.size(), 9u);
    for (engine::Sprite* line : m->payLineSprites) {
        EXPECT_EQ(line->getOpacity(), 0);
        // The line images cover the whole reel area, so they share the container's position and
        // differ only in their picture.
        EXPECT_EQ(line->getPosition(), m->reelsContainer->getPosition());
    }
    ASSERT_NE(m->jackpotHandler, nullptr);
    ASSERT_EQ(m->jackpotHandler->views.size(), 4u);
    // Grand and major on the left, minor and mini on the right, each pair stacked.
    const auto& v = m->jackpotHandler->views;
    const engine::Size bg = m->jackpotHandler->background->getContentSize();
    const engine::Size image = v[0]->tierImage->getContentSize();
    EXPECT_FLOAT_EQ(v[0]->tierImage->getPositionX(), image.width / 2 + 2);
    EXPECT_FLOAT_EQ(v[2]->tierImage->getPositionX(), bg.width - image.width / 2 - 2);
    EXPECT_FLOAT_EQ(v[0]->tierImage->getPositionY(), bg.height - image.height / 2 - 9);
    // The second image's centre lies one image height and one unit below the first, which leaves a
    // gap of one unit between the two.
    EXPECT_FLOAT_EQ(v[1]->tierImage->getPositionY(), bg.height - image.height * 1.5f - 10);
    EXPECT_EQ(m->matrix->columns.size(), 3u);
    const size_t children = m->getChildrenCount();
    // A second call has to leave the scene alone; otherwise the children would be doubled.
    m->setSlotScrns(0);
    EXPECT_EQ(m->getChildrenCount(), children);
    EXPECT_EQ(m->centreIcons.size(), 6u);
}

TEST_F(PowerRespinTest, TiersStartAtNineLineBetsAndRestartWithTheBet) {
    ASSERT_NE(openPower(), nullptr);
    JackpotView* grand = m->jackpotHandler->views[0];
    EXPECT_EQ(grand->keyAmount, 9 * m->currentBet);
    // At a line bet of 100 the key amount is 900, so the grand lies between 0.8 * 500 * 900 =
    // 360,000 and 450,000. The 1 taken off allows for the fraction lost in conversion to an
    // integer.
    EXPECT_GE(grand->getcurrentValue(), uint64_t(0.8 * 500 * 9 * m->currentBet) - 1);
    EXPECT_LE(grand->getcurrentValue(), uint64_t(500 * 9 * m->currentBet));
    m->currentBet = 500;
    m->updateChangeBet(2);
    EXPECT_EQ(grand->keyAmount, 9 * 500);
    EXPECT_GE(grand->getcurrentValue(), uint64_t(0.8 * 500 * 9 * 500) - 1);
}

TEST_F(PowerRespinTest, APaidSpinTakesNineLineBetsAndPaysItsLines) {
    ASSERT_NE(openPower(), nullptr);
    const uint64_t before = m->totalScore;
    spinShowing(grid({{0, 2, 2102}, {1, 2, 2102}, {2, 2, 2102}}));
    // The bet of nine line bets leaves the chips at the tap, before a reel has stopped.
    EXPECT_EQ(m->totalScore, before - 900);
    settle();
    EXPECT_EQ(m->currentWin, 4500u);
    // levelUpCoins() accounts for coins that a level-up adds during the spin and that are not part
    // of the win.
    EXPECT_EQ(m->totalScore, before - 900 + 4500 + levelUpCoins());
    EXPECT_EQ(sentTo("game_user/spin").size(), 1u);
    ASSERT_EQ(m->winningLines.size(), 1u);
    EXPECT_EQ(m->winningLineNumbers[0], 1);
    // The line's image cycles: it shows within its first second.
    run(0.6);
    EXPECT_GT(m->payLineSprites[1]->getOpacity(), 0);
}

// The check is inclusive: 900 chips pay for a spin and leave 0, while 899 are refused.
TEST_F(PowerRespinTest, ChipsOfExactlyNineLineBetsAllowTheSpin) {
    ASSERT_NE(openPower(900, 100), nullptr);
    tap();
    EXPECT_TRUE(m->isRolling);
    EXPECT_EQ(m->totalScore, 0u);
    settle();
    // Sets the balance outright, so whatever the first spin won does not matter for the second
    // half.
    app->setChips(899, ChipsSource::Set);
    m->spin();
    EXPECT_FALSE(m->isRolling);
    EXPECT_NE(m->getChildByTag(2614), nullptr);
}

TEST_F(PowerRespinTest, TheReelsStopOnTheirScheduleAndWaitWithAnticipation) {
    ASSERT_NE(openPower(), nullptr);
    forceStop(12);  // 2106, 2148, 2107, 2148, 2116: no anticipation
    tap();
    Timeline line = follow(3);
    // The stops are 0.4 s apart. The tolerance of 0.03 s covers the frame grid on which they are
    // observed.
    EXPECT_NEAR(line.stops[0], 0.8, 0.03);
    EXPECT_NEAR(line.stops[1], 1.2, 0.03);
    EXPECT_NEAR(line.stops[2], 1.6, 0.03);
    settle();
    forceStop(2);  // 2121 in the middle of each reel: the third reel waits
    tap();
    bool effect = false;
    double effectAt = -1;
    for (double t = 0; t < 7 && m->isRolling; t += kFrame) {
        advance(kFrame);
        // Records the first frame that shows the effect. It should come with the second reel's
        // stop at 1.2 s, while the third reel waits until 6.1 s instead of 1.6 s.
        if (!effect && m->reelViews[2]->getChildByTag(ReelViewMachine::kExcitementTag)) {
            effect = true;
            effectAt = t + kFrame;
        }
        if (standing(2)) {
            EXPECT_NEAR(t + kFrame, 6.1, 0.03);
            break;
        }
    }
    EXPECT_NEAR(effectAt, 1.2, 0.03);
}

TEST_F(PowerRespinTest, PowerElementsLandingLengthenTheLastBounce) {
    ASSERT_NE(openPower(), nullptr);
    // The three icons sit on the last reel, so they land with its stop, and the wait after that
    // stop becomes 0.5 s.
    spinShowing(grid({{2, 1, 2116}, {2, 2, 2118}, {2, 3, 2145}}));
    for (double t = 0; t < 3 && !standing(2); t += kFrame) advance(kFrame);
    EXPECT_FLOAT_EQ(m->lastStopWait, 0.5f);
}

TEST_F(PowerRespinTest, AQuickStopBeforeThePaymentPaysOnce) {
    ASSERT_NE(openPower(), nullptr);
    const uint64_t before = m->totalScore;
    spinShowing(grid({{0, 2, 2102}, {1, 2, 2102}, {2, 2, 2102}}));
    for (double t = 0; t < 3 && !standing(2); t += kFrame) advance(kFrame);
    // The reels stand but the spin is not over, which is the gap in which a quick stop could start
    // the payment a second time.
    ASSERT_TRUE(m->isRolling);
    m->quickResetAndUpdateUI();  // between the last stop and the payment
    settle();
    EXPECT_EQ(m->totalScore, before - 900 + 4500 + levelUpCoins());
    EXPECT_EQ(sentTo("game_user/spin").size(), 1u);
}

TEST_F(PowerRespinTest, ThreePowerElementsStartTheRoundWithoutALinePay) {
    ASSERT_NE(openPower(), nullptr);
    // Set by hand so that the test can see the trigger switch it off.
    m->isAutoSpinning = true;
    const uint64_t before = m->totalScore;
    // The top line would pay 45 with a wild line: it is forfeited.
    spinShowing(grid({{0, 2, 2102}, {1, 2, 2121}, {2, 2, 2102}, {0, 1, 2116}, {1, 3, 2116},
                      {2, 1, 2116}}),
                {900, 900, 900});
    for (double t = 0; t < 2 && !m->powerRespinPending; t += kFrame) advance(kFrame);
    EXPECT_TRUE(m->powerRespinPending);
    EXPECT_FALSE(m->isAutoSpinning);
    EXPECT_TRUE(app->getshowingScreen());
    // Pending and active are separate phases: the round starts between 0.6 and 0.8 s after the
    // trigger is noticed. The showing-screen flag is already set during the pause.
    run(0.6);
    EXPECT_FALSE(m->powerRespinActive);
    run(0.2);
    EXPECT_TRUE(m->powerRespinActive);
    EXPECT_EQ(m->respinsLeft, 3);
    EXPECT_EQ(m->currentWin, 0u);
    // Only the bet has gone. The line win is not credited, and no spin report is sent for a spin
    // that starts the round.
    EXPECT_EQ(m->totalScore, before - 900);
    EXPECT_TRUE(sentTo("game_user/spin").empty());
    // No quick stop in the round.
    ASSERT_TRUE(nextDraw(kEmpty));
    // The counter drops at the draw, not at the stop, so it reads 2 while the first respin is
    // still turning.
    EXPECT_EQ(m->respinsLeft, 2);
    m->quickResetAndUpdateUI();
    EXPECT_FALSE(standing(0));
}

TEST_F(PowerRespinTest, TwoVisiblePowerElementsStartNoRound) {
    ASSERT_NE(openPower(), nullptr);
    // The third icon is in row 0, outside the visible grid, so two count and the spin ends and
    // reports as an ordinary one.
    spinShowing(grid({{0, 1, 2116}, {1, 1, 2118}, {2, 0, 2116}}));
    settle();
    EXPECT_FALSE(m->powerRespinActive);
    EXPECT_EQ(sentTo("game_user/spin").size(), 1u);
}

TEST_F(PowerRespinTest, ACoinRoundCountsItsRespinsAndCreditsItsCoins) {
    ASSERT_NE(openPower(), nullptr);
    const uint64_t before = m->totalScore;
    // The values go out in window order: reel 0 gets 900, reel 1 gets 1,800 and reel 2 gets 900,
    // 3,600 in total.
    spinShowing(grid({{0, 3, 2116}, {1, 1, 2116}, {2, 2, 2116}}), {900, 1800, 900});
    // Nothing on the first two respins, a new coin on the third: three more.
    ASSERT_TRUE(nextDraw(kEmpty));
    ASSERT_TRUE(nextDraw(kEmpty));
    ASSERT_TRUE(nextDraw(grid({{1, 1, 2116}})));  // under a sticky icon: not new
    EXPECT_EQ(m->respinsLeft, 0);
    ASSERT_TRUE(m->powerRespinActive);
    // Gives a second sticky view up to 3 s to appear. The loop is meant to run out, since the coin
    // landed on a cell that is already held.
    for (double t = 0; t < 3 && m->reelViews[1]->stickyViews.size() < 2; t += kFrame) advance(kFrame);
    EXPECT_EQ(m->reelViews[1]->stickyViews.size(), 1u);
    playRoundOut();
    EXPECT_EQ(m->roundWin, 3600u);
    EXPECT_EQ(m->currentWin, 3600u);
    const auto coins = updates("coins");
    ASSERT_EQ(coins.size(), 1u);
    // The update carries the resulting balance rather than the amount won, to match the replacing
    // mode checked below.
    EXPECT_EQ(coins[0].args[1], std::to_string(before - 900 + 3600)) << levelUpCoins();
    EXPECT_EQ(coins[0].args[3], "singlereplace");
    EXPECT_EQ(m->totalScore, before - 900 + 3600);
    EXPECT_TRUE(updates("jackpot_win_count").empty());
    EXPECT_FALSE(app->getshowingScreen());
    EXPECT_TRUE(sentTo("game_user/spin").empty());
    // The sticky state is cleared.
    for (QMReelView* reel : m->reelViews) {
        // Leftover sticky views, held elements or a held reel would otherwise show up in the next
        // ordinary spin.
        EXPECT_TRUE(reel->stickyViews.empty());
        EXPECT_TRUE(reel->getModel()->getElements(2).empty());
        EXPECT_FALSE(reel->getModel()->held);
    }
}

TEST_F(PowerRespinTest, ANewIconResetsTheCounterAndFullColumnsHold) {
    ASSERT_NE(openPower(), nullptr);
    spinShowing(grid({{0, 1, 2116}, {0, 2, 2116}, {0, 3, 2116}}));
    ASSERT_TRUE(nextDraw(kEmpty));
    ASSERT_TRUE(nextDraw(grid({{2, 2, 2116}, {2, 3, 2116}})));
    // Two respins are drawn, so 3 - 2 = 1 is left. The new icons count at the stop, which is why
    // the reset to 3 is awaited below.
    EXPECT_EQ(m->respinsLeft, 1);
    for (double t = 0; t < 3 && m->respinsLeft != 3; t += kFrame) advance(kFrame);
    EXPECT_EQ(m->respinsLeft, 3);  // two new ones count as one
    // A reel with its three visible cells filled is held during the following respins. Reel 2 has
    // two icons and goes on turning.
    EXPECT_TRUE(m->reelViews[0]->getModel()->held);
    EXPECT_FALSE(m->reelViews[2]->getModel()->held);
    // The full column's result views show blanks under its sticky views.
    ASSERT_TRUE(nextDraw(kEmpty));
    EXPECT_EQ(m->reelViews[0]->resultViews[2]->getElement()->kindCode, 2148);
}

TEST_F(PowerRespinTest, ExactlyFourHundredTotalBetsTakeTheBigWinAndReachTheServer) {
    ASSERT_NE(openPower(), nullptr);
    const uint64_t before = m->totalScore;
    // The coin values add up to the limit exactly: 358,200 + 900 + 900 = 360,000, which is 400
    // total bets of 900.
    triggerAndRespinEmpty(grid({{0, 1, 2116}, {1, 1, 2116}, {2, 1, 2116}}),
                          {400 * 900 - 1800, 900, 900});
    playRoundOut();
    EXPECT_EQ(m->roundWin, 400u * 900u);
    // On the big win path the amount goes to the chips without being shown as the current win,
    // unlike the round of 3,600, which sets both.
    EXPECT_EQ(m->currentWin, 0u);
    EXPECT_EQ(m->totalScore, before - 900 + 400 * 900);
    const auto coins = updates("coins");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].args[1], std::to_string(m->totalScore));
    EXPECT_FALSE(app->getshowingScreen());
}

TEST_F(PowerRespinTest, TwoMajorsPayTwiceAndCountOneJackpotWin) {
    ASSERT_NE(openPower(), nullptr);
    triggerAndRespinEmpty(grid({{0, 1, 2145}, {1, 1, 2116}, {2, 3, 2145}}), {900});
    // Capped tiers: the won one restarts, the others stay as they are.
    YQUtils::getInstance()->setMajorkind(true);
    YQUtils::getInstance()->setMinorkind(true);
    uint64_t major = 0;
    int popups = 0;
    for (double t = 0; t < 60; t += 0.05) {
        advance(0.05);
        if (!m->powerRespinActive) break;
        // The tiers stand still from the end of the round.
        if (popups == 0 && m->getChildByTag(ZXKPowerRespin::kCollectButtonTag))
            major = m->tierValue(Rules::kMajorTier);
        // After the first collect press the tier must keep the value read when the first popup
        // showed, or the two majors would be paid at different amounts.
        if (popups > 0) {
            EXPECT_EQ(m->tierValue(Rules::kMajorTier), major);
        }
        if (auto* button =
                dynamic_cast<engine::ui::Button*>(m->getChildByTag(ZXKPowerRespin::kCollectButtonTag))) {
            ++popups;
            button->dispatchTouchEvent(engine::ui::Widget::TouchEventType::ENDED);
        }
    }
    EXPECT_EQ(popups, 2);
    // Both majors and the single coin of 900 are paid, yet the jackpot counter goes up by one, as
    // it counts rounds with such a win and not prizes.
    EXPECT_EQ(m->roundWin, 2 * major + 900);
    EXPECT_EQ(updates("jackpot_win_count").size(), 1u);
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("jackpot_win_count"), 1);
    EXPECT_FALSE(YQUtils::getInstance()->getMajorkind());
    EXPECT_TRUE(YQUtils::getInstance()->getMinorkind());
}

TEST_F(PowerRespinTest, AFullGridOpensTheGrandAndCountsNoJackpotWin) {
    ASSERT_NE(openPower(), nullptr);
    std::vector<int> full(15, 2148);
    for (int r = 0; r < 3; ++r)
        for (int row = 1; row <= 3; ++row) full[static_cast<size_t>(r * 5 + row)] = 2116;
    // Nine icons on the paid spin fill the grid at once, so the grand's popup comes without a
    // respin being drawn.
    spinShowing(full, std::vector<int64_t>(9, 900));
    for (double t = 0; t < 5 && !m->getChildByTag(ZXKPowerRespin::kCollectButtonTag); t += kFrame)
        advance(kFrame);
    EXPECT_TRUE(m->popupShowing);
    const uint64_t grand = m->tierValue(Rules::kGrandTier);
    // The amount held for the popup has to equal the tier's value at that moment, since it is what
    // the round pays.
    EXPECT_EQ(m->grandValue, grand);
    playRoundOut();
    EXPECT_EQ(m->roundWin, grand + 9 * 900);
    EXPECT_TRUE(updates("jackpot_win_count").empty());
}

TEST_F(PowerRespinTest, FreeSpinCoinsOnlyStartFreeSpinsWithoutABet) {
    ASSERT_NE(openPower(), nullptr);
    triggerAndRespinEmpty(grid({{0, 1, 2118}, {1, 1, 2118}, {2, 1, 2118}}), {});
    // Stops at the first frame of the free spin state, so the checks below see the full award
    // before a spin has used any of it.
    for (double t = 0; t < 30 && !m->matrix->freeSpinsActive; t += kFrame) advance(kFrame);
    ASSERT_TRUE(m->matrix->freeSpinsActive);
    EXPECT_EQ(m->roundWin, 0u);
    EXPECT_TRUE(updates("coins").empty());
    const int awarded = m->freeSpinCount;
    // Three 2118 award at least 5 free spins each, hence 15 or more.
    EXPECT_GE(awarded, 15);
    EXPECT_EQ(m->totalFreeSpinScore, static_cast<uint64_t>(awarded));
    const uint64_t chips = m->totalScore;
    std::vector<int> counters;
    int spins = 0;
    bool wasRolling = m->isRolling;
    for (double t = 0; t < 600 && (m->freeSpinMode || m->matrix->freeSpinsActive); t += kFrame) {
        advance(kFrame);
        if (!m->matrix->window.empty() && m->matrix->window[0] != lastWindow) {
            ++spins;
            // Recorded at the draw. The first value is the full award and the last is 1, so the
            // counter includes the spin that is running.
            counters.push_back(m->freeSpinCount);
            // Checks the machine's own draw before it is replaced: free spins redraw until fewer
            // than two power elements are visible, so they do not start another round.
            EXPECT_LT(Rules::visiblePower(m->windowCodes().data()), 2);
            // Blanks keep the free spins from winning, so the chips can be compared at the end.
            // The call also refreshes lastWindow, without which the same draw would be counted
            // again on the next frame.
            put(kEmpty);
        }
        wasRolling = m->isRolling;
    }
    (void)wasRolling;
    EXPECT_EQ(spins, awarded);
    ASSERT_FALSE(counters.empty());
    EXPECT_EQ(counters.front(), awarded);
    EXPECT_EQ(counters.back(), 1);
    EXPECT_EQ(m->totalScore, chips);
    EXPECT_FALSE(m->freeSpinMode);
    // The counter label has to be removed from its panel when the free spins end.
    EXPECT_EQ(m->counterPanelSprite->getChildByTag(ZXKPowerRespin::kFreeSpinCounterTag), nullptr);
    // The last free spin's pass sends the chips.
    const auto coins = updates("coins");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].args[1], std::to_string(m->totalScore));
    EXPECT_TRUE(sentTo("game_user/spin").empty());
}

TEST_F(PowerRespinTest, TheFreeSpinDrawGivesUpAfterItsCap) {
    ASSERT_NE(openPower(), nullptr);
    forceStop(14);  // 2107, 2148, 2116, 2148, 2121: three coins in the middle row
    // The free spin state is set by hand, without a round. As the forced stop gives three visible
    // coins on each draw, the redraw condition cannot be met and only the cap ends the loop.
    m->matrix->freeSpinsActive = true;
    m->freeSpinMode = true;
    m->spin();
    EXPECT_TRUE(m->isRolling);  // no hang: the last draw stands
    EXPECT_EQ(Rules::visiblePower(m->windowCodes().data()), 3);
}

TEST_F(PowerRespinTest, WithoutThePopupAnimationTheCollectionGoesOn) {
    ASSERT_NE(openPower(), nullptr);
    // With the animation gone, the collection cannot depend on it to move on to the next prize.
    m->popupAnimation = nullptr;
    triggerAndRespinEmpty(grid({{0, 1, 2147}, {1, 1, 2146}, {2, 1, 2116}}), {900});
    playRoundOut();
    EXPECT_FALSE(m->powerRespinActive);
    // The minor and the mini are paid at their shown values.
    EXPECT_GT(m->roundWin, 900u + 20u * 900u);
    EXPECT_EQ(m->lastRoundWin, static_cast<int64_t>(m->roundWin));
}

TEST_F(PowerRespinTest, TheCreditWaitsForAnOpenJackpotWinView) {
    ASSERT_NE(openPower(), nullptr);
    triggerAndRespinEmpty(grid({{0, 1, 2116}, {1, 1, 2116}, {2, 1, 2116}}), {900, 900, 900});
    // An empty node with the view's tag is enough to hold the credit back, because the machine
    // looks for the tag. The 20 s are long enough for the coins to have been collected otherwise.
    engine::Node* view = engine::Node::create();
    m->addChild(view, 10, ZXKPowerRespin::kJackpotWinViewTag);
    run(20);
    EXPECT_TRUE(updates("coins").empty());
    EXPECT_TRUE(app->getshowingScreen());
    view->removeFromParent();
    playRoundOut();
    EXPECT_EQ(updates("coins").size(), 1u);
}

TEST_F(PowerRespinTest, LeavingMidRoundClearsTheShowingScreenFlag) {
    ASSERT_NE(openPower(), nullptr);
    spinShowing(grid({{0, 1, 2116}, {1, 1, 2116}, {2, 1, 2116}}));
    for (double t = 0; t < 3 && !m->powerRespinPending; t += kFrame) advance(kFrame);
    ASSERT_TRUE(app->getshowingScreen());
    // Replacing the scene in mid-round skips the normal end, so leaving has to clear the flag. The
    // app outlives the scene, and a flag left set would still claim that a screen is showing.
    director()->runWithScene(engine::Scene::create());
    frame();
    frame();
    EXPECT_FALSE(app->getshowingScreen());
}

TEST_F(PowerRespinTest, TheRoundHasNoAnticipationAndStopsTheSlideshow) {
    ASSERT_NE(openPower(), nullptr);
    bool shown = false;
    // Waits until the slideshow has visibly started. Without this the later check for opacity 0
    // would also pass on icons that had not been shown yet.
    for (double t = 0; t < 3 && !shown; t += 0.1) {
        advance(0.1);
        for (engine::Sprite* icon : m->centreIcons) shown = shown || icon->getOpacity() > 0;
    }
    EXPECT_TRUE(shown);
    spinShowing(grid({{0, 1, 2116}, {1, 1, 2116}, {2, 1, 2116}}));
    for (double t = 0; t < 4 && !m->powerRespinActive; t += kFrame) advance(kFrame);
    ASSERT_TRUE(m->powerRespinActive);
    for (engine::Sprite* icon : m->centreIcons) EXPECT_EQ(icon->getOpacity(), 0);
    // Every respin draw shows 2121 in the middle of each reel: the last reel does not wait.
    forceStop(2);
    ASSERT_TRUE(nextDraw(kEmpty));
    forceStop(2);
    put(grid({{0, 2, 2121}, {1, 2, 2121}, {2, 2, 2121}}));
    // Cancels the stops scheduled from the machine's own draw, then schedules them again for the
    // replaced window. Otherwise two sets of stops would run on the same reels.
    m->reelViews[2]->stopAllActions();
    m->reelViews[0]->stopAllActions();
    m->reelViews[1]->stopAllActions();
    m->schedulePowerReelStop();
    Timeline line = follow(3);
    // In an ordinary spin these codes hold the third reel until 6.1 s. In the round it stops at
    // the regular 1.6 s.
    EXPECT_NEAR(line.stops[2], 1.6, 0.03);
    EXPECT_EQ(m->reelViews[2]->getChildByTag(ReelViewMachine::kExcitementTag), nullptr);
}

TEST_F(PowerRespinTest, FreeSpinsTakeNoQuickStop) {
    ASSERT_NE(openPower(), nullptr);
    // The state of a running free spin is set directly, and 0.1 s after the start no reel is due
    // to stop by itself, so a standing reel could only come from the quick stop.
    m->matrix->freeSpinsActive = true;
    m->freeSpinMode = true;
    m->freeSpinCount = 3;
    m->spin();
    run(0.1);
    m->quickResetAndUpdateUI();
    EXPECT_FALSE(standing(0));
    EXPECT_TRUE(m->isRolling);
}

TEST_F(PowerRespinTest, CountingStepsStayWholeAtTopBets) {
    ASSERT_NE(openPower(), nullptr);
    m->currentBet = 5000000;
    // 50 total bets of 45,000,000 are 2,250,000,000, more than a signed 32-bit integer can hold,
    // hence the unsigned 64-bit constants.
    const uint64_t amount = 50ull * 45000000ull;
    const uint64_t step = m->countingStep(amount);
    // The step is at least 2,250,000,000 / 81 = 27,777,777, which keeps the count to about 81
    // steps. A step not divisible by 10 makes the last digit move too, and an amount of 0 gives a
    // step of 1, so the counter does not stand still.
    EXPECT_GE(step, amount / 81);
    EXPECT_NE(step % 10, 0u);
    EXPECT_EQ(m->countingStep(0), 1u);
}

}  // namespace

namespace {

TEST_F(PowerRespinTest, ARoundWinOfManyTotalBetsIsCelebratedAndEnds) {
    ASSERT_NE(openPower(), nullptr);
    // 45,000 + 9,000 + 7,200 = 61,200, or 68 total bets: enough to be celebrated, but below the
    // big win limit of 400.
    triggerAndRespinEmpty(grid({{0, 1, 2116}, {1, 1, 2116}, {2, 1, 2116}}), {45000, 9000, 7200});
    playRoundOut(200);
    EXPECT_EQ(m->roundWin, 61200u);
    EXPECT_FALSE(m->powerRespinActive);
    EXPECT_FALSE(m->isRolling);
}

}  // namespace

namespace {

// The spin report carries the chips the win left, and a win that comes while an earlier
// celebration still shows is credited all the same.
TEST_F(PowerRespinTest, TheReportFollowsTheCreditAndNoWinIsLostToACelebration) {
    ASSERT_NE(openPower(), nullptr);
    spinShowing(grid({{0, 2, 2102}, {1, 2, 2102}, {2, 2, 2102}}));
    settle();
    const auto reports = sentTo("game_user/spin");
    ASSERT_EQ(reports.size(), 1u);
    // Holds only if the win is credited before the report is built. In the other order the report
    // would carry the chips without the 4,500.
    EXPECT_EQ(reports[0].body.at("total_coins").asString(), std::to_string(m->totalScore));
    spinShowing(grid({{0, 2, 2102}, {1, 2, 2102}, {2, 2, 2102}}));
    const uint64_t afterBet = m->totalScore;
    m->removeChildByTag(ZXKPowerRespin::kBigWinLabelTag);
    // An empty node under the label's tag stands in for a celebration still on screen. A payment
    // that gave up on finding the tag would lose the win.
    m->addChild(engine::Node::create(), 76, ZXKPowerRespin::kBigWinLabelTag);
    for (double t = 0; t < 3 && m->isRolling; t += kFrame) advance(kFrame);
    // A lower bound, because coins from a level-up may come on top of the win.
    EXPECT_GE(m->totalScore, afterBet + 4500);
    EXPECT_EQ(m->currentWin, 4500u);
}

}  // namespace
