/*
 * Feeds the same JSON figures to both readers of an amount, the JSON tree and the variant value,
 * and expects the same verdict from each. A whole number is taken, also as text or with a zero
 * fraction, while other values give no amount. A count must not be negative either.
 */
#include "server/ReplyAmount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/JsonConvert.h"
#include "engine/JsonTree.h"
#include "engine/Value.h"

namespace {

// Each figure as the tree reader and as the variant value see it.
TEST(ReplyAmount, TakesWholeNumbersInRangeAndNothingElse) {
    // The field whole is the amount expected, or nothing; count tells whether the figure also
    // passes as a count, so -5000 has the first without the second. Text must be a number
    // throughout: " 12" and "12abc" are refused.
    const struct {
        const char* json;
        std::optional<int64_t> whole;
        bool count;
    } cases[] = {
        {"5000", 5000, true},
        {"0", 0, true},
        {"-5000", -5000, false},
        {"7000.0", 7000, true},
        {"\"6000\"", 6000, true},
        {"\"-6\"", -6, false},
        {"12.5", std::nullopt, false},
        {"1e300", std::nullopt, false},
        {"-1e300", std::nullopt, false},
        {"null", std::nullopt, false},
        {"true", std::nullopt, false},
        {"\"abc\"", std::nullopt, false},
        {"\"12abc\"", std::nullopt, false},
        {"\" 12\"", std::nullopt, false},
        {"\"\"", std::nullopt, false},
        {"\"99999999999999999999\"", std::nullopt, false},
        {"[1]", std::nullopt, false},
        {"{}", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string text = std::string("{\"a\":") + c.json + "}";
        engine::JsonTree tree = engine::JsonTree::parse(text);
        ASSERT_TRUE(tree.ok());
        EXPECT_EQ(ReplyAmount::whole(tree.root()["a"]), c.whole);
        EXPECT_EQ(ReplyAmount::count(tree.root()["a"]).has_value(), c.count);
        engine::Value value = engine::JsonConvert::parseJsonText(text).asValueMap()["a"];
        EXPECT_EQ(ReplyAmount::whole(value), c.whole);
        EXPECT_EQ(ReplyAmount::count(value).has_value(), c.count);
    }
    // Past 32 bits only the tree keeps the figure.
    engine::JsonTree wide = engine::JsonTree::parse("{\"a\":5000000000}");
    EXPECT_EQ(ReplyAmount::count(wide.root()["a"]), 5000000000LL);
    // A key that is not there gives no amount rather than 0.
    EXPECT_FALSE(ReplyAmount::whole(wide.root()["missing"]));
}

}  // namespace
