#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/YQUtils.h"
#include "engine/Label.h"
#include "engine/RefString.h"
#include "engine/Value.h"
#include "tests/engine/ValuePrinter.h"
#include "tests/support/EngineTest.h"

using engine::Value;
using engine::ValueMap;

namespace {

const uint64_t kMaxU64 = std::numeric_limits<uint64_t>::max();

class GameManagerTest : public testing_support::EngineTest {
  protected:
    void TearDown() override {
        GameManager::destroyInstance();
        EngineTest::TearDown();
    }
};

TEST_F(GameManagerTest, GroupsDigitsInThrees) {
    struct Case {
        uint64_t n;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {kMaxU64, "18,446,744,073,709,551,615"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::getCurrencyFormatOfNumber(c.n), c.text) << c.n;
        EXPECT_EQ(YQUtils::getNumString(c.n, false)->getString(), c.text) << c.n;
    }
}

TEST_F(GameManagerTest, NumStringFlagZeroesOnesAfterTheLeadingDigit) {
    EXPECT_EQ(YQUtils::getNumString(2121, true)->getString(), "2,020");
    EXPECT_EQ(YQUtils::getNumString(2101, true)->getString(), "2,000");
    EXPECT_EQ(YQUtils::getNumString(1111, true)->getString(), "1,000");
}

// The two abbreviations differ on purpose: decimals from the utilities, whole units here.
TEST_F(GameManagerTest, AbbreviationTwinsSideBySide) {
    struct Case {
        uint64_t n;
        const char* decimal;
        const char* whole;
    };
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1K", "1K"},
        {1500, "1.5K", "1K"},
        {10000, "10K", "10K"},
        {999999, "1000K", "999K"},
        {1250000, "1.25M", "1M"},
        {1500000, "1.5M", "1M"},
        {2000000000, "2B", "2B"},
        {3100000000000ULL, "3.1T", "3T"},
        {1000000000000000ULL, "1Q", "1Q"},
        {1000000000000000000ULL, "1000Q", "1000Q"},
        {kMaxU64, "18446.74Q", "18446Q"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YQUtils::abbreviateNumber(static_cast<long double>(c.n)), c.decimal) << c.n;
        EXPECT_EQ(GameManager::abbreviateNumber(c.n), c.whole) << c.n;
    }
}

TEST_F(GameManagerTest, DecimalAbbreviationDropsSignAndRoundsBelowAThousand) {
    struct Case {
        long double x;
        const char* text;
    };
    const Case cases[] = {{-2500, "2.5K"}, {999.6L, "1000"}, {999.4L, "999"}, {-7, "7"}};
    for (const Case& c : cases) {
        EXPECT_EQ(YQUtils::abbreviateNumber(c.x), c.text) << static_cast<double>(c.x);
    }
}

TEST_F(GameManagerTest, TrimsTrailingZerosOnlyAfterAPoint) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {{"1.50", "1.5"}, {"2.00", "2"}, {"10.00", "10"},
                          {"100", "100"},  {"0.00", "0"}, {"3.05", "3.05"}};
    for (const Case& c : cases) {
        EXPECT_EQ(YQUtils::trimLeadingZero(c.in), c.out) << c.in;
        EXPECT_EQ(GameManager::trimLeadingZero(c.in), c.out) << c.in;
    }
}

TEST_F(GameManagerTest, ChipsTitleUsesWholeUnits) {
    EXPECT_EQ(GameManager::getFormattedChipsTitle(1500), "$1K");
    EXPECT_EQ(GameManager::getFormattedChipsTitle(42), "$42");
}

