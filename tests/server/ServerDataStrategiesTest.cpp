/*
 * Tests the rules ServerData applies to its settings once they are known: the buy page, the
 * easy-mode budgets, the deals, the lower bounds and the special offer. Most tests set the inputs
 * through setters, the player record, the custom data or the clock, call one strategy method and
 * read the settings back. The methods overwrite the settings they work on, so table rows set their
 * inputs again before each call. Player record and custom data are singletons shared with the
 * server, which is how the tests feed it and see what it stored.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/userDataInfo.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "server/ServerData.h"
#include "store/ZXKDeal.h"
#include "tests/support/ServerRequestTest.h"

namespace {

class ServerDataStrategiesTest : public testing_support::ServerRequestTest {
  protected:
    // Local time on a day of January 2026 (the 1st is a Thursday).
    static void setLocalTime(int day, int hour, int minute) {
        // The month is left at its default, and the January dates used in the tests depend on
        // that. Going through makeTime lets a row state wall-clock hours directly.
        engine::LocalTime local;
        local.year = 2026;
        local.day = day;
        local.hour = hour;
        local.minute = minute;
        engine::Clock::setEpoch(engine::Clock::makeTime(local));
    }
    // Fetched anew at each use instead of being held, because the easy-mode test destroys both
    // singletons between rows and a kept pointer or reference would dangle.
    static QMUserDefault* player() { return QMUserDefault::getInstance(); }
    static engine::ValueMap& custom() { return userDataInfo::getInstance()->custom_data; }
    // Looks the key up with find, as operator[] would insert it and so change what is being
    // tested. The "(none)" tells a key that is absent from one that holds "0".
    static std::string customText(const char* key) {
        auto it = custom().find(key);
        return it == custom().end() ? "(none)" : it->second.asString();
    }
};

// Days of the month, not weekday numbers: with the 1st a Thursday, the 2nd is a Friday and the 7th
// a Wednesday. Adding 7 gives the same weekday a week later.
const int kWednesday = 7, kFriday = 2, kSaturday = 3, kSunday = 4, kTuesday = 6;

// Page 4 holds from Friday 18:00 over Saturday and Sunday and becomes 3 on the other days tried.
// After that, the offer turns a 3 into 2 for a player who has not bought. The order matters: on
// Wednesday a 4 goes to 3 and on to 2 in the same call, while on Sunday it stays 4 and the offer
// does not touch it.
TEST_F(ServerDataStrategiesTest, TheBuyPageFollowsTheWeekdayAndTheNewUserOffer) {
    struct Case {
        const char* name;
        int day, hour, minute;
        int64_t page;
        bool newUserOffer, buyer;
        int64_t expected;
    };
    const Case cases[] = {
        {"Wednesday noon", kWednesday, 12, 0, 4, false, false, 3},
        {"Tuesday", kTuesday, 9, 0, 4, false, false, 3},
        {"Friday 17:59", kFriday, 17, 59, 4, false, false, 3},
        {"Friday 18:00", kFriday, 18, 0, 4, false, false, 4},
        {"Saturday", kSaturday, 12, 0, 4, false, false, 4},
        {"Sunday", kSunday, 0, 0, 4, false, false, 4},
        {"3 stays 3 on Saturday", kSaturday, 12, 0, 3, false, false, 3},
        {"2 stays 2", kSaturday, 12, 0, 2, false, false, 2},
        {"non-buyer with the offer", kWednesday, 12, 0, 3, true, false, 2},
        {"buyer with the offer", kWednesday, 12, 0, 3, true, true, 3},
        {"offer, page 4 kept on Sunday", kSunday, 12, 0, 4, true, false, 4},
        {"offer, page 4 turned 3", kWednesday, 12, 0, 4, true, false, 2},
    };
    for (const Case& c : cases) {
        setLocalTime(c.day, c.hour, c.minute);
        // Set for each row, since the previous call may have replaced the page.
        server->setserver_buy_page(c.page);
        server->setbuy_page_offer_new_user(c.newUserOffer ? 1 : 0);
        player()->setBoolForKey(RecordKey::is_buyer, c.buyer);
        server->setNewBuyPageStrategy();
        EXPECT_EQ(server->getserver_buy_page(), c.expected) << c.name;
    }
}

// The strategy writes its result over the setting. By Saturday the 10th, when a 4 would be kept,
// the 4 is gone and the 3 stays.
TEST_F(ServerDataStrategiesTest, APageOfFourTurnedThreeStaysThreeAtLaterCalls) {
    server->setserver_buy_page(4);
    setLocalTime(kWednesday, 12, 0);
    server->setNewBuyPageStrategy();
    setLocalTime(kSaturday + 7, 12, 0);
    server->setNewBuyPageStrategy();
    EXPECT_EQ(server->getserver_buy_page(), 3);
}

// A player who has not bought is loyal when the whole number of sessions is a multiple of the
// period: 10.7 counts as 10, and 10 % 5 is 0, as is 0 % 5. With 11 sessions the remainder is 1,
// and the first-time rule is tried instead. A period of 0 goes there too, so it must not be used
// as a divisor.
TEST_F(ServerDataStrategiesTest, EasyModeBudgetsForLoyalAndFirstTimePlayers) {
    struct Case {
        const char* name;
        int64_t period;
        double sessions;
        bool buyer;
        uint64_t level;
        const char* easyModeBet;  // custom data before; null: absent
        const char* assigned;     // "easy_mode_assigned" before; null: absent
        // After: the tuning level, the custom "easyModeBet", "minimum_easy_mode_bet_limit"
        // and "easy_mode_assigned", and the record integers of both.
        uint64_t levelAfter;
        const char* easyModeBetAfter;
        const char* limitAfter;
        const char* assignedAfter;
        int recordBet, recordLimit;
    };
    // Loyal players with a budget absent or "0" get the tuning level, raised to at least 1000, as
    // easyModeBet: 400 gives 1000 and 2500 stays. With a tuning of 0 they get nothing, not even
    // the first-time mark. First-time players get the same raised level as their limit, but here a
    // 0 is stored as "0" and the mark is still set. The text "1" in easy_mode_assigned blocks a
    // further grant, whereas "0" does not.
    const Case cases[] = {
        {"loyal, 10.7 sessions of 5", 5, 10.7, false, 400, "0", nullptr, 1000, "1000", "(none)",
         "(none)", 1000, 0},
        {"loyal, 0 sessions", 5, 0, false, 2500, nullptr, nullptr, 2500, "2500", "(none)", "(none)",
         2500, 0},
        {"loyal, tuning 0", 5, 10, false, 0, nullptr, nullptr, 0, "(none)", "(none)", "(none)", 0,
         0},
        {"loyal, budget set", 5, 10, false, 400, "300", nullptr, 400, "300", "(none)", "(none)", 0,
         0},
        {"first time, tuning 0", 5, 11, false, 0, nullptr, nullptr, 0, "(none)", "0", "1", 0, 0},
        {"first time, tuning 400", 0, 10, false, 400, nullptr, nullptr, 1000, "(none)", "1000", "1",
         0, 1000},
        {"buyer is never loyal", 1, 10, true, 1500, nullptr, nullptr, 1500, "(none)", "1500", "1",
         0, 1500},
        {"already assigned", 5, 11, false, 400, nullptr, "1", 400, "(none)", "(none)", "1", 0, 0},
        {"assigned text 0", 5, 11, false, 400, nullptr, "0", 1000, "(none)", "1000", "1", 0, 1000},
    };
    for (const Case& c : cases) {
        // Both stores are dropped before the row fills them, so a budget or mark from the row
        // before cannot decide this one.
        userDataInfo::destroyInstance();
        QMUserDefault::destroyInstance();
        server->setserver_machine_tunning_loyal_user(c.period);
        server->setserver_machine_tunning_level(c.level);
        player()->setDoubleForKey(RecordKey::session_count, c.sessions);
        player()->setBoolForKey(RecordKey::is_buyer, c.buyer);
        // Null leaves the key out altogether, which is a different case from storing "0", and the
        // table has rows for both.
        if (c.easyModeBet) custom()[CustomDataKey::easyModeBet] = c.easyModeBet;
        if (c.assigned) custom()[CustomDataKey::easy_mode_assigned] = c.assigned;
        server->setLoyalUserStrategyAndFirstTimeuser();
        EXPECT_EQ(server->getserver_machine_tunning_level(), c.levelAfter) << c.name;
        EXPECT_EQ(customText(CustomDataKey::easyModeBet), c.easyModeBetAfter) << c.name;
        EXPECT_EQ(customText(CustomDataKey::minimum_easy_mode_bet_limit), c.limitAfter) << c.name;
        EXPECT_EQ(customText(CustomDataKey::easy_mode_assigned), c.assignedAfter) << c.name;
        EXPECT_EQ(player()->getIntegerForKey(RecordKey::easyModeBet), c.recordBet) << c.name;
        EXPECT_EQ(player()->getIntegerForKey(RecordKey::minimum_easy_mode_bet_limit), c.recordLimit)
            << c.name;
    }
}

TEST_F(ServerDataStrategiesTest, ASecondFirstTimeRunChangesNothing) {
    // A period of 0 rules out the loyal branch, so both runs go by the first-time rule.
    server->setserver_machine_tunning_loyal_user(0);
    server->setserver_machine_tunning_level(0);
    server->setLoyalUserStrategyAndFirstTimeuser();
    // The first run already set the mark, although its limit was 0. Had the second run been
    // granted, 700 would have been raised to 1000 and the limit would have changed with it.
    server->setserver_machine_tunning_level(700);
    server->setLoyalUserStrategyAndFirstTimeuser();
    EXPECT_EQ(server->getserver_machine_tunning_level(), 700u);
    EXPECT_EQ(customText(CustomDataKey::minimum_easy_mode_bet_limit), "0");
    EXPECT_EQ(customText(CustomDataKey::easy_mode_assigned), "1");
    // Only in memory: nothing goes to the server until the next custom-data update.
    EXPECT_TRUE(received().empty());
}

TEST_F(ServerDataStrategiesTest, DealSettingsComeFromTheConfigurationAndTheDealStartsAfresh) {
    ZXKDeal* deal = ZXKDeal::getInstance();
    // A pending action that the call must stop; the count of 0 further down shows that it did.
    deal->runAction(engine::DelayTime::create(30));
    // Numbers arrive here both as text and as plain values, for instance "250000" and 900000, and
    // both have to be understood.
    server->initializeDealStrategy({{"deal_non_buyer_flag", 1},
                                    {"deal_non_buyer_image", "nb.png"},
                                    {"deal_non_buyer_coins", "250000"},
                                    {"deal_non_buyer_product", 104},
                                    {"deal_buyer_flag", 0},
                                    {"deal_buyer_image", "b.png"},
                                    {"deal_buyer_coins", 900000},
                                    {"deal_buyer_product", "106"}});
    EXPECT_EQ(server->getserver_deal_nonbuyer_flag(), 1);
    EXPECT_EQ(server->getserver_deal_nonbuyer_image(), "nb.png");
    EXPECT_EQ(server->getserver_deal_nonbuyer_coins(), 250000);
    EXPECT_EQ(server->getserver_deal_nonbuyer_product(), 104);
    EXPECT_EQ(server->getserver_deal_buyer_flag(), 0);
    EXPECT_EQ(server->getserver_deal_buyer_image(), "b.png");
    EXPECT_EQ(server->getserver_deal_buyer_coins(), 900000);
    EXPECT_EQ(server->getserver_deal_buyer_product(), 106);
    EXPECT_EQ(deal->getNumberOfRunningActions(), 0u);

    // An empty configuration does not keep the earlier values: the buyer coins drop from 900000 to
    // 0 and the image becomes empty.
    server->initializeDealStrategy({});
    EXPECT_EQ(server->getserver_deal_buyer_flag(), 0);
    EXPECT_EQ(server->getserver_deal_buyer_coins(), 0);
    EXPECT_EQ(server->getserver_deal_nonbuyer_image(), "");
}

TEST_F(ServerDataStrategiesTest, LowerBoundsOfWinControlFalseWinAndBetFactor) {
    struct Case {
        int64_t winControl, winControlAfter;
        int32_t falseWin, falseWinAfter;
        int64_t betFactor, betFactorAfter;
    };
    // A win control from 1 to 99 is raised to 100, but 0 and negative values pass through
    // unchanged, as the rows with 0 and -4 show. False win is lifted to at least 2 and the bet
    // factor to at least 20, negative values included. Values at a bound or above it stay.
    const Case cases[] = {
        {1, 100, -3, 2, 19, 20},  {99, 100, 0, 0, 20, 20}, {0, 0, 1, 2, -5, 20},
        {100, 100, 2, 2, 45, 45}, {-4, -4, 3, 3, 0, 20},
    };
    for (const Case& c : cases) {
        server->setserver_win_control(c.winControl);
        server->setserver_false_win(c.falseWin);
        server->setserver_bet_factor_3reel(c.betFactor);
        server->setMachineFactorAndWinStrategy();
        EXPECT_EQ(server->getserver_win_control(), c.winControlAfter) << c.winControl;
        EXPECT_EQ(server->getserver_false_win(), c.falseWinAfter) << c.falseWin;
        EXPECT_EQ(server->getserver_bet_factor_3reel(), c.betFactorAfter) << c.betFactor;
    }
}

// In this mode the method grants the offer when its random draw modulo 4 is 2. The test works out
// the draws beforehand and expects true at the first 2 alone.
TEST_F(ServerDataStrategiesTest, ARandomSpecialOfferIsGrantedOnceOnTheFirstDrawOfTwo) {
    const uint32_t kSeed = 1234;
    engine::Random::seed(kSeed);
    std::vector<uint32_t> draws;
    // Mirrors the server's own draw, one per call and modulo 4, so that index i here belongs to
    // call i below.
    for (int i = 0; i < 20; ++i) draws.push_back(engine::Random::next31() % 4);
    size_t firstTwo = 0;
    while (draws[firstTwo] != 2) ++firstTwo;
    // At least one call must follow the grant, or the test could not show that the offer is not
    // repeated.
    ASSERT_LT(firstTwo + 1, draws.size());

    // Seeding again with the same number replays the sequence for the server.
    engine::Random::seed(kSeed);
    // Leaves room for three offers. The count stops at 1 all the same, so it is not the frequency
    // that ends the granting.
    server->setserver_salepopup_frequency(3);
    std::vector<bool> answers;
    for (size_t i = 0; i < draws.size(); ++i)
        answers.push_back(server->doShowSpecialOfferPop(true));
    for (size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i], i == firstTwo) << i;
    EXPECT_EQ(server->specialOfferShownCount, 1);
    EXPECT_TRUE(server->specialOfferShownFlag);
}

TEST_F(ServerDataStrategiesTest, ARandomGrantNeedsRoomBelowTheFrequency) {
    engine::Random::seed(99);
    // With a frequency of 0 the shown count of 0 is not below it, so none of the twenty draws may
    // grant anything, and neither count nor flag moves.
    server->setserver_salepopup_frequency(0);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(server->doShowSpecialOfferPop(true));
    EXPECT_EQ(server->specialOfferShownCount, 0);
    EXPECT_FALSE(server->specialOfferShownFlag);
}

TEST_F(ServerDataStrategiesTest, ALevelledSpecialOfferNeedsLevelTwoAndChangesNothing) {
    struct Case {
        int level, shown;
        int64_t frequency;
        bool expected;
    };
    // Needs level 2 or more and fewer offers shown than the frequency: 2 of 3 is granted at level
    // 7, 3 of 3 is refused at level 5, and level 1 is refused despite having room.
    const Case cases[] = {
        {2, 0, 1, true}, {7, 2, 3, true}, {1, 0, 5, false}, {5, 3, 3, false}, {5, 0, 0, false},
    };
    for (const Case& c : cases) {
        player()->setIntegerForKey(RecordKey::level, c.level);
        server->specialOfferShownCount = c.shown;
        server->setserver_salepopup_frequency(c.frequency);
        // Passing false asks by level instead of by chance. It is a plain question: even when the
        // answer is yes, the count stays as set and the flag stays down, unlike in the random
        // mode.
        EXPECT_EQ(server->doShowSpecialOfferPop(false), c.expected) << c.level << " " << c.shown;
        EXPECT_EQ(server->specialOfferShownCount, c.shown);
        EXPECT_FALSE(server->specialOfferShownFlag);
    }
}

}  // namespace
