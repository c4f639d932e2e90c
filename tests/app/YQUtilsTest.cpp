/*
 * Pins down the game's helper calculations with tables of inputs and expected results: the bet
 * ladder and opening bet, the bonus pick, coin counting steps, list parsing and touch blocking.
 * Inputs come from the device store, GameManager and ServerData, which the tests fill before
 * asking YQUtils for an answer. The ladder is fixed when the YQUtils instance is created, so the
 * higher-bets setting has to be stored before the first utils() call. TearDown destroys the three
 * singletons, which lets the next test start with a newly built ladder and server defaults.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/YQUtils.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "server/ServerData.h"
#include "tests/support/EngineTest.h"

using engine::UserDefault;

namespace {

class YQUtilsTest : public testing_support::EngineTest {
  protected:
    void TearDown() override {
        // These go before the base class tears down the engine that the tests ran on.
        YQUtils::destroyInstance();
        ServerData::destroyInstance();
        GameManager::destroyInstance();
        EngineTest::TearDown();
    }
    YQUtils* utils() { return YQUtils::getInstance(); }
    UserDefault* device() { return UserDefault::getInstance(); }
};

TEST_F(YQUtilsTest, LadderHasNineBetsWithoutHigherBets) {
    ASSERT_EQ(utils()->getBetRangesVecSize(), 9);
    EXPECT_EQ(utils()->getBetValue(0), 50);
    EXPECT_EQ(utils()->getBetValue(8), 500000);
}

TEST_F(YQUtilsTest, HigherBetsAddTwoRungsFixedAtCreation) {
    device()->setIntegerForKey("higher_bet_active", 1);
    ASSERT_EQ(utils()->getBetRangesVecSize(), 11);
    EXPECT_EQ(utils()->getBetValue(9), 1000000);
    EXPECT_EQ(utils()->getBetValue(10), 5000000);

    // Turning the setting off after creation leaves the eleven rungs in place; a new instance is
    // needed to see the change.
    device()->setIntegerForKey("higher_bet_active", 0);
    EXPECT_EQ(utils()->getBetRangesVecSize(), 11);
}

TEST_F(YQUtilsTest, OpeningBet) {
    struct Case {
        bool higherBets;
        int machineCode;
        uint64_t chips;
        int64_t factor;
        int bet;
    };
    // The opening bet is the highest rung within chips / factor. 1,000,000 / 20 = 50,000 reaches
    // the 50,000 rung, while 999,999 / 20 = 49,999 falls back to 10,000. For machine 2003 the
    // budget is quartered to 12,500, which also gives 10,000. A budget above the ladder stops at
    // its top rung, and one below it still gets 50.
    const Case cases[] = {
        {false, 2001, 1000000, 20, 50000},
        {false, 2001, 999999, 20, 10000},
        {false, 2001, 1000000, 0, 50},      // no divisor: the smallest bet
        {false, 2003, 1000000, 20, 10000},  // four reel sets share the budget
        {false, 2001, 0, 20, 50},
        {false, 2001, 100000000000ULL, 20, 500000},
        {true, 2001, 100000000000ULL, 20, 5000000},
        {false, 2001, 1000000, -1, 50},  // reads as a huge unsigned divisor
    };
    for (const Case& c : cases) {
        // Has to precede utils(), which builds the ladder from this setting.
        device()->setIntegerForKey("higher_bet_active", c.higherBets ? 1 : 0);
        GameManager::getInstance()->setChips(c.chips);
        ServerData::getInstance()->setserver_bet_factor_3reel(c.factor);
        EXPECT_EQ(utils()->setAndGetInitialBet(c.machineCode), c.bet)
            << c.machineCode << " " << c.chips << " " << c.factor;
        // Without this the next case would reuse the ladder of this one, and the row with higher
        // bets would stop at 500,000.
        YQUtils::destroyInstance();
    }
}

TEST_F(YQUtilsTest, OpeningBetLogsTheServerFactor) {
    GameManager::getInstance()->setChips(1000);
    utils()->setAndGetInitialBet(2001);
    // The test sets no factor, so 20 is what a new ServerData starts with.
    EXPECT_TRUE(engine::Log::contains("server_bet_factor_3reel 20"));
}

TEST_F(YQUtilsTest, TimeByBetJumpsAtFiftyThousand) {
    struct Case {
        int bet;
        float seconds;
    };
    // Below 50,000 the time is 150 / bet, so it shrinks from 3 seconds to about 0.003 at 49,999.
    // From 50,000 it is bet / 1,000,000 and grows again, which makes the jump to 0.05.
    const Case cases[] = {
        {50, 3.0f}, {100, 1.5f}, {49999, 15000.0f / 4999900.0f}, {50000, 0.05f}, {100000, 0.1f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(utils()->getTimeByCurrentBet(c.bet), c.seconds);
}

TEST_F(YQUtilsTest, VersionForAvailability) {
    struct Case {
        const char* stored;
        float version;
    };
    // The first field that is not empty supplies the version, so ",,3" gives 3. With no such field
    // the answer is -1.
    const Case cases[] = {{"2.5,2005", 2.5f}, {",,3", 3.0f}, {"", -1.0f}, {",,,", -1.0f}};
    for (const Case& c : cases) {
        device()->setStringForKey("server_machine_unavailable", c.stored);
        EXPECT_FLOAT_EQ(utils()->getVersionForAvailiblity(), c.version) << c.stored;
    }
    device()->deleteValueForKey("server_machine_unavailable");
    EXPECT_FLOAT_EQ(utils()->getVersionForAvailiblity(), -1.0f);
}

TEST_F(YQUtilsTest, UnsignedValuesSurviveTheDeviceStoreAsTwentyDigits) {
    EXPECT_EQ(utils()->getUnSignedLongLong("jackpot_start_time_x"), 0u);

    // The largest value has twenty digits and does not fit a signed 64-bit integer, so it would be
    // damaged by a signed conversion on the way in or out.
    const uint64_t largest = std::numeric_limits<uint64_t>::max();
    utils()->setUnSignedLongLong("jackpot_start_time_x", largest);
    EXPECT_EQ(device()->getStringForKey("jackpot_start_time_x"), "18446744073709551615");

    UserDefault::destroyInstance();  // written to the file and read back
    EXPECT_EQ(utils()->getUnSignedLongLong("jackpot_start_time_x"), largest);
}

TEST_F(YQUtilsTest, BonusPickTakesTheFirstRunningSumAtLeastTheDraw) {
    // Peeks at each draw of the shared generator to see which residue it gives.
    utils()->bonusBaseAmount = 1000;
    std::map<uint32_t, int64_t> amountByResidue;
    // Runs until each of the 220 residues has been seen. The limit of 5,000 draws keeps the loop
    // finite, and the assertion after it reports incomplete coverage.
    for (int i = 0; i < 5000 && amountByResidue.size() < 220; ++i) {
        // A copy, so that peeking does not advance the shared generator. It must be taken right
        // before getBonusNos, whose draw is then the same number.
        std::mt19937 peek = engine::Random::engine();
        uint32_t residue = (peek() >> 1) % 220;
        amountByResidue[residue] = utils()->getBonusNos();
    }
    ASSERT_EQ(amountByResidue.size(), 220u);
    EXPECT_EQ(amountByResidue[100], 1000);
    EXPECT_EQ(amountByResidue[101], 2000);
    EXPECT_EQ(amountByResidue[219], 50000);

    std::map<int64_t, int> residuesByMultiplier;
    // Dividing by the base amount of 1,000 set above turns an amount back into its multiplier.
    for (const auto& entry : amountByResidue) ++residuesByMultiplier[entry.second / 1000];
    // The counts follow from running sums of 100, 160, 200, 210, 215 and 218. Draws start at 0 and
    // a sum equal to the draw is taken, so 0 to 100 gives 101 residues to multiplier 1, 101 to 160
    // gives 60 to multiplier 2, and 219 alone gives 50.
    EXPECT_EQ(
        residuesByMultiplier,
        (std::map<int64_t, int>{{1, 101}, {2, 60}, {3, 40}, {5, 10}, {10, 5}, {20, 3}, {50, 1}}));
}

TEST_F(YQUtilsTest, CoinUpdatingStepIsAtLeastOneAndUsesAllSixtyFourBits) {
    struct Case {
        uint64_t remaining;
        uint64_t base;
        uint64_t step;
    };
    const uint64_t largest = std::numeric_limits<uint64_t>::max();
    // The divisor depends on how many bases remain: 2600 / 81 = 32, 2500 / 61 = 40, 999 / 23 = 43,
    // all rounded down. Exactly 25 and exactly 10 bases both belong to the middle band. The row
    // with the largest value on both sides is a single base, and would land in the wrong band if a
    // threshold such as base * 25 wrapped around.
    const Case cases[] = {
        {2600, 100, 32},  // above 25 bases: / 81
        {2500, 100, 40},  // 10 to 25 bases: / 61
        {1000, 100, 16},
        {999, 100, 43},  // below 10 bases: / 23
        {10, 100, 1},    // would be 0
        {0, 100, 1},
        {50, 1, 1},                    // / 81 of a small base
        {81ULL << 32, 1, 1ULL << 32},  // past 32 bits
        {largest, largest, largest / 23},
        {largest, 1, largest / 81},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YQUtils::getCoinUpdatingFactor(c.remaining, c.base), c.step)
            << c.remaining << " " << c.base;
    }
}

TEST_F(YQUtilsTest, IntListReadsOnlyTheFirst1251Characters) {
    std::string fields;
    for (int i = 0; i < 625; ++i) fields += "7,";  // 1,250 characters

    // The closing comma adds no empty entry, so the count equals the number of sevens.
    EXPECT_EQ(YQUtils::extractIntVectorFromSring(fields).size(), 625u);
    // Ends at character 1,250: taken.
    std::string endsInside = fields.substr(0, 1248) + "78";
    EXPECT_EQ(YQUtils::extractIntVectorFromSring(endsInside).back(), 78);
    EXPECT_EQ(YQUtils::extractIntVectorFromSring(endsInside).size(), 625u);
    // Ends at character 1,251: dropped.
    std::vector<int> cut = YQUtils::extractIntVectorFromSring(fields + "8");
    EXPECT_EQ(cut.size(), 625u);
    EXPECT_EQ(cut.back(), 7);
}

TEST_F(YQUtilsTest, IntListLogsEachFieldEnd) {
    engine::Log::clear();
    YQUtils::extractIntVectorFromSring("12,,345");
    // The empty field between the two commas is logged as well, with length 0.
    EXPECT_EQ(engine::Log::lines(),
              (std::vector<std::string>{"numString.length() = 2", "numString.length() = 0",
                                        "numString.length() = 3"}));
}

TEST_F(YQUtilsTest, SwallowingNodeClaimsEveryTouchBeforeNodesBelow) {
    engine::Scene* scene = runScene();
    engine::Node* below = engine::Node::create();
    engine::Node* cover = engine::Node::create();
    scene->addChild(below, 1);
    // The higher order puts this node above the other, so its listener is asked first.
    scene->addChild(cover, 2);
    int heardBelow = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&heardBelow](engine::Touch*, engine::Event*) {
        ++heardBelow;
        return true;
    };
    auto* events = director()->getEventDispatcher();
    events->addEventListenerWithSceneGraphPriority(listener, below);
    utils()->setTouchSwallowing(cover);

    // The point lies far off screen, so the touch is claimed whatever the position and size of the
    // covering node.
    EXPECT_TRUE(events->dispatchTouchBegan(0, engine::Vec2(-500, 9000)));
    events->dispatchTouchEnded(0, engine::Vec2(-500, 9000));
    EXPECT_EQ(heardBelow, 0);
}

}  // namespace
