#include <gtest/gtest.h>

#include "engine/JsonConvert.h"
#include "engine/Value.h"
#include "tests/engine/ValuePrinter.h"

#include <jansson.h>

#include <cstdlib>
#include <limits>
#include <random>
#include <string>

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

namespace {

// The text jansson itself writes for the value's tree.
std::string janssonText(const Value& value) {
    json_t* json = JsonConvert::valueToJson(value);
    if (!json) return "";
    char* text = json_dumps(json, JSON_COMPACT | JSON_ENSURE_ASCII);
    json_decref(json);
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

// A tree of the kinds written without jansson, and now and then one that needs it.
Value randomValue(std::mt19937& random, int depth) {
    const char kChars[] = "az AZ09\"\\/{}[]:,~\x7f\x01\n\xc3\xa9";
    auto text = [&] {
        std::string made;
        const int length = int(random() % 6);
        // Mostly printable ASCII; the last five characters need jansson's escapes or checks.
        const size_t choices = random() % 8 == 0 ? sizeof kChars - 1 : sizeof kChars - 6;
        for (int i = 0; i < length; ++i) made += kChars[random() % choices];
        return made;
    };
    switch (random() % (depth > 2 ? 4 : 7)) {
        case 0:
            return Value(static_cast<int>(random()));
        case 1:
            return Value(random() % 2 == 0);
        case 2:
            return Value(text());
        case 3:
            return random() % 16 == 0 ? Value(0.5) : Value(int(random() % 100));
        case 4: {
            ValueVector items;
            for (int n = int(random() % 4); n > 0; --n)
                items.push_back(randomValue(random, depth + 1));
            return Value(std::move(items));
        }
        default: {
            ValueMap entries;
            for (int n = int(random() % 5); n > 0; --n)
                entries[text()] = randomValue(random, depth + 1);
            return Value(std::move(entries));
        }
    }
}

}  // namespace

TEST(JsonConvert, WritesTheSameTextAsJansson) {
    const Value cases[] = {
        Value(ValueMap{{"a\"b\\c", Value("say \"hi\" \\ / ~")}, {"", Value("")}}),
        Value(ValueMap{{"min", Value(std::numeric_limits<int>::min())},
                       {"max", Value(std::numeric_limits<int>::max())},
                       {"zero", Value(0)},
                       {"nested", Value(ValueVector{Value(ValueMap{}), Value(ValueVector{})})}}),
        Value(ValueVector{Value("tab\there"), Value(1)}),
        Value(ValueVector{Value(-12), Value("\x7f")}),
        Value(ValueMap{{"x", Value(ValueVector{Value(1), Value(1.5f), Value(2)})}}),
    };
    for (const Value& value : cases) EXPECT_EQ(JsonConvert::toJsonText(value), janssonText(value));
    std::mt19937 random(11);
    for (int n = 0; n < 2000; ++n) {
        ValueMap top;
        for (int k = int(random() % 6); k > 0; --k)
            top["k" + std::to_string(k)] = randomValue(random, 0);
        const Value value(top);
        ASSERT_EQ(JsonConvert::toJsonText(value), janssonText(value)) << n;
        ASSERT_EQ(JsonConvert::toJsonText(top), janssonText(value)) << n;
    }
}
