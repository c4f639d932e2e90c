#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "machines/classic_plain/PlainMachineModel.h"
#include "slot/SpinDecisions.h"
#include "tools/rtp/ReturnCalculator.h"

namespace {

using rtp::ReturnCalculator;

SpinDecisions::Settings winControl(int64_t limit, int bet, int64_t falseWin = 0) {
    SpinDecisions::Settings settings;
    settings.winControlMultiple = limit;
    settings.bet = bet;
    settings.falseWinOdds = falseWin;
    return settings;
}

TEST(ReturnDecisions, TheOddsOfANearMissCountTheDrawsThatMeetThem) {
    const long double words = 2147483648.0L;
    EXPECT_EQ(ReturnCalculator::oddsChance(0), 0);
    EXPECT_EQ(ReturnCalculator::oddsChance(1), 1);
    // 2^31 - 1 = 15 x 143165576 + 7: r = 0, 15, ... 15 x 143165576.
    EXPECT_EQ(ReturnCalculator::oddsChance(15), 143165577 / words);
    EXPECT_EQ(ReturnCalculator::oddsChance(-15), ReturnCalculator::oddsChance(15));
    EXPECT_EQ(ReturnCalculator::oddsChance(int64_t(1) << 40), 1 / words);
}

// Win control only takes away: every machine that pays at or over the limit returns less,
// and the figure is the plain one where it cannot apply.
TEST(ReturnDecisions, WinControlLowersTheReturnWhereTheMachinePaysOverTheLimit) {
    for (const PlainMachineModel& machine : PlainMachineModel::catalogue()) {
        for (int level = 0; level < 5; ++level) {
            SCOPED_TRACE(testing::Message() << machine.code << " level " << level);
            const ReturnCalculator::Exact plain = ReturnCalculator::exact(machine, level);
            const int64_t top = plain.largestPay;
            const ReturnCalculator::Exact capped =
                ReturnCalculator::exact(machine, level, winControl(top, 100000));
            if (machine.decides) {
                EXPECT_LT(capped.rtp, plain.rtp);
                EXPECT_GT(capped.overChance, 0);
            } else {
                EXPECT_EQ(capped.rtp, plain.rtp);  // 2003 draws without it
            }
            struct Off {
                int64_t limit;
                int bet;
                int redraws;
            } const offs[] = {
                {top + 1, 100000, 100},  // nothing reaches the limit
                {top, 99999, 100},       // below the high bets
                {top, 100000, 0},        // no redraw allowed: the first draw stands
            };
            for (const Off& off : offs) {
                SpinDecisions::Settings settings = winControl(off.limit, off.bet);
                settings.maxRedraws = off.redraws;
                const ReturnCalculator::Exact same =
                    ReturnCalculator::exact(machine, level, settings);
                EXPECT_EQ(same.rtp, plain.rtp) << off.limit << " " << off.bet;
                EXPECT_EQ(same.hitRate, plain.hitRate) << off.limit << " " << off.bet;
            }
        }
    }
}

// The near miss rewrites a losing draw into another losing line; the exact figure, which
// enumerates the near misses' own law, shows it leaves the return as it is.
TEST(ReturnDecisions, NearMissesLeaveTheReturnAsItIs) {
    for (const PlainMachineModel& machine : PlainMachineModel::catalogue()) {
        SCOPED_TRACE(machine.code);
        const ReturnCalculator::Exact plain = ReturnCalculator::exact(machine, 2);
        SpinDecisions::Settings settings;
        settings.falseWinOdds = 1;
        const ReturnCalculator::Exact missed = ReturnCalculator::exact(machine, 2, settings);
        EXPECT_NEAR(missed.rtp, plain.rtp, 1e-15);
        EXPECT_NEAR(missed.hitRate, plain.hitRate, 1e-15);
    }
}

// A million seeded spins through the decisions land in the 99 % interval of the exact
// figure. The limit of 10 times the bet redraws one draw in a few dozen on most machines,
// far more than the default 100 would, so a fault in the redraw law shows. Fixed seeds: the
// run is the same every time.
class DecisionsSimulationMatchesExact : public testing::TestWithParam<int> {};

TEST_P(DecisionsSimulationMatchesExact, UnderWinControlAndNearMisses) {
    const PlainMachineModel* machine = PlainMachineModel::find(GetParam());
    ASSERT_NE(machine, nullptr);
    const int levels[2] = {0, 3};
    ReturnCalculator::Exact exact[2];
    ReturnCalculator::Simulated played[2];
    const SpinDecisions::Settings settings = winControl(10, 100000, 15);
    std::vector<std::thread> runs;
    for (int k = 0; k < 2; ++k) {
        runs.emplace_back([&, k] {
            exact[k] = ReturnCalculator::exact(*machine, levels[k], settings);
            played[k] = ReturnCalculator::simulate(*machine, levels[k], 1000000,
                                                   uint32_t(machine->code * 7 + k), settings);
        });
    }
    for (std::thread& run : runs) run.join();
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(testing::Message() << "level " << levels[k]);
        EXPECT_NEAR(played[k].rtp, exact[k].rtp, played[k].halfWidth99);
        EXPECT_NEAR(played[k].hitRate, exact[k].hitRate, 0.002);
        if (machine->decides) {
            EXPECT_LT(exact[k].rtp, ReturnCalculator::exact(*machine, levels[k]).rtp);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlainMachines, DecisionsSimulationMatchesExact,
                         testing::Values(2001, 2003, 2007, 2008, 2011, 2020, 2021, 2024, 2025));

// Without decisions the played spins are the ones they always were: the same seed plays
// the same return through the decisions as without them.
TEST(ReturnDecisions, DecisionsOffPlayTheSameSpins) {
    const PlainMachineModel* diamond = PlainMachineModel::find(2007);
    ASSERT_NE(diamond, nullptr);
    const ReturnCalculator::Simulated plain = ReturnCalculator::simulate(*diamond, 1, 20000, 3);
    // Below the high bets win control takes no draw and no forecast.
    const ReturnCalculator::Simulated low =
        ReturnCalculator::simulate(*diamond, 1, 20000, 3, winControl(10, 99999));
    EXPECT_EQ(low.rtp, plain.rtp);
    EXPECT_EQ(low.largestPay, plain.largestPay);
    const ReturnCalculator::Simulated high =
        ReturnCalculator::simulate(*diamond, 1, 20000, 3, winControl(10, 100000));
    EXPECT_LT(high.rtp, plain.rtp);
    EXPECT_LT(high.largestPay, 10);
}

}  // namespace
