/*
 * Checks that the fallback of 300 applies only to a wholly empty map: a map with the switch key
 * alone leaves time_diff at 0. A count given as text, such as "2", is read as a number.
 */
#include "server/InstantDealParams.h"

#include <gtest/gtest.h>

namespace {

TEST(InstantDealParamsTest, AnEmptyMapGivesFiveMinutesAndNoDealOnASwitch) {
    struct Case {
        const char* name;
        engine::ValueMap map;
        int32_t timeDiff;
        int32_t dealsOnSwitch;
    };
    const Case cases[] = {
        {"empty", {}, 300, 0},
        {"both",
         {{"time_diff", engine::Value(120)},
          {"show_no_of_deals_on_machine_switch", engine::Value("2")}},
         120,
         2},
        {"one key", {{"show_no_of_deals_on_machine_switch", engine::Value(1)}}, 0, 1},
    };
    for (const Case& c : cases) {
        InstantDealParams params(c.map);
        EXPECT_EQ(params.time_diff, c.timeDiff) << c.name;
        EXPECT_EQ(params.show_no_of_deals_on_machine_switch, c.dealsOnSwitch) << c.name;
    }
}

}  // namespace
