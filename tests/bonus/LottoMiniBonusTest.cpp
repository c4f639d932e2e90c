/*
 * Plays the lotto bonus over a test lobby, from the info card through the two ball draws to the
 * credited win. The bonus timer decides whether a play is free or paid, and the seed set just
 * before creation fixes its result, so a test can work out the expected win on its own. A free win
 * is reported to the server and the lotto then turns paid in place; a paid win needs a completed
 * purchase first and closes the lotto after the collect.
 */
#include "bonus/LottoMiniBonus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/BonusTimer.h"
#include "app/QMCAppHelper.h"
#include "app/userDataInfo.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "lobby/LobbyBottomBarTags.h"
#include "lobby/TopBarLayer.h"
#include "tests/support/BonusLobbyTest.h"

namespace {

using Rules = LottoMiniBonusRules;

// The lotto over a lobby on the test clock, its paid plays verified by a scripted server.
class LottoMiniBonusTest : public testing_support::BonusLobbyTest {
  protected:
    // Seconds from the opening to the info card, and from the play button to the result.
    static constexpr double kToCard = 4.0;
    static constexpr double kDraws = 18.0;
    // Time allowed after a collect for the win to reach the balance; chips are compared only after
    // it.
    static constexpr double kFlight = 2.5;

    // The order matters: the timer is set and refreshed before the lotto is created, and the seed
    // comes last so that no other draw gets in before the lotto's own.
    LottoMiniBonus* open(bool free, uint32_t seed) {
        BonusTimer* timer = BonusTimer::getInstance();
        // Zero means the free play is due. 86,400 seconds is a full day of waiting, so the lotto
        // opens paid with 24:00:00 on its countdown.
        timer->setTime("mega_cash_ball_time", free ? 0 : 86400);
        timer->updateTimeForLottoBonus();
        engine::Random::seed(seed);
        lotto = LottoMiniBonus::createMegaLotto(lobby);
        lobby->addChild(lotto, 6, MEGA_LOTTO_LAYER_TAG);
        // Set by hand because this helper bypasses the top bar, which raises the flag when it
        // opens the lotto itself.
        app->setshowingScreen(true);
        frame();
        return lotto;
    }
    // The play a lotto opened on the seed draws.
    static Rules::Play playOn(uint32_t seed, bool paid) {
        // Repeats the lotto's two draws in the same order. They go into locals because C++ leaves
        // the evaluation order of function arguments open, which could swap the balls.
        engine::Random::seed(seed);
        uint32_t first = engine::Random::next31();
        uint32_t second = engine::Random::next31();
        return Rules::playOf(paid, first, second);
    }
    bool lottoOpen() const { return lobby->getChildByTag(MEGA_LOTTO_LAYER_TAG) != nullptr; }
    void press(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        item->activate();
    }

