#include <gtest/gtest.h>

#include "engine/JsonConvert.h"
#include "engine/Value.h"
#include "tests/engine/ValuePrinter.h"

#include <jansson.h>

#include <limits>

using namespace engine;

TEST(JsonConvert, WritesCompactAsciiObject) {
    Value message(ValueMap{
        {"b", Value(1)},
        {"a", Value("caf\xc3\xa9 \xf0\x9f\x98\x80")},
        {"list", Value(ValueVector{Value(true), Value(false), Value(2.5), Value(3.0)})},
        {"empty", Value(ValueMap{})},
    });
    EXPECT_EQ(
        JsonConvert::toJsonText(message),
        "{\"a\":\"caf\\u00E9 \\uD83D\\uDE00\",\"b\":1,\"empty\":{},\"list\":[true,false,2.5,3.0]}");
}

TEST(JsonConvert, LeavesOutEntriesWithNoJsonForm) {
    Value message(ValueMap{
        {"keep", Value(1)},
        {"float", Value(1.5f)},
        {"null", Value()},
        {"byte", Value(static_cast<unsigned char>(1))},
        {"unsigned", Value(1u)},
        {"intKeys", Value(ValueMapIntKey{{1, Value(1)}})},
        {"notUtf8", Value("\xff")},
        {"nan", Value(std::numeric_limits<double>::quiet_NaN())},
        {"\xff", Value(2)},
        {"list", Value(ValueVector{Value(), Value(2), Value(0.5f)})},
    });
    EXPECT_EQ(JsonConvert::toJsonText(message), "{\"keep\":1,\"list\":[2]}");
}

TEST(JsonConvert, GivesNoTextForValueOutsideObjectOrArray) {
    const Value values[] = {Value(), Value(5), Value("x"), Value(1.5f), Value(ValueMapIntKey{})};
    for (const Value& value : values) {
        EXPECT_EQ(JsonConvert::toJsonText(value), "") << static_cast<int>(value.getType());
    }
    EXPECT_EQ(JsonConvert::valueToJson(Value(1.5f)), nullptr);
    json_t* integer = JsonConvert::valueToJson(Value(-7));
    ASSERT_TRUE(json_is_integer(integer));
    EXPECT_EQ(json_integer_value(integer), -7);
    json_decref(integer);
}

TEST(JsonConvert, ReadsNestedDocument) {
    Value value = JsonConvert::parseJsonText(
        "{\"a\": 1, \"r\": 1.0, \"s\": \"\\u00e9\", \"n\": null,"
        " \"list\": [true, false, {\"deep\": []}]}");
    Value expected(ValueMap{
        {"a", Value(1)},
        {"r", Value(1.0)},
        {"s", Value("\xc3\xa9")},
        {"n", Value()},
        {"list", Value(ValueVector{Value(true), Value(false),
                                   Value(ValueMap{{"deep", Value(ValueVector{})}})})},
    });
    EXPECT_EQ(value, expected);
    // Written back, only the null member is lost.
    expected.asValueMap().erase("n");
    EXPECT_EQ(JsonConvert::parseJsonText(JsonConvert::toJsonText(value)), expected);
}

TEST(JsonConvert, IntegerKeepsItsLow32Bits) {
    const std::pair<const char*, int> rows[] = {
        {"[2147483647]", 2147483647},  {"[4294967297]", 1},           {"[2147483648]", -2147483648},
        {"[-2147483649]", 2147483647}, {"[9223372036854775807]", -1},
    };
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(JsonConvert::parseJsonText(text), Value(ValueVector{Value(expected)})) << text;
    }
}

TEST(JsonConvert, TextThatDoesNotParseGivesNull) {
    const char* texts[] = {"42", "\"text\"", "null", "true", "garbage", "", "{\"a\":", "[1,]"};
    for (const char* text : texts) {
        EXPECT_TRUE(JsonConvert::parseJsonText(text).isNull()) << text;
    }
    EXPECT_TRUE(JsonConvert::jsonToValue(nullptr).isNull());
}

TEST(JsonConvert, ReportsWhereParsingFailed) {
    int line = -1;
    std::string message;
    EXPECT_TRUE(JsonConvert::parseJsonText("{\n\"a\" 1}", line, message).isNull());
    EXPECT_EQ(line, 2);
    EXPECT_FALSE(message.empty());

    EXPECT_EQ(JsonConvert::parseJsonText("[1]", line, message), Value(ValueVector{Value(1)}));
    EXPECT_EQ(line, 0);
    EXPECT_EQ(message, "");
}
