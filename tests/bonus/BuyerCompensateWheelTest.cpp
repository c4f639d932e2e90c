/*
 * Opens the wheel over a test lobby and drives it through its own callbacks, a test clock and
 * scripted store and server answers. A spin settles its segment and win at the press; a free one
 * turns at once, a paid one after the purchase is verified. The collected win flies as coins and
 * is credited when the last one lands. Between spins the jackpot counters climb and fall by
 * themselves, and a press stops them. Expected segments depend on the order of draws from one
 * seeded generator: three counter starts first, then the picks.
 */
#include "bonus/BuyerCompensateWheel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/BonusTimer.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "lobby/LobbyBottomBarTags.h"
#include "tests/support/BonusLobbyTest.h"

namespace {

using Rules = BuyerCompensateWheelRules;

// The wheel over a lobby on the test clock, its purchases verified by a scripted server.
class BuyerCompensateWheelTest : public testing_support::BonusLobbyTest {
  protected:
    // Seconds from a spin to its result, and from a collect to its credit.
    static constexpr double kSpin = 14.0;
    static constexpr double kFlight = 2.5;

    BuyerCompensateWheel* open(bool free, uint32_t seed) {
        // The countdown is set before the create because the wheel builds its view from it: 0
        // gives the free view, 86,400 seconds the paid one. The generator is seeded last, so the
        // counter starts take its first three draws, the order that drawAfterStarts replays.
        BonusTimer::getInstance()->setTime("buyer_compensate_hour", free ? 0 : 86400);
        engine::Random::seed(seed);
        wheel = BuyerCompensateWheel::create();
        lobby->addChild(wheel, 6, BUYER_WHEEL_LAYER_TAG);
        frame();
        return wheel;
    }
    // The draws a wheel opened on the seed takes after its three counter starts.
    static uint32_t drawAfterStarts(uint32_t seed, int which) {
        // This reseeds the generator the wheel draws from as well, so call it before the wheel is
        // opened or after the draw to be compared has been taken.
        engine::Random::seed(seed);
        for (int i = 0; i < Rules::kCounters; ++i) engine::Random::next31();
        uint32_t draw = 0;
        // Counted from 0: with three counters, which = 0 gives the fourth draw of the seed and
        // which = 1 the fifth.
        for (int i = 0; i <= which; ++i) draw = engine::Random::next31();
        return draw;
    }
    // The first seed whose free spin lands on the segment.
    static uint32_t seedForFreeSegment(int segment) {
        for (uint32_t seed = 1;; ++seed)
            if (Rules::segmentFor(Rules::kFreeWeights, drawAfterStarts(seed, 0)) == segment)
                return seed;
    }
    // Calls the wheel's callback directly, so a hidden button can be pressed too and the wheel's
    // own guard is what gets tested. A failed assertion returns from this helper alone, and the
    // calling test goes on.
    void press(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        wheel->spinMenuCB(item);
    }
    void backKey() { wheel->onKeyReleased(6, nullptr); }
    bool wheelOpen() const { return lobby->getChildByTag(BUYER_WHEEL_LAYER_TAG) != nullptr; }
    // The paid spin bought and verified, turned and its win collected.
    void buyAndCollect(const std::string& transaction) {
        press(wheel->getSpinButton());
        charge(transaction);
        ASSERT_TRUE(wheel->isSpinning());
        advance(kSpin);
        press(wheel->getCollectButton());
        play(kFlight);
    }

