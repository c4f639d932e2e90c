/*
 * Checks that NetScript::parse turns a comma-separated text into timed network states, and that
 * due hands them out as game time passes. A script remembers what it has handed out, so the times
 * passed to due must be given in rising order, as the rows do. Malformed text gives no script and
 * a message quoting the step at fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/NetScript.h"

namespace {

using host::NetScript;
using State = NetScript::State;

TEST(NetScript, StepsBeginAtTheirGameTimesEachHandedOutOnce) {
    std::string error;
    auto script = NetScript::parse("off 30s, on 45s, drop 1m, on 61.5s, 503 62s, silent 62s, "
                                   "on 62500ms",
                                   error);
    ASSERT_TRUE(script) << error;
    struct Row {
        double now;
        std::vector<State> due;
    };
    // The rows share one script. At 60.1 both "on 45s" and "drop 1m" are due, as no call fell
    // between them, and they come in script order. At 70 the steps of 61.5, 62, 62 and 62.5
    // seconds follow, so equal times are allowed and keep their order.
    const Row rows[] = {
        {29.9, {}},
        {30, {State::Off}},
        {44, {}},
        {60.1, {State::On, State::Drop}},
        {70, {State::On, State::Unavailable, State::Silent, State::On}},
        {100, {}},
    };
    for (const Row& row : rows) {
        std::vector<State> due;
        for (const NetScript::Step& step : script->due(row.now)) due.push_back(step.state);
        EXPECT_EQ(due, row.due) << "at " << row.now;
    }
}

TEST(NetScript, AnEmptyScriptHasNoSteps) {
    std::string error;
    auto script = NetScript::parse("  ", error);
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->empty());
}

TEST(NetScript, WrongStepsAreRefusedWithTheirReason) {
    struct Row {
        const char* text;
        const char* error;
    };
    // The doubled comma leaves an empty step, which is refused although a wholly blank script is
    // accepted. The last row is well formed but goes back in time, from 30 to 20 seconds.
    const Row rows[] = {
        {"off", "--net-script: \"off\" is not a state (on, off, drop, 503, silent) and a time "
                "such as 30s"},
        {"down 3s", "--net-script: \"down 3s\" is not a state (on, off, drop, 503, silent) and "
                    "a time such as 30s"},
        {"off 3 s", "--net-script: \"off 3 s\" is not a state (on, off, drop, 503, silent) and "
                    "a time such as 30s"},
        {"off -3s", "--net-script: \"off -3s\" is not a state (on, off, drop, 503, silent) and "
                    "a time such as 30s"},
        {"off 30s,, on 40s", "--net-script: \"\" is not a state (on, off, drop, 503, silent) "
                             "and a time such as 30s"},
        {"off 30s, on 20s", "--net-script: \"on 20s\" comes before the step ahead of it"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(NetScript::parse(row.text, error)) << row.text;
        EXPECT_EQ(error, row.error);
    }
}

}  // namespace
