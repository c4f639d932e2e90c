/*
 * Exercises the number, text and list helpers of GameManager next to their YQUtils twins, then the
 * parts of GameManager that hold state: chips, bet totals and the connection watchdog. The helper
 * tests run tables of inputs against expected text, and several pin down where two like-named
 * functions give different results. The stateful tests use a second fixture that reads the effects
 * from outside: stored record values, requests traced by the server client, Java calls, scheduled
 * timers and nodes on screen. Time moves when a test calls advance() or frame(), so the order of
 * setup, trace reset and advance decides what a check sees. The managers are singletons, and the
 * fixtures destroy them after each test so that no state carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/NDKManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "engine/AssetCatalog.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/JavaSide.h"
#include "engine/Label.h"
#include "engine/RefString.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Value.h"
#include "engine/ui/Button.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "tests/engine/ValuePrinter.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ProbeMachine.h"

using engine::Value;
using engine::ValueMap;

namespace {

const uint64_t kMaxU64 = std::numeric_limits<uint64_t>::max();

class GameManagerTest : public testing_support::EngineTest {
  protected:
    void TearDown() override {
        // The manager goes while the engine is still up, because its timers are registered with
        // the engine's scheduler.
        GameManager::destroyInstance();
        EngineTest::TearDown();
    }
};

TEST_F(GameManagerTest, GroupsDigitsInThrees) {
    struct Case {
        uint64_t n;
        const char* text;
    };
    // The sizes of the leading group vary: 12345 starts with two digits, 100000 with a full three,
    // where a comma in front would be wrong. The largest value needs the most room, 20 digits and
    // 6 commas, 26 characters.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {100000, "100,000"},
        {99999999, "99,999,999"},
        {1234567, "1,234,567"},
        {kMaxU64, "18,446,744,073,709,551,615"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::getCurrencyFormatOfNumber(c.n), c.text) << c.n;
        char room[GameManager::kCurrencyTextRoom];
        // The returned length bounds the string, so this check does not depend on a terminating
        // zero in the buffer.
        EXPECT_EQ(std::string(room, GameManager::formatCurrencyInto(room, c.n)), c.text) << c.n;
        EXPECT_EQ(YQUtils::getNumString(c.n, false)->getString(), c.text) << c.n;
    }
}

// With the flag set, each digit 1 after the first digit becomes 0 while other digits stay: 2121
// keeps its 2s and gives 2,020, and 1111 keeps just its leading 1.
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
    // The decimal form rounds to two places and the whole form cuts off. For 999999 that is
    // 999.999, which rounds to 1000 but keeps the K chosen before rounding, against a plain 999K.
    // Q is the last suffix, so larger values grow in front of it: 10 to the 18th is 1000Q.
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
    // The suffix is chosen before rounding here too: 999.6 is below a thousand, gets no K and then
    // rounds to 1000. Negative input is abbreviated by its magnitude, so a caller that needs the
    // sign must add it.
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
    // Zeros go only from the fraction, and a point left bare goes with them: 10.00 becomes 10, not
    // 1. Without a point, 100 is left whole, and the inner zero of 3.05 stays because a digit
    // follows it.
    const Case cases[] = {{"1.50", "1.5"}, {"2.00", "2"}, {"10.00", "10"},
                          {"100", "100"},  {"0.00", "0"}, {"3.05", "3.05"}};
    for (const Case& c : cases) {
        EXPECT_EQ(YQUtils::trimLeadingZero(c.in), c.out) << c.in;
        EXPECT_EQ(GameManager::trimLeadingZero(c.in), c.out) << c.in;
    }
}

// The title puts a dollar sign before the whole-unit abbreviation, so 1500 loses its half and
// reads $1K.
TEST_F(GameManagerTest, ChipsTitleUsesWholeUnits) {
    EXPECT_EQ(GameManager::getFormattedChipsTitle(1500), "$1K");
    EXPECT_EQ(GameManager::getFormattedChipsTitle(42), "$42");
}

TEST_F(GameManagerTest, BetText) {
    struct Case {
        uint64_t n;
        const char* text;
    };
    // Three ranges meet here. Below 100000 the bet is grouped in full; from there to 999999 it is
    // cut to whole thousands, so 999999 is 999K; from a million it carries up to two decimals. An
    // exact million has no decimals, yet 1001000 keeps both zeros and reads 1.00M.
    const Case cases[] = {
        {50, "50"},         {99999, "99,999"},  {100000, "100K"}, {500000, "500K"},
        {999999, "999K"},   {1000000, "1M"},    {2000000, "2M"},  {1500000, "1.5M"},
        {1250000, "1.25M"}, {1001000, "1.00M"}, {5000000, "5M"},  {12300000, "12.3M"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameManager::getBetInThousandFormat(c.n), c.text) << c.n;
}

TEST_F(GameManagerTest, RoundedOffNumberTruncatesHundredths) {
    // The value is multiplied by 100 and cut toward zero: 1.239 becomes 123.9 and then 123, and
    // the negative gives -123 where rounding down would give -124. The last case yields 3 times 10
    // to the 18th, which needs a 64-bit result.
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
        // The size drops by one until the estimate fits. From 20.5 with width 61, 10.5 is
        // estimated at 63 and fails, while 9.5 gives 57 and is returned. The floor of 1 holds even
        // when there is no width limit, as the last row shows.
        EXPECT_FLOAT_EQ(GameManager::getAdjustedFontSizeOfLabel(label, c.size), c.fitted)
            << c.maxLineWidth << " " << c.size;
        EXPECT_FLOAT_EQ(YQUtils::getAdjustedFontSizeOfLabel(label, c.size), c.fitted);
    }
}

TEST_F(GameManagerTest, SplitsAtTheDelimiter) {
    using Pieces = std::vector<std::string>;
    // Empty pieces at the front and in the middle are kept, but a delimiter at the very end adds
    // none, and empty text gives an empty list rather than one empty piece.
    EXPECT_EQ(GameManager::splitOfString("a,b", ','), (Pieces{"a", "b"}));
    EXPECT_EQ(GameManager::splitOfString("a,,b", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(GameManager::splitOfString("a,b,", ','), (Pieces{"a", "b"}));
    EXPECT_EQ(GameManager::splitOfString(",a", ','), (Pieces{"", "a"}));
    EXPECT_EQ(GameManager::splitOfString("", ','), Pieces{});
}

TEST_F(GameManagerTest, IntVectorFromStringMergesDelimiterRuns) {
    using Ints = std::vector<int>;
    // Runs of delimiters count as one, so the gap between 12 and x yields nothing, while x itself
    // is a field without digits and becomes 0.
    char fields[] = ",12,,x,7";
    EXPECT_EQ(GameManager::getIntVectorFromString(fields, ","), (Ints{12, 0, 7}));
    // Each character of the second argument is a delimiter on its own. Leading blanks and a sign
    // are accepted, and reading stops at the first non-digit, so 5x gives 5.
    char mixed[] = "  -3; +4,5x;;";
    EXPECT_EQ(GameManager::getIntVectorFromString(mixed, ";,"), (Ints{-3, 4, 5}));
    char none[] = ",,,";
    EXPECT_EQ(GameManager::getIntVectorFromString(none, ","), Ints{});
}

TEST_F(GameManagerTest, IntListTwinsDifferOnEmptyFields) {
    using Ints = std::vector<int>;
    // An empty field between commas is a 0 for GameManager and is skipped by YQUtils, so positions
    // in the two lists can differ. A trailing comma adds nothing in either.
    EXPECT_EQ(GameManager::extractIntVectorFromSring("1,,2"), (Ints{1, 0, 2}));
    EXPECT_EQ(YQUtils::extractIntVectorFromSring("1,,2"), (Ints{1, 2}));
    EXPECT_EQ(GameManager::extractIntVectorFromSring("1,2,"), (Ints{1, 2}));
    EXPECT_EQ(YQUtils::extractIntVectorFromSring("1,2,"), (Ints{1, 2}));
}

TEST_F(GameManagerTest, MachineListTwinsKeepTheFirstValueAndDifferOnTheRange) {
    // All three calls get the same text. GameManager keeps 7, YQUtils drops it as too low for a
    // later value, and the hot list drops the leading 2.5 as well, since its range check covers
    // the first value too.
    EXPECT_EQ(GameManager::extractVectorFromSring("2.5,2001,7,2028"),
              (std::vector<double>{2.5, 2001, 7, 2028}));
    EXPECT_EQ(YQUtils::extractVectorFromSring("2.5,2001,7,2028"),
              (std::vector<float>{2.5f, 2001, 2028}));
    EXPECT_EQ(YQUtils::extractHotVectorFromSring("2.5,2001,7,2028"),
              (std::vector<float>{2001, 2028}));

    // The leading 0 passes unchecked. After it 1 and 2028.5 are kept while 0.5 and 2029 fall
    // outside, and the empty field and the x are dropped.
    EXPECT_EQ(GameManager::extractVectorFromSring("0,0.5,1,2028.5,2029,,x"),
              (std::vector<double>{0, 1, 2028.5}));
    // Here the first value is the first field that is not empty, so 7 gets the exemption despite
    // two commas before it. Of the rest, 2001 is kept and its neighbours 2000 and 2029 are not.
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
        // A number beyond 32 bits signed still parses as an integer and wraps: 3000000001 less
        // 4294967296 is -1294967295. Large balances therefore cannot be read from this value with
        // asInt().
        EXPECT_EQ(parsed.asValueMap().at("coins").asInt(),
                  static_cast<int>(3000000001u - 4294967296u));
        EXPECT_TRUE(convert(junk).isNull());
        EXPECT_TRUE(convert(nullptr).isNull());
    }
    // Keys come out in sorted order although b is listed first, and the two UTF-8 bytes of the
    // accented letter become a single escape.
    Value message(ValueMap{{"b", Value(1)}, {"a", Value("caf\xc3\xa9")}});
    EXPECT_EQ(GameManager::convertValueToString(message), "{\"a\":\"caf\\u00E9\",\"b\":1}");
    EXPECT_EQ(YQUtils::convertValueToString(message), GameManager::convertValueToString(message));
}

// The chips store and the watchdog, with the record, the server client and the screen.
class GameManagerStoreTest : public GameManagerTest {
  protected:
    using Calls = std::vector<std::string>;

    void SetUp() override {
        GameManagerTest::SetUp();
        engine::AssetCatalog* assets = engine::AssetCatalog::getInstance();
        assets->declareImage("connectionLost_bg.png", engine::Size(600, 400));
        assets->declareImage("Retry_btn.png", engine::Size(120, 50));
        assets->declareImage("loader.png", engine::Size(64, 64));
        assets->declareImage("weakSignal/weak_Signal_Base.png", engine::Size(40, 40));
        // The callback reads the online member on each call, so a test switches the simulated
        // network by assigning that flag, even in the middle of a run.
        engine::JavaSide::registerBool(engine::JavaSide::mainActivityClass(),
                                       "currentNetworkStatus", "()Z",
                                       [this](const std::string&) { return online; });
        manager = GameManager::getInstance();
        server = ServerData::getInstance();
    }
    // The base teardown removes the manager and the engine first; the singletons they worked with
    // follow, so stored balances, ping counts and popups do not reach the next test.
    void TearDown() override {
        GameManagerTest::TearDown();
        ServerData::destroyInstance();
        PopUps::destroyInstance();
        NDKManager::destroyInstance();
        QMUserDefault::destroyInstance();
        QMCAppHelper::destroyInstance();
        ZXKResizer::destroyInstance();
    }

    QMUserDefault* record() const { return QMUserDefault::getInstance(); }
    // Each request as "name(arguments)".
    Calls calls() const {
        Calls traced;
        for (const ServerData::SentCall& call : server->sentCallsForTest()) {
            std::string text = call.name + "(";
            // Arguments are joined with commas and empty ones are kept, so an empty argument shows
            // up as two commas in a row.
            for (size_t i = 0; i < call.args.size(); ++i) {
                text += (i ? "," : "") + call.args[i];
            }
            traced.push_back(text + ")");
        }
        return traced;
    }
    // Builds the text that calls() produces for an updateData request whose third argument is
    // empty. The two must stay in step, since the tests compare whole strings.
    static std::string update(const char* column, const char* value, const char* action) {
        return std::string("updateData(") + column + "," + value + ",," + action + ")";
    }
    static int systemErrors() {
        int count = 0;
        for (const engine::JavaCall& call : engine::JavaSide::calls()) {
            if (call.name == "SystemError") ++count;
        }
        return count;
    }
    static size_t listeners() {
        return engine::Director::getInstance()->getEventDispatcher()->getListenerCount();
    }
    // Registers one listener so that its removal can be seen: a refused or reset balance strips
    // the dispatcher, and the listener count falls from 1 to 0.
    static void addGameListener() {
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [](engine::KeyCode, engine::Event*) {};
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            keys, 1);
    }
    // Clears the request and Java call traces only; the record, the timers and the unanswered ping
    // count stay as they are.
    void resetTraces() {
        server->clearSentCallsForTest();
        engine::JavaSide::clearCalls();
    }

    // The watchdog has two timers, both registered with the manager as target: this one sends
    // pings, and the one in polling() waits for the network to return. The key strings must match
    // those the manager schedules under.
    bool pinging() const {
        return director()->getScheduler()->isScheduled("checkForPing", manager);
    }
    bool polling() const {
        return director()->getScheduler()->isScheduled("isInternetAvailable", manager);
    }
    int pings() const { return count("pingServer()"); }
    // Matches the full text, so a login with other arguments is not counted.
    int logins() const { return count("login(1,1)"); }
    int count(const std::string& call) const {
        Calls traced = calls();
        return static_cast<int>(std::count(traced.begin(), traced.end(), call));
    }
    // The icon counts as shown only when it exists and is visible, so hiding it and removing it
    // look the same here.
    static bool weakSignalShown() {
        engine::Node* icon = engine::Screen::findByImage("weakSignal/weak_Signal_Base.png");
        return icon && icon->isVisible();
    }
    // The returned pointer holds only until a login from Retry, which replaces the running scene;
    // tests that go past that point fetch the scene again.
    engine::Scene* watchedScene() {
        engine::Scene* scene = runScene();
        frame();
        return scene;
    }
    // The ordinary connection popup and the invalid-session overlay share this tag, so finding a
    // node does not tell which of them is up.
    static engine::Node* popup(engine::Scene* scene) { return scene->getChildByTag(2355); }
    // The image is looked up only after a popup is found under the given scene; without one the
    // result is null.
    static engine::Node* background(engine::Scene* scene) {
        return engine::Screen::find(scene, {2355})
                   ? engine::Screen::findByImage("connectionLost_bg.png")
                   : nullptr;
    }
    // Finds the button by its normal image and returns null when none is up.
    static engine::ui::Button* retryButton() {
        return dynamic_cast<engine::ui::Button*>(engine::Screen::findIf([](engine::Node* node) {
            auto* button = dynamic_cast<engine::ui::Button*>(node);
            return button && button->getNormalImage() == "Retry_btn.png";
        }));
    }

    bool online = true;
    // Both are borrowed pointers to singletons. A test that destroys one must fetch it again, as
    // BetTotals does with the manager.
    GameManager* manager = nullptr;
    ServerData* server = nullptr;
};

// The first balance that is refused; the highest accepted one is one less, 999999999999.
const uint64_t kCap = 1000000000000ULL;

TEST_F(GameManagerStoreTest, SetChipsRefusesTheCapAndAbove) {
    struct Case {
        uint64_t chips;
        const char* stored;
    };
    const Case cases[] = {
        {0, "0"}, {kCap - 1, "999999999999"}, {kCap, "5"}, {2 * kCap, "5"}, {kMaxU64, "5"},
    };
    for (const Case& c : cases) {
        // The stored 5 tells a refusal from a write: it survives when the new value is at or above
        // the cap.
        record()->setStringForKey("chips", "5");
        addGameListener();
        resetTraces();
        manager->setChips(c.chips);
        bool refused = c.chips >= kCap;
        EXPECT_EQ(record()->getStringForKey("chips"), c.stored) << c.chips;
        EXPECT_EQ(calls(),
                  refused ? Calls{update("system_error", "1", "singleincrement")} : Calls{})
            << c.chips;
        EXPECT_EQ(systemErrors(), refused ? 1 : 0) << c.chips;
        EXPECT_EQ(listeners(), refused ? 0u : 1u) << c.chips;
        // An accepted value leaves the listener in place, so it is removed here; otherwise the
        // next case would start with two.
        engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    }
}

TEST_F(GameManagerStoreTest, GetChipsResetsAStoredBalanceAtTheCap) {
    struct Case {
        const char* stored;  // nullptr: absent
        uint64_t chips;
        const char* after;
    };
    const Case cases[] = {
        {nullptr, 0, ""},
        {"", 0, ""},
        {"999999999999", kCap - 1, "999999999999"},
        {"1000000000000", 1000000, "1000000"},
        {"18446744073709551615", 1000000, "1000000"},
    };
    for (const Case& c : cases) {
        // The key is deleted first so that the nullptr row tests a truly absent value, not the
        // text left by the row before.
        record()->deleteValueForKey("chips");
        if (c.stored) record()->setStringForKey("chips", c.stored);
        addGameListener();
        resetTraces();
        bool reset = c.chips == 1000000;
        // This read must come before the checks below, because reading is what repairs a balance
        // at the cap: it writes 1000000 back and sends the error count and then the new coins. An
        // absent or empty value reads as 0 and is not written.
        EXPECT_EQ(manager->getChips(), c.chips) << c.after;
        EXPECT_EQ(record()->getStringForKey("chips"), c.after);
        Calls expected;
        if (reset) {
            expected = {update("system_error", "1", "singleincrement"),
                        update("coins", "1000000", "singlereplace")};
        }
        EXPECT_EQ(calls(), expected) << c.after;
        EXPECT_EQ(systemErrors(), reset ? 1 : 0) << c.after;
        EXPECT_EQ(listeners(), reset ? 0u : 1u) << c.after;
        engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    }
}

TEST_F(GameManagerStoreTest, TotalChipsSkipTheCapUntilTheNextRead) {
    // setTotalChips stores without a cap check, and its flag decides whether the balance is also
    // sent to the server.
    manager->setTotalChips(2 * kCap, false);
    EXPECT_EQ(calls(), Calls{});
    EXPECT_EQ(manager->getTotalChips(), 2 * kCap);

    manager->setTotalChips(3000000000ULL, true);
    EXPECT_EQ(calls(), Calls{update("coins", "3000000000", "singlereplace")});
    EXPECT_EQ(manager->getChips(), 3000000000ULL);

    manager->setTotalChips(2 * kCap, false);
    // The same stored value now goes through getChips, which resets it in the record, so
    // getTotalChips returns the reset amount afterwards.
    EXPECT_EQ(manager->getChips(), 1000000u);
    EXPECT_EQ(manager->getTotalChips(), 1000000u);
}

TEST_F(GameManagerStoreTest, BetTotals) {
    // The key is the byte 0x10 followed by bet. It is joined from two parts because in a single
    // literal the letters b and e would be read as further hex digits of the escape.
    const std::string lifetime = std::string(1, '\x10') + "bet";
    struct Case {
        const char* maxBefore;  // nullptr: an empty record
        uint64_t bet;
        const char* maxAfter;
    };
    // The highest bet is compared as a number: against 1000 a bet of 500 must not win, although as
    // text 500 sorts after 1000.
    const Case cases[] = {
        {nullptr, 500, "500"},
        {"1000", 500, "1000"},
        {"500", 500, "500"},
        {"100", 500, "500"},
        {"100", 5000000000ULL, "5000000000"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new record and a new manager, so neither stored totals nor
        // values held in memory come from the case before.
        QMUserDefault::destroyInstance();
        GameManager::destroyInstance();
        manager = GameManager::getInstance();
        // The earlier lifetime total is already beyond 32 bits, so a bet of 500 must give
        // 7000000500 without wrapping.
        uint64_t before = c.maxBefore ? 7000000000ULL : 0;
        if (c.maxBefore) {
            record()->setStringForKey(lifetime.c_str(), "7000000000");
            record()->setStringForKey("maxbetplaced", c.maxBefore);
            record()->setIntegerForKey("session_bet", 40);
        }
        manager->setTotalBet(c.bet);
        std::string bet = std::to_string(c.bet);
        EXPECT_EQ(record()->getStringForKey(lifetime.c_str()), std::to_string(before + c.bet));
        EXPECT_EQ(manager->getTotalBet(), before + c.bet);
        EXPECT_EQ(record()->getStringForKey("last_played_bet"), bet);
        EXPECT_EQ(record()->getStringForKey("maxbetplaced"), c.maxAfter) << bet;
        EXPECT_EQ(manager->getValueForKey("maxbetplaced"), std::stoull(c.maxAfter));
        // The session total is a 32-bit integer, so the five-billion bet is left out here; how it
        // stops at the top is tested separately.
        if (c.bet < 1000000) {
            EXPECT_EQ(record()->getIntegerForKey("session_bet"), (c.maxBefore ? 40 : 0) + 500);
        }
    }
}

TEST_F(GameManagerStoreTest, TheLastBetIsTheBetsTextWhateverStoodBefore) {
    // The text 0500 equals the new bet as a number but not as text, so skipping the write on equal
    // numbers would leave it behind. The values 400, 500 and 5000 cover same-length and
    // shared-prefix texts.
    const char* const befores[] = {nullptr, "500", "400", "0500", "", "500", "5000"};
    for (const char* before : befores) {
        if (before) {
            record()->setStringForKey("last_played_bet", before);
        } else {
            record()->deleteValueForKey("last_played_bet");
        }
        manager->setTotalBet(500);
        EXPECT_EQ(record()->getStringForKey("last_played_bet"), "500") << (before ? before : "-");
        manager->setTotalBet(5000);
        EXPECT_EQ(record()->getStringForKey("last_played_bet"), "5000") << (before ? before : "-");
    }
}

TEST_F(GameManagerStoreTest, SessionBetStopsAtTheTopOfItsThirtyTwoBits) {
    const int top = std::numeric_limits<int32_t>::max();
    struct Case {
        int before;
        uint64_t bet;
        int after;
    };
    // Starting at 2147483000, a bet of 647 lands exactly on the top and 648 would pass it by one,
    // so both store the top. The last two rows have bets that exceed the range by themselves.
    const Case cases[] = {
        {0, 500, 500}, {top - 647, 647, top},   {top - 647, 648, top},
        {top, 1, top}, {0, 5000000000ULL, top}, {0, kMaxU64, top},
    };
    for (const Case& c : cases) {
        record()->setIntegerForKey("session_bet", c.before);
        manager->setTotalBet(c.bet);
        EXPECT_EQ(record()->getIntegerForKey("session_bet"), c.after) << c.before << "+" << c.bet;
    }
}

TEST_F(GameManagerStoreTest, DeviceClassStartsAtTwo) {
    EXPECT_EQ(manager->getDeviceClass(), 2);
    EXPECT_EQ(manager->getDeviceMemory(), 0);
}

// One tick of the watchdog, ten seconds after it starts, for each unanswered count.
TEST_F(GameManagerStoreTest, TickJudgesTheUnansweredPings) {
    struct Case {
        int unanswered;
        bool online;
        bool popupBefore;
        bool icon;
        bool popupAfter;
        bool pinged;
        bool stillPinging;
    };
    // Online, 0 and 2 clear the popup, 3 and 7 show the weak signal icon, and 5 leaves a standing
    // popup alone without an icon. From 8 on the popup goes up and the ping timer gives way to the
    // poll, though one last ping is still sent. Offline, the popup appears whatever the count, no
    // ping goes out and the ping timer keeps running.
    const Case cases[] = {
        {0, true, false, false, false, true, true},  {2, true, true, false, false, true, true},
        {3, true, false, true, false, true, true},   {5, true, true, false, true, true, true},
        {7, true, false, true, false, true, true},   {8, true, false, false, true, true, false},
        {20, true, false, false, true, true, false}, {2, false, false, false, true, false, true},
        {5, false, false, false, true, false, true},
    };
    engine::Scene* scene = watchedScene();
    server->setping_time(10);
    for (const Case& c : cases) {
        // The scheduler, popup and icon persist between rows, so they are cleared by hand before
        // each one.
        director()->getScheduler()->unscheduleAllForTarget(manager);
        PopUps::getInstance()->deactivateInternetPopup();
        NDKManager::getInstance()->showWeakSignal(false);
        online = true;
        manager->startPinging();
        if (c.popupBefore) PopUps::getInstance()->showInternetLostPopUp();
        // The count is set after startPinging and the popup, right before the tick, so that the
        // tick judges exactly this value. The network flag follows for the same reason.
        server->unansweredPingCount = c.unanswered;
        online = c.online;
        resetTraces();

        advance(10);
        EXPECT_EQ(weakSignalShown(), c.icon) << c.unanswered;
        EXPECT_EQ(popup(scene) != nullptr, c.popupAfter) << c.unanswered;
        EXPECT_EQ(pings(), c.pinged ? 1 : 0) << c.unanswered;
        EXPECT_EQ(pinging(), c.stillPinging) << c.unanswered;
        EXPECT_EQ(polling(), !c.stillPinging) << c.unanswered;
        // A ping counts as unanswered until its reply; none is delivered here.
        EXPECT_EQ(server->unansweredPingCount, c.unanswered + (c.pinged ? 1 : 0));
    }
}

TEST_F(GameManagerStoreTest, LostConnectionResumesAtThePollAndWaitsAFullInterval) {
    engine::Scene* scene = watchedScene();
    server->setping_time(10);
    manager->startPinging();
    advance(9.9);
    EXPECT_EQ(pings(), 0);
    advance(0.1);
    EXPECT_EQ(pings(), 1);

    // A count of 8 means a lost connection, but the offline tick does not act on it. The first
    // tick back online does: it sends the second ping and hands over to the poll.
    server->unansweredPingCount = 8;
    online = false;
    advance(10);
    EXPECT_EQ(pings(), 1);  // offline ticks send nothing and judge nothing
    online = true;
    advance(10);
    EXPECT_EQ(pings(), 2);
    EXPECT_TRUE(polling());
    EXPECT_NE(popup(scene), nullptr);

    // Within half a second the poll sees the network, clears the count and the popup, and starts
    // the ping timer again.
    advance(0.5);
    EXPECT_EQ(server->unansweredPingCount, 0);
    EXPECT_EQ(popup(scene), nullptr);
    EXPECT_FALSE(polling());
    EXPECT_TRUE(pinging());
    // By the end of this step 10.4 seconds have passed since the last tick and still no ping is
    // due, which shows that the interval starts afresh at the resume.
    advance(9.9);
    EXPECT_EQ(pings(), 2);
    advance(0.1);
    EXPECT_EQ(pings(), 3);
}

TEST_F(GameManagerStoreTest, PingTimeBelowASecondTicksEverySecond) {
    watchedScene();
    // Zero and negative ping times are raised to one second, so a bad setting cannot make the
    // timer fire on each frame.
    for (int pingTime : {0, -5}) {
        server->setping_time(pingTime);
        resetTraces();
        manager->startPinging();
        advance(0.99);
        EXPECT_EQ(pings(), 0) << pingTime;
        advance(0.01);
        EXPECT_EQ(pings(), 1) << pingTime;
    }
}

TEST_F(GameManagerStoreTest, InvalidSessionStopsAutoSpinAndPutsUpTheOverlay) {
    engine::Scene* scene = watchedScene();
    GameScene* machine = testing_support::ProbeMachine::create();
    machine->setIsAutoSpinning(true);
    // The machine is placed in the running scene and never passed to the manager, so
    // handleInvalidSession has to find it there to stop its auto spin.
    scene->addChild(machine, 0, 1102);
    server->setping_time(10);
    manager->startPinging();
    server->unansweredPingCount = 8;
    advance(10);  // connection lost: the popup stands and the poll runs
    ASSERT_TRUE(polling());
    NDKManager::getInstance()->showWeakSignal(true);

    // The call starts with everything active: the popup, the poll, the icon and a count of 8. The
    // overlay must replace them and leave neither timer running.
    manager->handleInvalidSession();
    EXPECT_FALSE(machine->getIsAutoSpinning());
    EXPECT_EQ(server->unansweredPingCount, 0);
    EXPECT_FALSE(weakSignalShown());
    EXPECT_FALSE(pinging());
    EXPECT_FALSE(polling());
    auto* overlay = dynamic_cast<engine::DrawNode*>(popup(scene));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 2500);
    ASSERT_EQ(overlay->primitives().size(), 1u);
    EXPECT_EQ(overlay->primitives()[0].fill, engine::Color4F(0, 0, 0, 0.7f));
    ASSERT_NE(background(scene), nullptr);
    EXPECT_NE(retryButton(), nullptr);

    // Taps on the dim layer around the panel reach nothing below it.
    resetTraces();
    // Ten seconds is a full ping interval, so a watchdog still running would show up as a ping
    // here.
    advance(10);
    EXPECT_EQ(pings(), 0);
    // A true result means that something took the touch, so the dim layer swallows it, and the
    // login count shows that Retry did not react.
    EXPECT_TRUE(engine::Screen::tap(engine::Vec2(5, 5)));
    EXPECT_EQ(logins(), 0);
}

TEST_F(GameManagerStoreTest, RetryLogsInOnlyWhenTheTouchEndsOnIt) {
    engine::Scene* scene = watchedScene();
    manager->handleInvalidSession();
    advance(0.5);
    engine::ui::Button* retry = retryButton();
    ASSERT_NE(retry, nullptr);

    engine::Vec2 on = engine::Screen::centreOf(retry);
    // The touch starts on the button but ends in the corner, which cancels it: no login is sent
    // and the panel stays visible.
    engine::Screen::drag({on, engine::Vec2(5, 5)});
    EXPECT_EQ(logins(), 0);
    EXPECT_TRUE(background(scene)->isVisible());

    engine::Screen::tapNode(retry);
    // This is checked before the next frame, while the old scene is still up with its panel hidden
    // and the spinning loader in its place.
    EXPECT_EQ(calls().back(), "login(1,1)");
    EXPECT_FALSE(background(scene)->isVisible());
    engine::Node* loader = engine::Screen::findByImage("loader.png");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->getTag(), 2324);
    EXPECT_EQ(loader->getNumberOfRunningActions(), 1u);
    // The login resets the game: a fresh lobby replaces the scene, overlay and all.
    frame();
    EXPECT_NE(director()->getRunningScene(), scene);
    EXPECT_EQ(engine::Screen::findByImage("loader.png"), nullptr);
}

TEST_F(GameManagerStoreTest, FailedReloginOffersRetryAgain) {
    engine::Scene* scene = watchedScene();
    manager->handleInvalidSession();
    advance(0.5);
    engine::Screen::tapNode(retryButton());
    ASSERT_EQ(logins(), 1);
    // The login's reply comes after the resetting login's fresh lobby is up.
    frame();
    scene = director()->getRunningScene();

    // The failure removes the loader and offers Retry in the new scene. The watchdog stays off,
    // since the session is still invalid.
    manager->onLoginFailed();
    EXPECT_EQ(engine::Screen::findByImage("loader.png"), nullptr);
    ASSERT_NE(background(scene), nullptr);
    EXPECT_TRUE(background(scene)->isVisible());
    EXPECT_FALSE(pinging());
    advance(0.5);
    engine::Screen::tapNode(retryButton());
    EXPECT_EQ(logins(), 2);
    frame();
    scene = director()->getRunningScene();

    // Only the re-login's own failure brings Retry back; the login's retries change nothing.
    manager->onLoginFailed();
    // The node is remembered because the next failure has no Retry tap before it; the same pointer
    // afterwards shows that the overlay was left alone, not rebuilt.
    engine::Node* again = popup(scene);
    manager->onLoginFailed();
    EXPECT_EQ(popup(scene), again);
    EXPECT_TRUE(background(scene)->isVisible());
}

// Whatever takes the overlay away, the watchdog runs again; its next 706 brings it back.
TEST_F(GameManagerStoreTest, OverlayTakenAwayRestartsTheWatchdog) {
    engine::Scene* scene = watchedScene();
    server->setping_time(10);
    // One remover goes through PopUps and the other takes the node straight out of the scene, so
    // the restart has to hang on the overlay's removal and not on one particular call.
    const std::function<void()> removers[] = {
        [] { PopUps::getInstance()->deactivateInternetPopup(); },
        [scene] { scene->removeChildByTag(2355); },
    };
    for (const auto& remove : removers) {
        manager->handleInvalidSession();
        resetTraces();
        remove();
        EXPECT_TRUE(pinging());
        advance(10);
        EXPECT_EQ(pings(), 1);
        manager->handleInvalidSession();
        EXPECT_NE(popup(scene), nullptr);
        EXPECT_FALSE(pinging());
        PopUps::getInstance()->deactivateInternetPopup();
    }

    // A second 706 replaces the overlay without waking the watchdog.
    manager->handleInvalidSession();
    manager->handleInvalidSession();
    // A single child shows that the first overlay went away. Its removal must not count as the
    // overlay being taken away, or pings would run behind the new one.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_FALSE(pinging());

    // While Retry's login runs, it is the login's reply that restarts the watchdog.
    advance(0.5);
    engine::Screen::tapNode(retryButton());
    PopUps::getInstance()->deactivateInternetPopup();
    EXPECT_FALSE(pinging());
    // Stands for the login's reply: once Retry has been tapped, removing the overlay alone leaves
    // the timer stopped.
    manager->startPinging();
    EXPECT_TRUE(pinging());
}

TEST_F(GameManagerStoreTest, InvalidSessionWithoutASceneKeepsWatching) {
    server->setping_time(10);
    // With no scene there is nowhere to put the overlay, and so no Retry and no removal that could
    // restart the watchdog. The ping timer must therefore run after the call, though the test
    // never starts it itself.
    manager->handleInvalidSession();
    EXPECT_TRUE(pinging());
    EXPECT_FALSE(polling());
}

TEST_F(GameManagerStoreTest, LoaderHolderIsAddedOnlyAwayFromTheOrigin) {
    engine::Scene* scene = watchedScene();
    // At the origin the holder is returned without a parent, so a caller that wants it on screen
    // has to add it.
    engine::Node* atOrigin = manager->setupLoaderOnScreen(scene, engine::Vec2(0, 0));
    EXPECT_EQ(atOrigin->getParent(), nullptr);
    auto* placed =
        dynamic_cast<engine::DrawNode*>(manager->setupLoaderOnScreen(scene, engine::Vec2(30, 40)));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getParent(), scene);
    EXPECT_EQ(placed->getLocalZOrder(), 100);
    EXPECT_EQ(placed->primitives()[0].fill, engine::Color4F(0, 0, 0, 0));
    // The transparent box is twice the offset, 60 by 80 for (30, 40), which puts the loader,
    // placed at the offset, in its centre.
    EXPECT_EQ(placed->primitives()[0].bounds(), engine::Rect(0, 0, 60, 80));
    EXPECT_EQ(placed->getChildren()[0]->getPosition(), engine::Vec2(30, 40));
}

}  // namespace