    BuyerCompensateWheel* wheel = nullptr;
};

TEST_F(BuyerCompensateWheelTest, TheFreeViewsCountersStartInRangeAndClimbByTheirStep) {
    open(true, 11);
    EXPECT_FALSE(wheel->isPaidView());
    EXPECT_EQ(wheel->getSpinButton()->getTag(), BuyerCompensateWheel::kFreeSpinTag);
    const Rules::Counter first = wheel->counter(1);
    EXPECT_GE(first.value, 11000u);
    EXPECT_LE(first.value, 12100u);
    EXPECT_EQ(first.step, 1u);
    EXPECT_GE(wheel->counter(3).value, 150000u);
    EXPECT_LE(wheel->counter(3).value, 165000u);
    EXPECT_GE(wheel->counter(3).step, 7u);
    EXPECT_LE(wheel->counter(3).step, 14u);
    // The first climb comes 0.007 s in, then one a second.
    advance(0.01);
    EXPECT_EQ(wheel->counterValue(1), first.value + 1);
    advance(3.0);
    // Climbs come at 0.007, 1.007, 2.007 and 3.007 s, and 3.01 s have passed, which makes four.
    EXPECT_EQ(wheel->counterValue(1), first.value + 4);
    EXPECT_EQ(wheel->getCounterLabel(1)->getString(),
              GameManager::getCurrencyFormatOfNumber(first.value + 4));
    EXPECT_TRUE(wheel->countersClimbing());
}

// At their ceilings the counters fall every frame to their bases and start over.
TEST_F(BuyerCompensateWheelTest, TheCountersStopAtTheirCeilingsFallBackAndStartAgain) {
    open(true, 17);
    int seconds = 0;
    while (wheel->countersClimbing()) {
        ASSERT_LT(++seconds, 5000);
        advance(1.0);
    }
    ASSERT_TRUE(wheel->countersFalling());
    EXPECT_LE(wheel->counterValue(1), 13200u);
    EXPECT_LE(wheel->counterValue(3), 180000u);
    // The loop above looks once a second while the fall runs by frames, so part of the fall may
    // already be done; the bound leaves room under 180,000.
    EXPECT_GT(wheel->counterValue(3), 175000u);
    int frames = 0;
    while (wheel->countersFalling()) {
        ASSERT_LT(++frames, 2000);
        advance(1.0 / 60);
    }
    EXPECT_LT(frames, 1000);
    EXPECT_TRUE(wheel->countersClimbing());
    EXPECT_GE(wheel->counterValue(3), 150000u);
    EXPECT_LE(wheel->counterValue(3), 165000u);
    EXPECT_GE(wheel->counterValue(1), 11000u);
    EXPECT_LE(wheel->counterValue(1), 12100u);
}

TEST_F(BuyerCompensateWheelTest, AFreeSpinReportsItsWinAndCreditsItOnceTheLastCoinLands) {
    const uint32_t seed = seedForFreeSegment(1);
    chips(100000);
    open(true, seed);
    press(wheel->getSpinButton());
    // Segment, win, collect request and the new countdown of 86,400 s are settled at the press, so
    // they are checked before time moves; the turn and the flight then show and credit them.
    EXPECT_EQ(wheel->getSegment(), 1);
    EXPECT_EQ(wheel->getWin(), 500u);
    EXPECT_EQ(wheel->getpayWheelSpinNowCoins(), 500u);
    EXPECT_FALSE(BonusTimer::getInstance()->getHaveBuyerCompensateBonus());
    EXPECT_EQ(QMUserDefault::getInstance()->getStringForKey("buyer_compensate_hour"), "86400");
    std::vector<Received> collects = requests("game_user/bonus/collect");
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(engine::valueAt(collects[0].body, "bonus_type").asString(), "daily_bell_bonus");
    EXPECT_EQ(engine::valueAt(collects[0].body, "coins").asString(), "500");
    EXPECT_FALSE(wheel->countersClimbing());
    EXPECT_FALSE(wheel->getCloseButton()->isVisible());

    advance(kSpin);
    EXPECT_EQ(wheel->getBarLabel()->getString(), "500");
    press(wheel->getCollectButton());
    // The second press comes while the first collection is under way and must add nothing: a
    // single credit and a single collect request are checked below.
    press(wheel->getCollectButton());
    EXPECT_EQ(chips(), 100000u) << "nothing is credited before the last coin lands";
    play(kFlight);
    EXPECT_EQ(chips(), 100500u);
    EXPECT_EQ(wheel->shownBalance(), 100500u);
    EXPECT_EQ(coinsSent(), (std::vector<std::string>{"100500"}));
    EXPECT_EQ(requests("game_user/bonus/collect").size(), 1u);
    // The free spin is used up: the paid view, and the wheel is the player's again.
    EXPECT_TRUE(wheel->isPaidView());
    EXPECT_TRUE(wheel->getCloseButton()->isVisible());
    EXPECT_TRUE(wheel->countersClimbing());
}

TEST_F(BuyerCompensateWheelTest, TheCountUpStepsByATenthMadeOdd) {
    open(true, seedForFreeSegment(1));
    chips(1000);
    press(wheel->getSpinButton());
    advance(kSpin);
    press(wheel->getCollectButton());
    // The first coin lands after its second of flight; the count-up then steps every 0.05 s.
    play(1.02);
    play(0.05);
    const uint64_t shown = wheel->shownBalance();
    EXPECT_GT(shown, 1000u);
    // A win of 500 counts up by 51: nine full steps to 459, then a last one of 41. A finished
    // count-up would show 1,500, and 500 is no multiple of 51, so the look must fall inside the
    // half second the count takes.
    EXPECT_EQ((shown - 1000) % 51, 0u);
}

// The credit starts from the stored balance: a credit made during the flight is kept.
TEST_F(BuyerCompensateWheelTest, TheCollectionCreditsOnTopOfTheStoredBalance) {
    open(true, seedForFreeSegment(1));
    chips(1000);
    press(wheel->getSpinButton());
    advance(kSpin);
    press(wheel->getCollectButton());
    play(0.5);
    // Lands between the collect and the credit. 1,000 + 7,000 + 500 gives 8,500; a total fixed at
    // the collect would come to 1,500 and lose the 7,000.
    GameManager::getInstance()->chipsAccount().credit(7000, ChipsSource::Reward);
    play(kFlight);
    EXPECT_EQ(chips(), 8500u);
    EXPECT_EQ(lobby->targetCoins, 8500u);
    ASSERT_FALSE(coinsSent().empty());
    EXPECT_EQ(coinsSent().back(), "8500");
}

TEST_F(BuyerCompensateWheelTest, TheFirstPaidSpinIsAJackpotAndTheNextFollowsThePaidWeights) {
    const uint32_t seed = 5;
    chips(200000);
    open(false, seed);
    EXPECT_TRUE(wheel->isPaidView());
    EXPECT_EQ(wheel->getSpinButton()->getTag(), BuyerCompensateWheel::kPaidSpinTag);
    advance(2.5);
    // Read before the press, because the press stops the counters and the win is the value they
    // hold then. Slot 0 is a filler that lets counterOf index the array directly.
    const uint64_t counters[4] = {0, wheel->counterValue(1), wheel->counterValue(2),
                                  wheel->counterValue(3)};
    press(wheel->getSpinButton());
    // The draw at which = 0 belongs to the weighted pick, used once the first win is past; the
    // jackpot is chosen by the one after it.
    const int expected = Rules::firstPaidSegment(drawAfterStarts(seed, 1));
    EXPECT_EQ(wheel->getPreDrawnSegment(), expected);
    EXPECT_TRUE(wheel->isJackpotWon());
    const uint64_t win = counters[Rules::counterOf(expected)];
    EXPECT_EQ(wheel->getWin(), win);
    EXPECT_EQ(wheel->getpayWheelSpinNowCoins(), 5 * win);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(
        BuyerCompensateWheel::kFirstWinKey, false));
    EXPECT_EQ(QMUserDefault::getInstance()->getStringForKey("Product_id"),
              "com.brivant.tamberlyn_pack3");
    EXPECT_FALSE(wheel->countersClimbing());
    EXPECT_FALSE(wheel->countersFalling());