TEST_F(GameManagerTest, BetText) {
    struct Case {
        uint64_t n;
        const char* text;
    };
    const Case cases[] = {
        {50, "50"},         {99999, "99,999"},  {100000, "100K"}, {500000, "500K"},
        {999999, "999K"},   {1000000, "1M"},    {2000000, "2M"},  {1500000, "1.5M"},
        {1250000, "1.25M"}, {1001000, "1.00M"}, {5000000, "5M"},  {12300000, "12.3M"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameManager::getBetInThousandFormat(c.n), c.text) << c.n;
}

TEST_F(GameManagerTest, RoundedOffNumberTruncatesHundredths) {
    EXPECT_EQ(YQUtils::roundedOffNumber(1.239), 123);
    EXPECT_EQ(YQUtils::roundedOffNumber(-1.239), -123);
    EXPECT_EQ(YQUtils::roundedOffNumber(3e16), 3000000000000000000LL);
}

TEST_F(GameManagerTest, FontSizeFitsTheLineWidthAndNeverReachesZero) {
    struct Case {
        float maxLineWidth;
        float size;
        float fitted;
    };
    // Ten characters: a size s is estimated 6 s wide.
    const Case cases[] = {
        {60, 20, 10},       // the first size that fits
        {61, 20.5f, 9.5f},  // whole steps down from a fractional size
        {1000, 20, 20},     // fits at once
        {0, 20, 20},        // no width limit
        {1, 20, 1},         // nothing fits: the floor
        {0, 0, 1},
    };
    engine::Label* label = engine::Label::create();
    label->setString("0123456789");
    for (const Case& c : cases) {
        label->setMaxLineWidth(c.maxLineWidth);
        EXPECT_FLOAT_EQ(GameManager::getAdjustedFontSizeOfLabel(label, c.size), c.fitted)
            << c.maxLineWidth << " " << c.size;
        EXPECT_FLOAT_EQ(YQUtils::getAdjustedFontSizeOfLabel(label, c.size), c.fitted);
    }
}

TEST_F(GameManagerTest, SplitsAtTheDelimiter) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(GameManager::splitOfString("a,b", ','), (Pieces{"a", "b"}));
    EXPECT_EQ(GameManager::splitOfString("a,,b", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(GameManager::splitOfString("a,b,", ','), (Pieces{"a", "b"}));
    EXPECT_EQ(GameManager::splitOfString(",a", ','), (Pieces{"", "a"}));
    EXPECT_EQ(GameManager::splitOfString("", ','), Pieces{});
}

TEST_F(GameManagerTest, IntVectorFromStringMergesDelimiterRuns) {
    using Ints = std::vector<int>;
    char fields[] = ",12,,x,7";
    EXPECT_EQ(GameManager::getIntVectorFromString(fields, ","), (Ints{12, 0, 7}));
    char mixed[] = "  -3; +4,5x;;";
    EXPECT_EQ(GameManager::getIntVectorFromString(mixed, ";,"), (Ints{-3, 4, 5}));
    char none[] = ",,,";
    EXPECT_EQ(GameManager::getIntVectorFromString(none, ","), Ints{});
}

TEST_F(GameManagerTest, IntListTwinsDifferOnEmptyFields) {
    using Ints = std::vector<int>;
    EXPECT_EQ(GameManager::extractIntVectorFromSring("1,,2"), (Ints{1, 0, 2}));
    EXPECT_EQ(YQUtils::extractIntVectorFromSring("1,,2"), (Ints{1, 2}));
    EXPECT_EQ(GameManager::extractIntVectorFromSring("1,2,"), (Ints{1, 2}));
    EXPECT_EQ(YQUtils::extractIntVectorFromSring("1,2,"), (Ints{1, 2}));
}

TEST_F(GameManagerTest, MachineListTwinsKeepTheFirstValueAndDifferOnTheRange) {
    EXPECT_EQ(GameManager::extractVectorFromSring("2.5,2001,7,2028"),
              (std::vector<double>{2.5, 2001, 7, 2028}));
    EXPECT_EQ(YQUtils::extractVectorFromSring("2.5,2001,7,2028"),
              (std::vector<float>{2.5f, 2001, 2028}));
    EXPECT_EQ(YQUtils::extractHotVectorFromSring("2.5,2001,7,2028"),
              (std::vector<float>{2001, 2028}));

    EXPECT_EQ(GameManager::extractVectorFromSring("0,0.5,1,2028.5,2029,,x"),
              (std::vector<double>{0, 1, 2028.5}));
    EXPECT_EQ(YQUtils::extractVectorFromSring(",,7,2000,2001,2029"), (std::vector<float>{7, 2001}));
    EXPECT_EQ(YQUtils::extractHotVectorFromSring("2029,,2000.5,2010"), (std::vector<float>{2010}));
}

TEST_F(GameManagerTest, JsonTextTwins) {
    const char* big = "{\"coins\":3000000001,\"name\":\"x\"}";
    const char* junk = "not json";
    for (auto convert : {&GameManager::convertStringToValue, &YQUtils::convertStringToValue}) {
        Value parsed = convert(big);
        ASSERT_EQ(parsed.getType(), Value::Type::MAP);
        EXPECT_EQ(parsed.asValueMap().at("coins").getType(), Value::Type::INTEGER);
        EXPECT_EQ(parsed.asValueMap().at("coins").asInt(),
                  static_cast<int>(3000000001u - 4294967296u));
        EXPECT_TRUE(convert(junk).isNull());
        EXPECT_TRUE(convert(nullptr).isNull());
    }
    Value message(ValueMap{{"b", Value(1)}, {"a", Value("caf\xc3\xa9")}});
    EXPECT_EQ(GameManager::convertValueToString(message), "{\"a\":\"caf\\u00E9\",\"b\":1}");
    EXPECT_EQ(YQUtils::convertValueToString(message), GameManager::convertValueToString(message));
}

}  // namespace
