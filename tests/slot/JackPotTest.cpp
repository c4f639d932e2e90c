/*
 * Checks the time-driven jackpot: how its seed is drawn and stored, how the value grows and when
 * it starts over. A seed is four stored numbers, the start time, initial value, ceiling and growth
 * factor, kept per machine under keys from JackPot::keyOf. Tests either write a seed with
 * storeSeed and compare the resulting value with growth worked out by hand, or let the manager
 * draw seeds and check their ranges. The seed must be stored before the JackPot is constructed, as
 * it is loaded then.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/YQUtils.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/UserDefault.h"
#include "slot/JackPot.h"
#include "slot/JackPotManager.h"
#include "tests/support/EngineTest.h"

namespace {

// Indices count machine codes from 2001, so 2020 gives 19 and 2023 gives 22.
const int kCrystal = 19;  // machine 2020

class JackPotTest : public testing_support::EngineTest {
  protected:
    void TearDown() override {
        YQUtils::destroyInstance();
        EngineTest::TearDown();
    }

    static uint64_t stored(const char* name, int index = kCrystal) {
        return YQUtils::getInstance()->getUnSignedLongLong(JackPot::keyOf(name, index).c_str());
    }
    static void store(const char* name, uint64_t value, int index = kCrystal) {
        YQUtils::getInstance()->setUnSignedLongLong(JackPot::keyOf(name, index).c_str(), value);
    }
    // The start is in clock seconds, so now() - 3600 describes a seed drawn an hour ago.
    static void storeSeed(int64_t start, uint64_t initial, uint64_t finalValue, uint64_t factor) {
        store("jackpot_start_time", uint64_t(start));
        store("jackpot_initial_value", initial);
        store("jackpot_final_value", finalValue);
        store("jackpot_increment_factor", factor);
    }
    static int64_t now() { return engine::Clock::time(); }

    engine::Node tick;  // any node makes updateJackPot a display tick
};

TEST_F(JackPotTest, KeysJoinTheNameAndTheMachineFolder) {
    EXPECT_EQ(JackPot::keyOf("jackpot_start_time", kCrystal), "jackpot_start_time_ZXKCrystalSlot");
    EXPECT_EQ(JackPot::keyOf("jackpot_final_value", 20), "jackpot_final_value_ZXKNeonSlot");
}

// Over many seeds: the ranges hold, and a factor of 2 needs a ceiling at least 28 days' worth
// of seconds above the start (d = c +- 12 must reach 40).
TEST_F(JackPotTest, SeedsLieInTheirRangesAndTheFactorFollowsTheSpread) {
    JackPotManager* manager = JackPotManager::getInstance();
    int doubled = 0;
    for (int i = 0; i < 3000; ++i) {
        manager->setJackPotWithMachineCode(kCrystal);
        uint64_t initial = stored("jackpot_initial_value");
        uint64_t ceiling = stored("jackpot_final_value");
        uint64_t factor = stored("jackpot_increment_factor");
        ASSERT_EQ(stored("jackpot_start_time"), uint64_t(now()));
        ASSERT_GE(initial, 14000000u);
        ASSERT_LE(initial, 17000000u);
        ASSERT_GE(ceiling, 20000000u);
        ASSERT_LE(ceiling, 22000000u);
        ASSERT_TRUE(factor == 1 || factor == 2) << factor;
        if (factor == 2) {
            ++doubled;
            // 28 * 259200 is 7257600, and the widest possible spread is 22000000 - 14000000 =
            // 8000000, so factor 2 belongs to a narrow band at the top.
            ASSERT_GE(ceiling - initial, 28u * 259200u);
        }
    }
    // Shows that the spread check inside the loop ran at least once; with no doubled factor it
    // would pass without testing anything.
    EXPECT_GT(doubled, 0);
}

TEST_F(JackPotTest, StartUpSeedsOnlyTheMachinesWithoutASeed) {
    struct Row {
        bool present;
        uint64_t start;
        bool seeded;
    };
    // A start up to and including 259200 counts as no seed, as does a missing key; 259201 is the
    // first value that is kept. A missing key reads back as 0, which is why the first row also has
    // start 0.
    const Row rows[] = {{false, 0, true},
                        {true, 0, true},
                        {true, 259200, true},
                        {true, 259201, false},
                        {true, 300000, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.start);
        for (int index : {19, 20, 21, 22}) {
            if (row.present)
                store("jackpot_start_time", row.start, index);
            else
                engine::UserDefault::getInstance()->deleteValueForKey(
                    JackPot::keyOf("jackpot_start_time", index));
        }
        YQUtils::getInstance()->checkAndSetJackPotData();
        for (int index : {19, 20, 21}) {
            EXPECT_EQ(stored("jackpot_start_time", index), row.seeded ? uint64_t(now()) : row.start)
                << index;
        }
        // Machine 2023 has no time-driven jackpot.
        EXPECT_EQ(stored("jackpot_start_time", 22), row.start);
    }
}

TEST_F(JackPotTest, LoadingCatchesUpTwentyFactorsPerSecondAway) {
    // An hour away at factor 2 is worth 3600 * 20 * 2 = 144000, well below the ceiling.
    storeSeed(now() - 3600, 15000000, 21000000, 2);
    JackPot jackpot(kCrystal);
    EXPECT_EQ(jackpot.getJackPotInitialValue(), 15000000u + 144000u);
    EXPECT_EQ(jackpot.finalValue, 21000000u);
}

TEST_F(JackPotTest, DisplayTicksAddTheFactorAndPlainReadsDoNot) {
    storeSeed(now(), 15000000, 21000000, 2);
    JackPot jackpot(kCrystal);
    EXPECT_EQ(jackpot.updateJackPot(nullptr), 15000000u);
    EXPECT_EQ(jackpot.updateJackPot(&tick), 15000002u);
    EXPECT_EQ(jackpot.updateJackPot(&tick), 15000004u);
}

TEST_F(JackPotTest, LeavingTheRangeReseedsOnThatTick) {
    struct Row {
        const char* name;
        uint64_t initial;
        bool tick;
    };
    // Only the first row needs a tick: 20999999 + 1 meets the ceiling. The others are already
    // outside the range, so even a plain read draws a new seed.
    const Row rows[] = {
        {"reaches the ceiling", 20999999, true},
        {"stands at the ceiling", 21000000, false},
        {"an empty seed", 0, false},
        {"at the floor", 13999999, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting ten seconds back keeps the old start time distinguishable from the new one.
        storeSeed(now() - 10, row.initial, 21000000, row.initial ? 1 : 0);
        JackPot jackpot(kCrystal);
        // Ten seconds at factor 1 are worth 10 * 20 = 200 of catch-up growth on loading, so the
        // exact value under test is set by hand.
        jackpot.value = row.initial;
        uint64_t shown = jackpot.updateJackPot(row.tick ? &tick : nullptr);
        EXPECT_GE(shown, 14000000u);
        EXPECT_LE(shown, 17000000u);
        EXPECT_EQ(shown, stored("jackpot_initial_value"));
        EXPECT_EQ(stored("jackpot_start_time"), uint64_t(now()));
        EXPECT_EQ(jackpot.startTime, uint64_t(now()));
    }
}

TEST_F(JackPotTest, AResumeRecountsFromTheStoredSeed) {
    storeSeed(now(), 15000000, 21000000, 1);
    JackPot jackpot(kCrystal);
    for (int i = 0; i < 7; ++i) jackpot.updateJackPot(&tick);
    // Time passes without display ticks. The recount then gives 15000000 + 100 * 20 = 15002000,
    // and the 7 added by the ticks is not carried over.
    engine::Clock::passTimeWithoutFrames(100);
    jackpot.setInitialValueAfterForeGround();
    EXPECT_EQ(jackpot.getJackPotInitialValue(), 15000000u + 100u * 20u);
}

// A clock set back before the seed would wrap the elapsed time into a huge growth.
TEST_F(JackPotTest, AClockBeforeTheSeedGrowsNothing) {
    storeSeed(now() + 500, 15000000, 21000000, 2);
    JackPot jackpot(kCrystal);
    EXPECT_EQ(jackpot.getJackPotInitialValue(), 15000000u);
    // Resuming works out the elapsed time again, so it is checked as well as loading.
    jackpot.setInitialValueAfterForeGround();
    EXPECT_EQ(jackpot.getJackPotInitialValue(), 15000000u);
}

}  // namespace