    charge("t-1");
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_FALSE(busy());
    // The purchase road sent the balance with the spin's coins before anything was credited.
    std::vector<Received> all = received();
    // The new total is searched for as text inside the data field, and one matching update among
    // the requests is enough, wherever it stands.
    bool balanceSent = false;
    for (const Received& r : all)
        balanceSent |=
            r.path == "game_user/update_data" &&
            engine::valueAt(r.body, "data").asString().find(std::to_string(200000 + 5 * win)) !=
                std::string::npos;
    EXPECT_TRUE(balanceSent);
    advance(kSpin);
    char label[96];
    std::snprintf(label, sizeof label, "%s X 5  = %s",
                  GameManager::getCurrencyFormatOfNumber(win).c_str(),
                  GameManager::getCurrencyFormatOfNumber(5 * win).c_str());
    EXPECT_EQ(wheel->getBarLabel()->getString(), label);
    press(wheel->getCollectButton());
    play(kFlight);
    EXPECT_EQ(chips(), 200000 + 5 * win);
    ASSERT_FALSE(coinsSent().empty());
    EXPECT_EQ(coinsSent().back(), std::to_string(200000 + 5 * win));
    EXPECT_TRUE(handler->pendingPurchases().empty());

    // 1.2 s later the paid view is built again; the next spin follows the paid weights.
    advance(1.3);
    ASSERT_TRUE(wheel->isPaidView());
    // The rebuilt view has drawn its counter starts by now, so the press takes the first draw
    // after the seed. Seeding twice lets the test look at that draw and then hand the same one to
    // the wheel.
    engine::Random::seed(99);
    uint32_t pick = engine::Random::next31();
    engine::Random::seed(99);
    press(wheel->getSpinButton());
    EXPECT_EQ(wheel->getPreDrawnSegment(), Rules::segmentFor(Rules::kPaidWeights, pick));
}

TEST_F(BuyerCompensateWheelTest, APaidSpinOnAPlainSegmentPaysFiveTimesItsValue) {
    // Marks the first jackpot as already won; without it the spin would follow firstPaidSegment
    // and not the weights.
    engine::UserDefault::getInstance()->setBoolForKey(BuyerCompensateWheel::kFirstWinKey, true);
    // A seed whose paid pick lands on segment 9 (10,000).
    uint32_t seed = 1;
    while (Rules::segmentFor(Rules::kPaidWeights, drawAfterStarts(seed, 0)) != 9) ++seed;
    chips(0);
    open(false, seed);
    buyAndCollect("t-9");
    EXPECT_EQ(wheel->getPreDrawnSegment(), 9);
    EXPECT_EQ(chips(), 50000u);
}

