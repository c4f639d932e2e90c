/*
 * Checks how a credit of chips reaches the lobby's counter: the stored total changes first, coins
 * fly from a button to the top bar, and the shown figure then counts up to the total. The pure
 * rules for step size and start button are tested alone, the rest on a built lobby whose frames
 * are advanced by hand. The stored account is the truth throughout, while the lobby's target and
 * shown figures follow it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameManager.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "lobby/CoinFlightRules.h"
#include "lobby/TopBarLayer.h"
#include "store/AdvertiseHandler.h"
#include "tests/support/LobbySceneTest.h"

namespace {

class CoinFlightTest : public testing_support::LobbySceneTest {
  protected:
    void SetUp() override {
        LobbySceneTest::SetUp();
        lobby = builtLobby();
        ASSERT_NE(lobby, nullptr);
        ASSERT_NE(lobby->topBar, nullptr);
        // This flag is raised during a coin flight, so each test starts with it down to be able to
        // see it change.
        app->setshowingScreen(false);
    }
    ChipsAccount& account() { return GameManager::getInstance()->chipsAccount(); }
    // Counts up to the end, as the frames run; the figures the label showed on the way.
    std::vector<uint64_t> countUp() {
        std::vector<uint64_t> shown;
        // The tick limit keeps a count-up that never finishes from hanging the test.
        for (int tick = 0; tick < 200 && lobby->isCountingUp(); ++tick) {
            advance(coinflight::kTickSeconds);
            shown.push_back(lobby->shownCoins);
        }
        return shown;
    }
    Lobby* lobby = nullptr;
};

TEST(CoinFlightRules, EveryCallerStepsAtLeastOneAndStartsWhereItShould) {
    struct Case {
        CountUpCaller caller;
        uint64_t credit, shown, total, step;
        bool fromTotal;
    };
    // The reward and hourly steps are a tenth of the credit, while the last two callers take a
    // tenth of the gap between shown and total: 3000 less 500 gives 250. For the social login the
    // gap is 5, whose tenth rounds down to 0, so the step is raised to 1 although the credit is
    // 1000.
    const Case cases[] = {
        {CountUpCaller::Reward, 1000, 0, 1000, 101, true},  // 100 is even: one more
        {CountUpCaller::Reward, 990, 0, 990, 99, true},
        {CountUpCaller::Reward, 19, 0, 19, 1, true},
        {CountUpCaller::Hourly, 300, 0, 300, 30, true},
        {CountUpCaller::Hourly, 5, 0, 5, 1, true},  // a tenth of 5 would never end
        {CountUpCaller::DailyWheel, 2500, 500, 3000, 250, false},
        {CountUpCaller::SocialLogin, 1000, 7000, 7005, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(coinflight::step(c.caller, c.credit, c.shown, c.total), c.step) << c.credit;
        EXPECT_EQ(coinflight::startsFromTotal(c.caller), c.fromTotal);
    }
}

TEST(CoinFlightRules, FlightsStartByKind) {
    FlightButtons all{true, true, true, true, true, true};
    FlightButtons buyer = all;
    buyer.freeCoins = false;
    FlightButtons bare;
    struct Case {
        int kind;
        FlightButtons buttons;
        int tag;
    };
    // Kind 1 falls back from free coins to the buyer's wheel and then to the hourly button. Kind 3
    // goes straight to hourly when its button is missing, and the unknown kinds 0 and 9 start
    // there as well.
    const Case cases[] = {
        {1, all, FREE_COINS_BUTTON_TAG},  {1, buyer, BUYER_WHEEL_BUTTON_TAG},
        {1, bare, HOURLY_BUTTON_TAG},     {2, all, MEGA_BONUS_BUTTON_TAG},
        {3, all, PIGGY_BUTTON_TAG},       {3, bare, HOURLY_BUTTON_TAG},
        {4, all, DAILY_CHALLENGE_BUTTON_TAG}, {5, all, MEGA_LOTTO_BUTTON_TAG},
        {0, all, HOURLY_BUTTON_TAG},      {9, all, HOURLY_BUTTON_TAG},
    };
    for (const Case& c : cases) EXPECT_EQ(coinflight::startButtonTag(c.kind, c.buttons), c.tag) << c.kind;
}

TEST_F(CoinFlightTest, CountUpsOfEveryCallerEndOnTheStoredTotal) {
    struct Case {
        CountUpCaller caller;
        uint64_t credit;
        uint64_t firstShown;  // after one tick
    };
    // The reward and hourly count-ups start from the total before; the others run on from
    // the figure shown (4000).
    const Case cases[] = {
        {CountUpCaller::Reward, 1000, 5101},
        {CountUpCaller::Hourly, 7, 5001},
        {CountUpCaller::DailyWheel, 3000, 4400},
        {CountUpCaller::SocialLogin, 1000, 4200},
    };
    for (const Case& c : cases) {
        account().setChips(5000, ChipsSource::Set);
        lobby->shownCoins = 4000;
        // The credit sets the target; the count starts only with startCountUp.
        ASSERT_TRUE(lobby->creditCoins(c.credit, ChipsSource::Reward, c.caller));
        EXPECT_EQ(lobby->targetCoins, 5000 + c.credit);
        lobby->startCountUp();
        std::vector<uint64_t> shown = countUp();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), c.firstShown) << int(c.caller);
        // The last tick has to stop at the total. The reward case stands at 5909 after nine steps
        // of 101, and a full tenth step would overshoot to 6010.
        EXPECT_EQ(shown.back(), 5000 + c.credit);
        EXPECT_FALSE(lobby->isCountingUp());
        EXPECT_EQ(lobby->topBar->coinLabel->getString(),
                  GameManager::getCurrencyFormatOfNumber(5000 + c.credit));
    }
}

TEST_F(CoinFlightTest, AChipsChangeOutsideTheLobbyIsKept) {
    account().setChips(1000, ChipsSource::Set);
    // A login reply, say, stores the chips while the lobby's figure is stale.
    lobby->targetCoins = 1000;
    account().setUncapped(9000, ChipsSource::Login);
    // Set back once more, so the figure is stale whatever storing the login's chips did to it.
    lobby->targetCoins = 1000;
    app->assignRewards(500, false, BUTTON_CLICK_DEFAULT, false, ChipsSource::Reward);
    // The reward is added to the stored 9000. Working from the stale 1000 would give 1500 and lose
    // the login's chips.
    EXPECT_EQ(account().chips(), 9500u);
    EXPECT_EQ(lobby->targetCoins, 9500u);
}

TEST_F(CoinFlightTest, NothingCountsOrFliesAtTheCap) {
    account().setChips(ChipsAccount::kCap - 10, ChipsSource::Set);
    lobby->shownCoins = lobby->targetCoins;
    // 100 more would pass the cap by 90. The credit is refused as a whole and not cut to the 10
    // that would fit, as the unchanged stored chips show below.
    EXPECT_FALSE(lobby->creditCoins(100, ChipsSource::Collection, CountUpCaller::Hourly));
    app->assignRewards(100, true, BUTTON_CLICK_FREE_COINS, false, ChipsSource::Reward);
    frame();
    EXPECT_EQ(account().storedChips(), ChipsAccount::kCap - 10);
    EXPECT_FALSE(lobby->isCountingUp());
    EXPECT_FALSE(lobby->isCoinFlightRunning());
    // With no flight there is no last coin to lower this flag, so it must not have been raised.
    EXPECT_FALSE(app->getshowingScreen());
}

TEST_F(CoinFlightTest, OnlyTheLastCoinEndsTheFlight) {
    AdvertiseHandler::getInstance()->setserver_hourly_bonus_ads("A");
    account().setChips(1000, ChipsSource::Set);
    ASSERT_TRUE(lobby->creditCoins(1000, ChipsSource::Reward, CountUpCaller::Reward));
    lobby->coinsAnimation(BUTTON_CLICK_FREE_COINS, 1000, true);
    EXPECT_TRUE(app->getshowingScreen());
    EXPECT_EQ(lobby->flyingCoins, coinflight::kCoins);
    engine::Node* coinBox = lobby->topBar->coinBox;
    // The first lands after 1 s, the last 0.9 s later.
    advance(1.05);
    EXPECT_TRUE(lobby->isCountingUp()) << "the count-up starts as the first coin lands";
    EXPECT_TRUE(app->getshowingScreen());
    EXPECT_EQ(coinBox->getChildByTag(3), nullptr) << "no bonus label before the last coin";
    // Now at 1.85 s, just short of the last landing at 1.9 s, so one coin is still in the air.
    advance(0.8);
    EXPECT_TRUE(app->getshowingScreen());
    EXPECT_EQ(lobby->flyingCoins, 1);
    advance(0.1);
    EXPECT_EQ(lobby->flyingCoins, 0);
    EXPECT_FALSE(app->getshowingScreen());
    EXPECT_NE(coinBox->getChildByTag(3), nullptr) << "the credit rises from the counter";
    EXPECT_EQ(lobby->pendingBonusCoins, 0u);
    EXPECT_EQ(sent("showIntertentialAdNative"), 1) << "a non-buyer's interstitial";
    advance(3);
    EXPECT_FALSE(lobby->isCountingUp());
    EXPECT_EQ(lobby->shownCoins, 2000u);
}

TEST_F(CoinFlightTest, TheFlightStartsAtTheButtonOfItsKind) {
    engine::MenuItem* freeCoins = lobby->bottomButton(FREE_COINS_BUTTON_TAG);
    ASSERT_NE(freeCoins, nullptr);
    lobby->coinsAnimation(BUTTON_CLICK_FREE_COINS, 10, false);
    // The button's position is relative to its parent, so it goes through world space to be
    // comparable with coins that are children of the lobby.
    engine::Vec2 start = lobby->convertToNodeSpace(
        freeCoins->getParent()->convertToWorldSpace(freeCoins->getPosition()));
    int coins = 0;
    for (engine::Node* child : lobby->getChildren()) {
        // Coins are recognised by their layer and a tag below the coin count; other children on
        // that layer are skipped.
        if (child->getLocalZOrder() != FLYING_COIN_Z || child->getTag() >= coinflight::kCoins) continue;
        ++coins;
        EXPECT_FLOAT_EQ(child->getPositionX(), start.x);
        EXPECT_FLOAT_EQ(child->getPositionY(), start.y);
    }
    EXPECT_EQ(coins, coinflight::kCoins);
}

TEST_F(CoinFlightTest, TheSpecialOfferDrawNeverAnswersTrueOnItsFirstCall) {
    ServerData::getInstance()->setserver_salepopup_frequency(1);
    QMUserDefault* record = QMUserDefault::getInstance();
    int shown = 0;
    EXPECT_FALSE(lobby->doShowSpecialOfferPop());
    // Each true answer adds one, so the sum counts how often the offer would be shown in 30
    // further calls.
    for (int call = 0; call < 30; ++call) shown += lobby->doShowSpecialOfferPop();
    EXPECT_EQ(shown, 1) << "once a run";
    EXPECT_EQ(record->getIntegerForKey("showSaleViewCount"), 1);
}

TEST_F(CoinFlightTest, TheTotalIsReportedOnlyWithZero) {
    account().setChips(4321, ChipsSource::Set);
    // Earlier setup may have sent calls of its own, so the record is cleared before counting.
    ServerData::getInstance()->clearSentCallsForTest();
    lobby->updateTotalChips(1);
    EXPECT_EQ(serverCalls("updateData"), 0);
    lobby->updateTotalChips(0);
    ASSERT_EQ(serverCalls("updateData"), 1);
    // The second argument of the call carries the stored total as decimal text.
    EXPECT_EQ(ServerData::getInstance()->sentCallsForTest().back().args[1], "4321");
}

}  // namespace