    // The lotto may be gone once it closes, so tests ask lottoOpen(), which searches the lobby,
    // before relying on this pointer.
    LottoMiniBonus* lotto = nullptr;
};

TEST_F(LottoMiniBonusTest, AFreePlayIsReportedCreditedAndTurnsPaidOnTheSpot) {
    chips(10000);
    // Worked out before open(), which seeds again; calling it afterwards would disturb the random
    // sequence of the running lotto.
    const Rules::Play expected = playOn(21, false);
    open(true, 21);
    EXPECT_TRUE(lotto->isFree());
    EXPECT_EQ(lotto->getWin(), expected.win);
    EXPECT_EQ(lotto->getBaseValue(), expected.baseValue);
    play(kToCard);
    ASSERT_NE(lotto->getPlayButton(), nullptr);
    EXPECT_EQ(lotto->getCountdownLabel(), nullptr) << "the free card has no countdown";
    press(lotto->getPlayButton());
    EXPECT_EQ(lotto->getPlayButton(), nullptr);
    play(kDraws);
    ASSERT_NE(lotto->getCollectButton(), nullptr);
    EXPECT_EQ(lotto->getWinLabel()->getString(),
              GameManager::getCurrencyFormatOfNumber(uint64_t(expected.win)));
    // Two balls of two colours, each out of the six once.
    ASSERT_EQ(lotto->drawnColours().size(), 2u);
    EXPECT_NE(lotto->drawnColours()[0], lotto->drawnColours()[1]);
    EXPECT_EQ(lotto->coloursLeft().size(), 4u);

    press(lotto->getCollectButton());
    // The second press must not report the win again: exactly one collect request is expected
    // below.
    press(lotto->getCollectButton());
    std::vector<Received> collects = requests("game_user/bonus/collect");
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(engine::valueAt(collects[0].body, "bonus_type").asString(), "megacash_ball");
    EXPECT_EQ(engine::valueAt(collects[0].body, "coins").asString(), std::to_string(expected.win));
    // The wait goes back to a full day at the collect itself, before the coins have landed, so the
    // free play cannot be taken twice.
    EXPECT_EQ(QMUserDefault::getInstance()->getStringForKey("mega_cash_ball_time"), "86400");
    EXPECT_FALSE(BonusTimer::getInstance()->getHaveLottoBonus());
    play(kFlight);
    EXPECT_EQ(chips(), 10000u + uint64_t(expected.win));
    EXPECT_TRUE(coinsSent().empty()) << "the server credits the free win itself";

    // Still open, now paid, with a paid result of its own.
    ASSERT_TRUE(lottoOpen());
    EXPECT_FALSE(lotto->isFree());
    // The new play comes from later draws that the test does not predict, so it checks the lowest
    // paid win, 25,000, instead of an exact figure.
    EXPECT_GE(lotto->getWin(), 25000);
    EXPECT_EQ(lotto->getDrawsLeft(), 2);
    play(kToCard);
    EXPECT_NE(lotto->getCountdownLabel(), nullptr);
}

TEST_F(LottoMiniBonusTest, APaidPlayIsBoughtOnPage167AndCreditedOnceAfterItsDraws) {
    chips(50000);
    const Rules::Play expected = playOn(33, true);
    open(false, 33);
    EXPECT_EQ(lotto->getWin(), expected.win);
    play(kToCard);
    ASSERT_NE(lotto->getCountdownLabel(), nullptr);
    EXPECT_EQ(lotto->getCountdownLabel()->getString(), "24:00:00");
    press(lotto->getPlayButton());
    // The win is noted in the user data while the purchase is open, and it has to be back at 0
    // once the play is credited or the purchase fails.
    EXPECT_EQ(userDataInfo::getInstance()->lotto_paid_coins, expected.win);
    EXPECT_TRUE(busy());
    charge("t-lotto");
    EXPECT_TRUE(lotto->getISMegaLottoPurchased());
    EXPECT_FALSE(busy());
    EXPECT_EQ(chips(), 50000u) << "the balls are drawn before the win is credited";
    play(kDraws);
    press(lotto->getCollectButton());
    play(kFlight);
    EXPECT_EQ(chips(), 50000u + uint64_t(expected.win));
    EXPECT_FALSE(lottoOpen());
    EXPECT_EQ(userDataInfo::getInstance()->lotto_paid_coins, 0);
    // The collect request belongs to free plays; a paid win goes through the purchase instead.
    EXPECT_TRUE(requests("game_user/bonus/collect").empty());
    EXPECT_TRUE(handler->pendingPurchases().empty());
    EXPECT_EQ(handler->pendingCredit(), nullptr) << "no success popup for page 167";
}

TEST_F(LottoMiniBonusTest, TheCountdownClosesThePaidCardUnlessAPurchaseIsUnderWay) {
    open(false, 4);
    play(kToCard);
    press(lotto->getPlayButton());
    ASSERT_TRUE(busy());
    // The wait runs out in the middle of the purchase. The card has to outlast that, then close as
    // soon as the store's error ends the purchase.
    BonusTimer::getInstance()->setTime("mega_cash_ball_time", 0);
    play(0.5);
    EXPECT_TRUE(lottoOpen()) << "the purchase keeps the card open";
    storeError();
    play(0.1);
    EXPECT_FALSE(lottoOpen());
    EXPECT_FALSE(app->getshowingScreen());
    EXPECT_EQ(userDataInfo::getInstance()->lotto_paid_coins, 0);
}

TEST_F(LottoMiniBonusTest, AFailedPurchaseLeavesThePaidCardToTryAgain) {
    chips(0);
    open(false, 12);
    play(kToCard);
    // Remembered before the failure, since a retry has to pay the play already drawn and not a new
    // one.
    const int32_t win = lotto->getWin();
    press(lotto->getPlayButton());
    advance(1.1);
    storeError();
    play(1.0);
    ASSERT_TRUE(lottoOpen());
    EXPECT_FALSE(lotto->getISMegaLottoPurchased());
    EXPECT_EQ(lotto->getWin(), win) << "the play bought next is the one drawn";
    press(lotto->getPlayButton());
    charge("t-again");
    EXPECT_TRUE(lotto->getISMegaLottoPurchased());
    play(kDraws);
    press(lotto->getCollectButton());
    play(kFlight);
    // The balance started at 0, so it equals the win only if the failed attempt credited nothing
    // and the second one paid once.
    EXPECT_EQ(chips(), uint64_t(win));
}

TEST_F(LottoMiniBonusTest, ALowMemoryDeviceLeavesFourAnimationsOutAndStillPlays) {
    // The flag is needed only while the lotto is being built. Resetting it at once also keeps it
    // from leaking into later tests.
    QMCAppHelper::getInstance()->setLowMemory(true);
    open(true, 8);
    QMCAppHelper::getInstance()->setLowMemory(false);
    for (int id : {LottoMiniBonus::kBackground, LottoMiniBonus::kStageLight,
                   LottoMiniBonus::kBackPanel, LottoMiniBonus::kStagePanel})
        EXPECT_FALSE(lotto->hasAnimation(id)) << id;
    for (int id :
         {LottoMiniBonus::kBallShuffle, LottoMiniBonus::kBallSelect, LottoMiniBonus::kLogo})
        EXPECT_TRUE(lotto->hasAnimation(id)) << id;
    // The whole free play is run to show that nothing in it depends on the animations left out.
    play(kToCard);
    press(lotto->getPlayButton());
    play(kDraws);
    EXPECT_NE(lotto->getCollectButton(), nullptr);
}

// A paid play needs the lobby to credit it: the top bar opens the lotto over the lobby only.
TEST_F(LottoMiniBonusTest, TheTopBarOpensItOverTheLobbyOnly) {
    TopBarLayer* bar = TopBarLayer::create(true);
    ASSERT_NE(bar, nullptr);
    // A plain layer takes the machine's place: what counts is that it is not the lobby.
    engine::Layer* machine = engine::Layer::create();
    lobby->addChild(machine);
    bar->openMegaLotto(machine);
    EXPECT_EQ(machine->getChildByTag(MEGA_LOTTO_LAYER_TAG), nullptr);
    EXPECT_FALSE(app->getshowingScreen());
    bar->openMegaLotto(lobby);
    EXPECT_NE(dynamic_cast<LottoMiniBonus*>(lobby->getChildByTag(MEGA_LOTTO_LAYER_TAG)), nullptr);
    EXPECT_TRUE(app->getshowingScreen());
}

// Closing must also clear the showing-screen flag, not just remove the layer.
TEST_F(LottoMiniBonusTest, TheCloseButtonEndsTheLotto) {
    open(false, 9);
    play(kToCard);
    press(lotto->getCloseButton());
    EXPECT_FALSE(lottoOpen());
    EXPECT_FALSE(app->getshowingScreen());
}

TEST_F(LottoMiniBonusTest, ClosingWhatAPromotionOpenedDropsThePromotionFromTheQueue) {
    open(false, 9);
    // Marks the open lotto as a promotion's doing, so closing it has to clean up the popup queue
    // as well.
    openedByAPromotion();
    play(kToCard);
    press(lotto->getCloseButton());
    frame();
    EXPECT_FALSE(lottoOpen());
    expectThePromotionDropped();
}

}  // namespace