// BACK and the close button wait while a purchase or a spin is under
// way, until the win is credited.
TEST_F(BuyerCompensateWheelTest, BackIsIgnoredMidPurchaseAndMidSpin) {
    chips(1000);
    open(false, 3);
    press(wheel->getSpinButton());
    EXPECT_TRUE(busy());
    EXPECT_FALSE(wheel->getCloseButton()->isVisible());
    backKey();
    // The button is hidden at this point, and pressing it all the same shows that the callback
    // itself refuses to close.
    press(wheel->getCloseButton());
    EXPECT_TRUE(wheelOpen());

    charge("t-1");
    EXPECT_TRUE(wheel->isSpinning());
    backKey();
    EXPECT_TRUE(wheelOpen());
    advance(kSpin);
    backKey();
    EXPECT_TRUE(wheelOpen()) << "the win shows but is not collected yet";
    press(wheel->getCollectButton());
    play(0.5);
    backKey();
    EXPECT_TRUE(wheelOpen());
    play(kFlight);
    EXPECT_EQ(chips(), 1000 + wheel->getWin() * 5);
    advance(1.3);

    // Puts lobby and application in the state of a covered lobby, so that what the close changes
    // can be seen. After the key the wheel has left the lobby, and the checks no longer go through
    // it.
    lobby->keyboardEnabled = false;
    app->setshowingScreen(true);
    backKey();
    EXPECT_FALSE(wheelOpen());
    EXPECT_FALSE(app->getshowingScreen());
    EXPECT_FALSE(lobby->keyboardEnabled) << "the lobby listens again only after 0.2 s";
    advance(0.3);
    EXPECT_TRUE(lobby->keyboardEnabled);
}

TEST_F(BuyerCompensateWheelTest, AFailedPurchaseResumesTheCountersAndDiscardsTheDraw) {
    open(false, 4);
    press(wheel->getSpinButton());
    ASSERT_TRUE(wheel->isPurchasePending());
    advance(1.1);
    storeError();
    EXPECT_FALSE(busy());
    EXPECT_FALSE(wheel->isPurchasePending());
    EXPECT_TRUE(wheel->countersClimbing());
    EXPECT_TRUE(wheel->getCloseButton()->isVisible());

    // A refusal that the store side never reports gives the wheel back on the next tick.
    press(wheel->getSpinButton());
    ASSERT_TRUE(wheel->isPurchasePending());
    handler->setResultPop(503, 0, false);
    advance(1.1);
    EXPECT_FALSE(wheel->isPurchasePending());
    EXPECT_TRUE(wheel->countersClimbing());

    press(wheel->getCloseButton());
    EXPECT_FALSE(wheelOpen());
}

TEST_F(BuyerCompensateWheelTest, TheFreeViewReplacesThePaidOneWhenTheCountdownEnds) {
    open(false, 6);
    advance(1.0);
    EXPECT_EQ(wheel->getCountdownLabel()->getString().size(), 8u);
    // The wheel looks at the countdown on its own tick, so the free view comes with the time that
    // passes next, without a press.
    BonusTimer::getInstance()->setTime("buyer_compensate_hour", 0);
    advance(1.0);
    EXPECT_FALSE(wheel->isPaidView());
    EXPECT_EQ(wheel->getSpinButton()->getTag(), BuyerCompensateWheel::kFreeSpinTag);
}

TEST_F(BuyerCompensateWheelTest, ClosingWhatAPromotionOpenedDropsThePromotionFromTheQueue) {
    open(false, 8);
    openedByAPromotion();
    press(wheel->getCloseButton());
    frame();
    EXPECT_FALSE(wheelOpen());
    expectThePromotionDropped();
}

TEST_F(BuyerCompensateWheelTest, TheLobbysHooksReachTheOpenWheel) {
    open(false, 8);
    press(wheel->getSpinButton());
    EXPECT_EQ(lobby->getPayWheelSpinNowCoins(), wheel->getpayWheelSpinNowCoins());
    EXPECT_GT(lobby->getPayWheelSpinNowCoins(), 0u);
    // The hooks are called straight, with no answer from store or server. The first lets the
    // counters climb as after a failed purchase; the second turns the wheel as after a verified
    // one and stops them again.
    lobby->checkAndHandleJackPotNumbersBonusWheel();
    EXPECT_TRUE(wheel->countersClimbing());
    lobby->rotatePaidSpinNowBonusWheel();
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_FALSE(wheel->countersClimbing());
}

}  // namespace
