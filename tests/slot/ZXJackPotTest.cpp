/*
 * Checks the jackpot that grows per machine and bet, from its stored seed to its reset. A seed is
 * four stored values: start time, initial value, ceiling and growth factor. ZXJackPotManager
 * writes seeds, while ZXJackPot loads the one for the current bet, adds the time away and grows it
 * tick by tick until the ceiling calls for a new seed. Creating the ZXJackPot instance erases
 * stored seeds, so tests that plant one for it to load do so after creation.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/YQUtils.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "slot/ZXJackPot.h"
#include "slot/ZXJackPotManager.h"
#include "tests/support/EngineTest.h"

namespace {

const int kXTreme = 26;  // machine 2027

class ZXJackPotTest : public testing_support::EngineTest {
  protected:
    // Both are singletons; destroying them makes the next test go through the creation step again.
    void TearDown() override {
        ZXJackPot::destroyInstance();
        YQUtils::destroyInstance();
        EngineTest::TearDown();
    }

    // Asks whether the key exists at all, which a value read back as 0 could not tell.
    static bool has(const char* name, int bet) {
        return engine::UserDefault::getInstance()->hasKey(ZXJackPot::keyOf(name, kXTreme, bet));
    }
    static uint64_t stored(const char* name, int bet) {
        std::string key = ZXJackPot::keyOf(name, kXTreme, bet);
        return YQUtils::getInstance()->getUnSignedLongLong(key.c_str());
    }
    static void store(const char* name, int bet, uint64_t value) {
        std::string key = ZXJackPot::keyOf(name, kXTreme, bet);
        YQUtils::getInstance()->setUnSignedLongLong(key.c_str(), value);
    }
    // Writes all four parts of a seed, so that initVariables finds a complete one and does not
    // have to make its own.
    static void storeSeed(int bet, int64_t start, uint64_t initial, uint64_t ceiling,
                          uint64_t factor) {
        store("jackpot_start_time", bet, uint64_t(start));
        store("jackpot_initial_value", bet, initial);
        store("jackpot_final_value", bet, ceiling);
        store("jackpot_increment_factor", bet, factor);
    }
    static int64_t now() { return engine::Clock::time(); }
    static ZXJackPot* jackpot(int bet) {
        // Once the instance exists, getInstance returns it whatever the arguments, so
        // initVariables is what selects the bet.
        ZXJackPot* j = ZXJackPot::getInstance(kXTreme, bet);
        j->initVariables(kXTreme, bet);
        return j;
    }

    // Passed to updateJackPot to make it grow by one step; with nullptr it reports the value
    // without growing.
    engine::Node tick;
};

TEST_F(ZXJackPotTest, KeysCarryTheFolderAndTheBet) {
    EXPECT_EQ(ZXJackPot::keyOf("jackpot_start_time", kXTreme, 1000),
              "jackpot_start_time_ZXKXTremeMachine_1000");
}

// A seed starts at 400 to 400.8 times the bet and grows towards 499 to 500 times it; only bets
// of 50,000 or more grow by more than 1 a tick, and then by an odd step.
TEST_F(ZXJackPotTest, SeedsFollowTheBet) {
    struct Row {
        int bet;
        // Every growth factor that may occur for the bet. The set collected from 200 seeds must
        // equal it, so both a wrong factor and one that never appears fail the row.
        std::set<uint64_t> factors;
    };
    const Row rows[] = {{50, {1}},     {1000, {1}},        {49999, {1}},       {50000, {3, 5}},
                        {100000, {7}}, {500000, {33, 35}}, {5000000, {85, 87}}};
    ZXJackPotManager* manager = ZXJackPotManager::getInstance();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bet);
        const uint64_t bet = uint64_t(row.bet);
        std::set<uint64_t> factors;
        for (int i = 0; i < 200; ++i) {
            ZXJackPotManager::Seed seed = manager->setJackPotWithMachineCode(kXTreme, row.bet);
            ASSERT_EQ(stored("jackpot_start_time", row.bet), uint64_t(now()));
            ASSERT_EQ(stored("jackpot_initial_value", row.bet), seed.initialValue);
            ASSERT_EQ(stored("jackpot_final_value", row.bet), seed.finalValue);
            ASSERT_EQ(stored("jackpot_increment_factor", row.bet), seed.growthFactor);
            ASSERT_GE(seed.initialValue, bet * 400);
            // 400.8 times the bet in whole numbers, multiplied before dividing: for a bet of 50
            // the range is 20000 to 20040.
            ASSERT_LE(seed.initialValue, bet * 4008 / 10);
            ASSERT_GE(seed.finalValue, bet * 499);
            ASSERT_LE(seed.finalValue, bet * 500);
            factors.insert(seed.growthFactor);
        }
        EXPECT_EQ(factors, row.factors);
        EXPECT_EQ(manager->lastSeededBet, row.bet);
    }
}

// Every run of the app starts the machine's per-bet jackpots afresh.
TEST_F(ZXJackPotTest, CreationErasesEveryLadderBetAndSeedsTheHighest) {
    // Planted before the instance exists, so that creation has old seeds to erase.
    storeSeed(500, now() - 50, 200000, 250000, 1);
    storeSeed(100000, now() - 50, 40000000, 50000000, 7);
    ZXJackPot* j = ZXJackPot::getInstance(kXTreme, 500);
    EXPECT_FALSE(has("jackpot_start_time", 500));
    EXPECT_FALSE(has("jackpot_final_value", 100000));
    EXPECT_EQ(j->getcurrentBet(), 500000);
    EXPECT_TRUE(has("jackpot_start_time", 500000));
    // Other arguments must neither create a second instance nor replace the first.
    EXPECT_EQ(ZXJackPot::getInstance(0, 50), j);

    // The seed for 500 was erased above, so this has to make a new one, starting between 200000
    // and 200400.
    j->initVariables(kXTreme, 500);
    EXPECT_EQ(stored("jackpot_start_time", 500), uint64_t(now()));
    EXPECT_GE(j->updateJackPot(nullptr), 200000u);
    EXPECT_LE(j->updateJackPot(nullptr), 200400u);
}

TEST_F(ZXJackPotTest, TimeAwayCatchesUpByTheBetAndAfterAResumeAtFifteen) {
    struct Row {
        int bet;
        uint64_t perSecond;
    };
    const Row rows[] = {{50, 5}, {500, 5}, {999, 5}, {1000, 15}, {5000, 15}};
    // Created before the seeds are stored, because creation would erase them.
    ZXJackPot* j = jackpot(1000);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bet);
        // The start lies 100 seconds back and the ceiling is far off, so only the time away
        // counts: 1000 + 100 * 5 = 1500 below a bet of 1000, and 1000 + 100 * 15 = 2500 from there
        // on.
        storeSeed(row.bet, now() - 100, 1000, 100000000, 1);
        j->initVariables(kXTreme, row.bet);
        EXPECT_EQ(j->updateJackPot(nullptr), 1000 + 100 * row.perSecond);
        j->setInitialValueAfterForeGround();
        // After a resume every bet catches up at 15 a second. The value is worked out again from
        // the stored seed and not added to the one shown: a bet of 50 goes from 1500 to 2500, not
        // to 3000.
        EXPECT_EQ(j->updateJackPot(nullptr), 1000u + 1500u);
    }
}

TEST_F(ZXJackPotTest, AtTheCeilingTheBetIsSeededAnew) {
    ZXJackPot* j = jackpot(1000);
    storeSeed(1000, now(), 499995, 500000, 1);
    j->initVariables(kXTreme, 1000);
    EXPECT_EQ(j->updateJackPot(&tick), 499996u);
    // Three more steps end at 499999, one below the ceiling. The next would reach 500000, so that
    // tick must return the start of a new seed instead.
    for (int i = 0; i < 3; ++i) j->updateJackPot(&tick);
    EXPECT_EQ(j->value, 499999u);
    uint64_t shown = j->updateJackPot(&tick);
    EXPECT_GE(shown, 400000u);
    EXPECT_LE(shown, 400800u);
    // The value returned must be the new seed's own initial value, not one that has already grown.
    EXPECT_EQ(stored("jackpot_initial_value", 1000), shown);
    EXPECT_EQ(stored("jackpot_start_time", 1000), uint64_t(now()));
}

TEST_F(ZXJackPotTest, AWinErasesEveryBetAndTheCurrentBetIsSeededAgain) {
    ZXJackPot* j = jackpot(5000);
    // Now three bets have seeds: 500000 from creation, 5000 from the helper and 100 from here. The
    // reset must erase them all, though only 100 is current.
    j->initVariables(kXTreme, 100);
    j->resetAllJackpot();
    for (int bet : {100, 5000, 500000}) EXPECT_FALSE(has("jackpot_start_time", bet)) << bet;
    j->initVariables(kXTreme, 5000);
    EXPECT_TRUE(has("jackpot_start_time", 5000));
    EXPECT_FALSE(has("jackpot_start_time", 100));
}

// A stored start of 14400 or less counts as missing and is replaced by the current time; from
// 14401 on it is kept.
TEST_F(ZXJackPotTest, ManagerSeedsOnlyAMissingStart) {
    struct Row {
        uint64_t start;
        bool seeded;
    };
    const Row rows[] = {{0, true}, {14400, true}, {14401, false}};
    ZXJackPotManager* manager = ZXJackPotManager::getInstance();
    // checkAndSetJackpotData takes only the bet, so the machine has to be set here for its keys to
    // match those of the fixture.
    manager->machineCode = kXTreme;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.start);
        store("jackpot_start_time", 5000, row.start);
        manager->checkAndSetJackpotData(5000);
        EXPECT_EQ(stored("jackpot_start_time", 5000), row.seeded ? uint64_t(now()) : row.start);
    }
}

// A start time that never reads back as set (here a clock at 0) once seeded for ever; now the
// jackpot gives up after a few seeds and goes on with the last one in memory.
TEST_F(ZXJackPotTest, SeedingIsBoundedAndFallsBackToTheSeedInMemory) {
    // Set before the jackpot is created. Each seed then stores a start time of 0, which counts as
    // missing when read back.
    engine::Clock::setEpoch(0);
    ZXJackPot* j = jackpot(1000);
    uint64_t shown = j->updateJackPot(nullptr);
    EXPECT_GE(shown, 400000u);
    EXPECT_LE(shown, 400800u);
    EXPECT_GE(j->finalValue, 499000u);
    // The seed held in memory must also go on growing, not just be shown.
    EXPECT_EQ(j->updateJackPot(&tick), shown + 1);
}

}  // namespace
