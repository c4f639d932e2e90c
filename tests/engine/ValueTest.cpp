/*
 * Checks how a Value converts, compares, copies and prints. Most tests are tables: a row holds an
 * input with the readings expected of it, and a loop builds or takes the Value and compares the
 * results exactly, with no tolerance for floating point. The tables fix two families of integer
 * reading that differ on large text: asInt and asUnsignedInt cut to the low 32 bits, while
 * asCheckedInt and asCheckedInt64 stop at the end of the range. Later tests cover containers,
 * where the non-const readers can change the type of the value they are called on. Tests share no
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "engine/Value.h"
#include "tests/engine/ValuePrinter.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace engine;

namespace {

// One value with the result expected from each scalar reader. Results are spelled out instead of
// being computed with casts, so the table does not lean on the conversions it checks.
struct ConversionRow {
    const char* name;
    Value value;
    int asInt;
    unsigned asUnsigned;
    unsigned char asByte;
    double asDouble;
    float asFloat;
    bool asBool;
    // Compared by content, because asString gives a std::string and the comparison is then string
    // against C string.
    const char* asString;
};

}  // namespace

// Narrow readings wrap for integers and saturate for floating point. Value(-7) reads as byte 249,
// which is 256 - 7, and 4000000000u reads as int 4000000000 - 4294967296 = -294967296. The double
// -3.75 gives unsigned 0, yet its byte is 253, the low byte of int -3, so the byte reading does
// not go through the unsigned one. Containers read as zero, false and empty text even when they
// hold elements.
TEST(Value, ReadsEveryTypeAsEveryScalar) {
    const ConversionRow rows[] = {
        {"null", Value(), 0, 0u, 0, 0.0, 0.0f, false, ""},
        {"byte", Value(static_cast<unsigned char>(200)), 200, 200u, 200, 200.0, 200.0f, true,
         "200"},
        {"integer", Value(-7), -7, 4294967289u, 249, -7.0, -7.0f, true, "-7"},
        {"zero integer", Value(0), 0, 0u, 0, 0.0, 0.0f, false, "0"},
        {"unsigned", Value(4000000000u), -294967296, 4000000000u, 0, 4e9, 4e9f, true, "4000000000"},
        {"float", Value(2.5f), 2, 2u, 2, 2.5, 2.5f, true, "2.5"},
        {"double", Value(-3.75), -3, 0u, 253, -3.75, -3.75f, true, "-3.75"},
        {"double beyond int", Value(1e12), 2147483647, 4294967295u, 255, 1e12, 1e12f, true,
         "1000000000000"},
        {"zero double", Value(0.0), 0, 0u, 0, 0.0, 0.0f, false, "0"},
        {"true", Value(true), 1, 1u, 1, 1.0, 1.0f, true, "true"},
        {"false", Value(false), 0, 0u, 0, 0.0, 0.0f, false, "false"},
        {"text", Value(" 42abc"), 42, 42u, 42, 42.0, 42.0f, true, " 42abc"},
        {"floating text", Value("2.5e1x"), 2, 2u, 2, 25.0, 25.0f, true, "2.5e1x"},
        {"empty text", Value(""), 0, 0u, 0, 0.0, 0.0f, false, ""},
        {"vector", Value(ValueVector{Value(1)}), 0, 0u, 0, 0.0, 0.0f, false, ""},
        {"map", Value(ValueMap{{"a", Value(1)}}), 0, 0u, 0, 0.0, 0.0f, false, ""},
        {"int-key map", Value(ValueMapIntKey{{1, Value(1)}}), 0, 0u, 0, 0.0, 0.0f, false, ""},
    };
    for (const ConversionRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value.asInt(), row.asInt);
        EXPECT_EQ(row.value.asUnsignedInt(), row.asUnsigned);
        EXPECT_EQ(row.value.asByte(), row.asByte);
        EXPECT_EQ(row.value.asDouble(), row.asDouble);
        EXPECT_EQ(row.value.asFloat(), row.asFloat);
        EXPECT_EQ(row.value.asBool(), row.asBool);
        EXPECT_EQ(row.value.asString(), row.asString);
    }
}

// The integer reading skips leading white space, takes a sign and digits, and stops at the first
// other character; without digits it gives 0. The double reading follows strtod's wider grammar,
// so "0x1A" is 0 as an integer, stopping at the x, but 26.0 as a double. For the cut, 99999999999
// - 23 * 4294967296 leaves 1215752191. Saturated text ends as the low half of the 64-bit limit:
// all ones for the maximum, hence -1, and all zeros for the minimum, hence 0.
TEST(Value, TextReadsAsLeadingInteger) {
    struct Row {
        const char* text;
        int asInt;
        unsigned asUnsigned;
        double asDouble;
    };
    const Row rows[] = {
        {" 42abc", 42, 42u, 42.0},
        {"-7", -7, 4294967289u, -7.0},
        {"+5", 5, 5u, 5.0},
        {"\t\n 12", 12, 12u, 12.0},
        {"", 0, 0u, 0.0},
        {"abc", 0, 0u, 0.0},
        {"-", 0, 0u, 0.0},
        {"0x1A", 0, 0u, 26.0},
        // Read in 64 bits, then cut to the low 32.
        {"99999999999", 1215752191, 1215752191u, 99999999999.0},
        {"4294967297", 1, 1u, 4294967297.0},
        // Beyond 64 bits the reading saturates before the cut.
        {"99999999999999999999", -1, 4294967295u, 1e20},
        {"-99999999999999999999", 0, 0u, -1e20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Value value(row.text);
        EXPECT_EQ(value.asInt(), row.asInt);
        EXPECT_EQ(value.asUnsignedInt(), row.asUnsigned);
        EXPECT_EQ(value.asDouble(), row.asDouble);
    }
}

// The comparison is with the exact text, not with a parsed number. "00", " 0" and "0.0" therefore
// read as true although their numeric value is zero, and the case of the letters counts, so
// "FALSE" is true as well.
TEST(Value, TextIsFalseOnlyWhenEmptyZeroOrFalse) {
    const std::pair<const char*, bool> rows[] = {
        {"", false},  {"0", false}, {"false", false}, {"1", true},  {"true", true},
        {"00", true}, {" 0", true}, {"FALSE", true},  {"no", true}, {"0.0", true},
    };
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(Value(text).asBool(), expected) << '"' << text << '"';
    }
}

// The fraction is dropped toward zero first, and what lies outside the target range then goes to
// its nearest end: -2.9 gives int -2 but unsigned 0. NaN has no nearest end and reads as 0. A
// plain C++ cast would be undefined for the out-of-range rows, so the conversion has to test the
// range itself.
TEST(Value, FloatingReadsAsIntegerTruncatedAndSaturated) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double value;
        int asInt;
        unsigned asUnsigned;
    };
    const Row rows[] = {
        {2.9, 2, 2u},
        {-2.9, -2, 0u},
        {2147483647.9, 2147483647, 2147483647u},
        {-2147483648.9, -2147483648, 0u},
        {4294967295.5, 2147483647, 4294967295u},
        {1e300, 2147483647, 4294967295u},
        {-inf, -2147483648, 0u},
        {nan, 0, 0u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(Value(row.value).asInt(), row.asInt);
        EXPECT_EQ(Value(row.value).asUnsignedInt(), row.asUnsigned);
        // Rounding to float can move a number across a limit: 2147483647.9 becomes 2147483648.0f.
        // The expected figure is therefore taken from the same float widened back to double, not
        // from the row.
        EXPECT_EQ(Value(static_cast<float>(row.value)).asInt(),
                  Value(static_cast<double>(static_cast<float>(row.value))).asInt());
    }
}

// Here text does not wrap. "4294967297" gives INT_MAX from asCheckedInt, where asInt gives 1, and
// asCheckedInt64 still returns the exact number. Code that must not mistake a huge figure for a
// small one depends on this difference.
TEST(Value, CheckedReadingsHoldOutsideFiguresAtTheEndsOfTheRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        Value value;
        int64_t wide;
        int narrow;
    } cases[] = {
        {"integer", Value(-7), -7, -7},
        {"unsigned past int", Value(4294967295u), 4294967295LL, INT_MAX},
        {"double past 32 bits", Value(5e9), 5000000000LL, INT_MAX},
        {"double 1e300", Value(1e300), INT64_MAX, INT_MAX},
        {"double -1e300", Value(-1e300), INT64_MIN, INT_MIN},
        {"infinity", Value(inf), INT64_MAX, INT_MAX},
        {"not a number", Value(std::nan("")), 0, 0},
        {"float 1e30", Value(1e30f), INT64_MAX, INT_MAX},
        {"text past 32 bits", Value("4294967297"), 4294967297LL, INT_MAX},
        {"text past 64 bits", Value("99999999999999999999"), INT64_MAX, INT_MAX},
        {"negative text", Value("-99999999999"), -99999999999LL, INT_MIN},
        {"text", Value("12abc"), 12, 12},
        {"boolean", Value(true), 1, 1},
        {"null", Value(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asCheckedInt64(), c.wide) << c.name;
        EXPECT_EQ(c.value.asCheckedInt(), c.narrow) << c.name;
    }
}

// Two things are required of the text: it is the shortest that parses back to the same number, and
// it has no exponent. With an exponent, 1e21 would come back from the integer reading as 1, since
// that reading stops at the first non-digit.
TEST(Value, FloatingTextIsShortestThatReadsBack) {
    const std::pair<double, const char*> doubles[] = {
        {0.1, "0.1"},
        {3.0, "3"},
        {-0.5, "-0.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789.125, "123456789.125"},
        // Fixed notation keeps the integer part readable by the text-to-integer rule.
        {1e21, "1000000000000000000000"},
        {1e-7, "0.0000001"},
    };
    for (const auto& [number, text] : doubles) {
        EXPECT_EQ(Value(number).asString(), text);
        EXPECT_EQ(std::strtod(text, nullptr), number) << text;
    }
    // Floats are shortened at float precision. Widened to double first, 0.1f would print as
    // 0.10000000149011612 and 1.0f / 3 as 0.3333333432674408.
    EXPECT_EQ(Value(0.1f).asString(), "0.1");
    EXPECT_EQ(Value(1.0f / 3).asString(), "0.33333334");
    EXPECT_EQ(Value(16777216.0f).asString(), "16777216");
    // The extremes are checked by round trip and by length, as their fixed notation runs to
    // hundreds of characters. The largest double, about 1.8e308, has 309 digits before the point.
    const double smallest = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(std::strtod(Value(smallest).asString().c_str(), nullptr), smallest);
    EXPECT_EQ(Value(std::numeric_limits<double>::max()).asString().size(), 309u);
}

// Indexing with [] inserts a null under a missing key, whereas count and find leave the map alone;
// that is why the size is 1 after "music" was indexed and "sound" merely looked up.
TEST(Value, MapLookupAddsMissingKeyAsNullAndIteratesByKeyBytes) {
    Value custom{ValueMap{}};
    ValueMap& map = custom.asValueMap();
    EXPECT_FALSE(map["music"].asBool());
    EXPECT_TRUE(map.at("music").isNull());
    EXPECT_EQ(map.count("sound"), 0u);
    EXPECT_EQ(map.find("sound"), map.end());
    EXPECT_EQ(map.size(), 1u);

    // Keys sort by unsigned byte value, not by alphabet or locale: B is 0x42, a is 0x61, b is
    // 0x62, and the two-byte UTF-8 letter starts with 0xC3, so it comes last.
    ValueMap keys{{"b", Value(1)}, {"\xc3\xa9", Value(2)}, {"B", Value(3)}, {"a", Value(4)}};
    std::string order;
    for (const auto& entry : keys) order += entry.first + ",";
    EXPECT_EQ(order, "B,a,b,\xc3\xa9,");
}

// On a const value a container reader of the wrong type hands back an empty container and leaves
// the value as it was.
TEST(Value, ContainerReaderOfAnotherTypeGivesEmptyContainer) {
    const Value text("abc");
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_TRUE(text.asValueMap().empty());
    EXPECT_TRUE(text.asIntKeyMap().empty());
    EXPECT_EQ(text.asString(), "abc");

    // On a non-const value the same readers convert it in place and drop the old content: 5
    // becomes a map, then an int-key map, then a vector holding just the new element. Calling one
    // merely to look at a value of another type would lose that value.
    Value filled(5);
    filled.asValueMap()["lastPlayMachineId"] = 3;
    EXPECT_TRUE(filled.isMap());
    EXPECT_EQ(filled.asValueMap().at("lastPlayMachineId"), Value(3));
    filled.asIntKeyMap()[7] = "x";
    EXPECT_TRUE(filled.isIntKeyMap());
    filled.asValueVector().push_back(Value(true));
    EXPECT_EQ(filled, Value(ValueVector{Value(true)}));
}

// Changing a nested list through the copy must not reach the original, so containers may not be
// shared between copies. A move leaves its source null, which makes reading it afterwards well
// defined here.
TEST(Value, CopiesDeeplyAndMovesOut) {
    Value original(ValueMap{{"list", Value(ValueVector{Value("a")})}});
    Value copy = original;
    copy.asValueMap()["list"].asValueVector().push_back(Value(2));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 1u);

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(moved.asValueMap().at("list").asValueVector().size(), 2u);

    // Taking one of its own elements must not read what the assignment frees.
    Value nested(ValueVector{Value(ValueVector{Value("inner")})});
    nested = nested.asValueVector()[0];
    EXPECT_EQ(nested, Value(ValueVector{Value("inner")}));
    // The value shrinks by one level each time, from [["inner"]] to ["inner"] to "inner". In both
    // assignments the source lives inside the vector that the assignment replaces, so it has to be
    // taken out before that vector is destroyed.
    nested = std::move(nested.asValueVector()[0]);
    EXPECT_EQ(nested, Value("inner"));
}

// Type is compared before content, with no numeric promotion: int 1 differs from 1.0, 1u and "1".
// Even two empty maps differ when their key types do.
TEST(Value, EqualOnlyForSameTypeAndContent) {
    EXPECT_EQ(Value(), Value::Null);
    EXPECT_EQ(Value("1"), Value(std::string("1")));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(1u));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(ValueMap{{"a", Value(1)}}), Value(ValueMap{{"a", Value(2)}}));
    EXPECT_NE(Value(ValueMapIntKey{}), Value(ValueMap{}));
}

// Unlike asString, which gives empty text for containers, the description walks into them. Output
// follows key order, so "a" precedes "b" and -1 precedes 2 whatever order they were written in;
// text is quoted to tell "1" from 1.
TEST(Value, DescribesNestedContent) {
    Value value(ValueMap{{"b", Value(ValueVector{Value(1), Value("x"), Value()})},
                         {"a", Value(ValueMapIntKey{{2, Value(0.5)}, {-1, Value(true)}})}});
    EXPECT_EQ(value.getDescription(), "{\"a\": {-1: true, 2: 0.5}, \"b\": [1, \"x\", null]}");
}

// A caller can chain a scalar reading onto the lookup without testing for the key first; a missing
// key then reads as 0 or empty text, just as a null does.
TEST(ValueAt, AnAbsentKeyReadsAsTheNullValue) {
    engine::ValueMap map{{"coins", engine::Value(7)}};
    EXPECT_EQ(engine::valueAt(map, "coins").asInt(), 7);
    const engine::Value& absent = engine::valueAt(map, "chips");
    EXPECT_TRUE(absent.isNull());
    EXPECT_EQ(absent.asInt(), 0);
    EXPECT_EQ(absent.asString(), "");
}
