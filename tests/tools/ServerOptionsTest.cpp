/*
 * Checks how a list of command-line words becomes a set of server options, or a refusal with a
 * message. Accepted lines are compared field by field with the expected values, first the
 * defaults, then a line that sets many options, then a table of number formats. Refused lines must
 * give an empty optional and leave a message in the caller's string, so success is read from the
 * return value and the reason from that string.
 */
#include "tools/gameserver/ServerOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using gameserver::ServerOptions;

namespace {

std::optional<ServerOptions> parse(const std::vector<std::string>& args, std::string& error) {
    return ServerOptions::parse(args, error);
}

TEST(ServerOptions, AnEmptyLineKeepsTheDefaults) {
    std::string error;
    const std::optional<ServerOptions> options = parse({}, error);
    // ASSERT rather than EXPECT, because the lines below dereference the optional and must not run
    // when it is empty.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->port, 0);
    EXPECT_EQ(options->lifetime, 300);
    EXPECT_EQ(options->seed, std::nullopt);
    // Unset is distinct from empty: without --client-token the field holds nothing, while an
    // explicit "" is kept as an empty string.
    EXPECT_EQ(options->clientToken, std::nullopt);
    EXPECT_EQ(options->payoutLevel, 0);
}

TEST(ServerOptions, ValidValuesKeepTheirMeaning) {
    std::string error;
    // --port appears twice, as 65535, the highest port accepted, and then as 8080. Both must
    // parse, and the later one wins.
    const std::optional<ServerOptions> options = parse({"--port",         "65535",
                                                        "--port-file",    "p",
                                                        "--key-file",     "k",
                                                        "--state",        "s.json",
                                                        "--client-token", "",
                                                        "--lifetime",     "0.25",
                                                        "--seed",         "18446744073709551615",
                                                        "--script",       "c.json",
                                                        "--payout-level", "4",
                                                        "--port",         "8080"},
                                                       error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->port, 8080);  // the last one given
    EXPECT_EQ(options->portFile, "p");
    EXPECT_EQ(options->keyFile, "k");
    EXPECT_EQ(options->stateFile, "s.json");
    EXPECT_EQ(options->clientToken, "");
    EXPECT_EQ(options->lifetime, 0.25);
    // 2^64 - 1, the largest value a uint64_t holds, so the seed must not pass through a signed or
    // floating type on its way here.
    EXPECT_EQ(options->seed, 18446744073709551615ull);
    EXPECT_EQ(options->script, "c.json");
    EXPECT_EQ(options->payoutLevel, 4);
}

TEST(ServerOptions, NumbersAreReadWhole) {
    // A row lists the options given and the full expected result, so fields it does not set carry
    // the defaults, such as 300 for the lifetime.
    struct Case {
        std::vector<std::string> args;
        int port;
        double lifetime;
        uint64_t seed;
        int payoutLevel;
    } cases[] = {
        {{"--port", "0"}, 0, 300, 0, 0},
        {{"--port", "007"}, 7, 300, 0, 0},
        {{"--lifetime", "3600", "--seed", "0"}, 0, 3600, 0, 0},
        {{"--lifetime", "1e3", "--seed", "1"}, 0, 1000, 1, 0},
        {{"--payout-level", "0"}, 0, 300, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<ServerOptions> options = parse(c.args, error);
        ASSERT_TRUE(options) << c.args[1] << ": " << error;
        EXPECT_EQ(options->port, c.port) << c.args[1];
        EXPECT_EQ(options->lifetime, c.lifetime) << c.args[1];
        // A row without --seed leaves the optional empty, which value_or turns into the table's 0.
        EXPECT_EQ(options->seed.value_or(0), c.seed) << c.args[1];
        EXPECT_EQ(options->payoutLevel, c.payoutLevel) << c.args[1];
    }
}

// Each refusal names the option, so that a caller's typo does not pass for a default.
TEST(ServerOptions, BadValuesAndUnknownOptionsAreRefused) {
    // Rows need at least two words, since the messages below print args[1]. Several sit just past
    // a limit: 65536 for the port, 2^64 for the seed, 5 for the payout level. 1e300 is finite yet
    // refused, so the lifetime has an upper bound too. The last row ends in an option without a
    // value, and the error must name --seed, not the valid --port before it.
    struct Case {
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {{"--port", "abc"}, "--port"},
        {{"--port", ""}, "--port"},
        {{"--port", "80x"}, "--port"},
        {{"--port", " 80"}, "--port"},
        {{"--port", "-1"}, "--port"},
        {{"--port", "+80"}, "--port"},
        {{"--port", "65536"}, "--port"},
        {{"--port", "99999999999999999999999"}, "--port"},
        {{"--lifetime", "0"}, "--lifetime"},
        {{"--lifetime", "-5"}, "--lifetime"},
        {{"--lifetime", "ten"}, "--lifetime"},
        {{"--lifetime", "10s"}, "--lifetime"},
        {{"--lifetime", "nan"}, "--lifetime"},
        {{"--lifetime", "inf"}, "--lifetime"},
        {{"--lifetime", "1e300"}, "--lifetime"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12x"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--payout-level", "5"}, "--payout-level"},
        {{"--payout-level", "-1"}, "--payout-level"},
        {{"--payout-level", "high"}, "--payout-level"},
        {{"--verbose", "1"}, "--verbose"},
        {{"port", "80"}, "port"},
        {{"--port", "80", "--seed"}, "--seed"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so that a message left by an earlier row cannot satisfy the
        // search below.
        std::string error;
        EXPECT_EQ(parse(c.args, error), std::nullopt) << c.args[1];
        EXPECT_NE(error.find(c.named), std::string::npos) << c.args[1] << ": " << error;
    }
}

}  // namespace
