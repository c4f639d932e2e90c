/*
 * Exercises a shared record that keeps bool, string, integer and double values apart by type, so
 * one key can hold a value of several types at once. The fixture drops the instance around each
 * test, and the next getInstance call builds an empty one. Tests reach it through record() at each
 * step, never through a saved pointer, because some destroy it midway. Stored values are told from
 * defaults by passing a default that differs from what was stored, and by the "Not Found" line
 * that a missing key leaves in the log. The last test replays one script of changes under three
 * ways of reading and compares the transcripts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/QMUserDefault.h"
#include "engine/Log.h"
#include "tests/support/EngineTest.h"

namespace {

class QMUserDefaultTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The record outlives a test unless destroyed, so values left by an earlier test would
        // otherwise be found here.
        QMUserDefault::destroyInstance();
    }
    void TearDown() override {
        QMUserDefault::destroyInstance();
        EngineTest::TearDown();
    }
    QMUserDefault* record() const { return QMUserDefault::getInstance(); }
};

// Which maps hold "level", read with defaults no stored value uses.
std::vector<bool> holders(const QMUserDefault* r) {
    // The order bool, string, integer, double is what the expected vectors below rely on. A stored
    // false or "-" or -1 would look absent, so tests using this helper must store other values
    // under "level".
    return {r->getBoolForKey("level", false), r->getStringForKey("level", "-") != "-",
            r->getIntegerForKey("level", -1) != -1, r->getDoubleForKey("level", -1.0) != -1.0};
}

}  // namespace

TEST_F(QMUserDefaultTest, MissingKeyIsLoggedReadAsTheDefaultAndStaysMissing) {
    struct Case {
        std::string line;
        // Reads the key with one of two defaults.
        std::function<std::string(QMUserDefault*, bool)> read;
        // Results as text, so that one table can cover four return types: first for alt = false,
        // second for alt = true.
        std::string first, second;
    };
    const Case cases[] = {
        {"Not Found getBoolForKey sound ",
         [](QMUserDefault* r, bool alt) { return r->getBoolForKey("sound", !alt) ? "on" : "off"; },
         "on", "off"},
        {"Not Found getStringForKey chips ",
         [](QMUserDefault* r, bool alt) { return r->getStringForKey("chips", alt ? "1" : "5000"); },
         "5000", "1"},
        {"Not Found getIntegerForKey spin_count ",
         [](QMUserDefault* r, bool alt) {
             return std::to_string(r->getIntegerForKey("spin_count", alt ? 7 : -1));
         },
         "-1", "7"},
        {"Not Found getDoubleForKey session_count ",
         [](QMUserDefault* r, bool alt) {
             return std::to_string(r->getDoubleForKey("session_count", alt ? 2.5 : 0.0));
         },
         "0.000000", "2.500000"},
    };
    for (const Case& c : cases) {
        // The second read of the previous case also logs, so without clearing here the exact
        // comparison below would see its line too.
        engine::Log::clear();
        EXPECT_EQ(c.read(record(), false), c.first) << c.line;
        EXPECT_EQ(engine::Log::lines(), std::vector<std::string>{c.line});
        // The other default comes back only if the first read stored nothing. For spin_count the
        // first read gives -1; had it been inserted, this one would give -1 again instead of 7.
        EXPECT_EQ(c.read(record(), true), c.second) << c.line << " was inserted by the read";
    }
}

TEST_F(QMUserDefaultTest, EachTypeReadsItsOwnMap) {
    record()->setIntegerForKey("level", 5);
    EXPECT_EQ(record()->getDoubleForKey("level", 0), 0.0);
    EXPECT_EQ(record()->getIntegerForKey("level", 0), 5);
    // The double read above passed 0 as its default. Had that been inserted, the last entry would
    // be true, because 0.0 differs from the -1.0 used by holders().
    EXPECT_EQ(holders(record()), (std::vector<bool>{false, false, true, false}));

    record()->setStringForKey("level", "9");
    record()->setIntegerForKey("level", 6);
    EXPECT_EQ(record()->getStringForKey("level", ""), "9");
    EXPECT_EQ(record()->getIntegerForKey("level", 0), 6);
}

TEST_F(QMUserDefaultTest, DeleteErasesFromTheFirstMapHoldingTheKeyOnly) {
    // Stored with the double first and the bool last, while the deletes below start at the bool,
    // so removing the oldest value first would fail the test.
    record()->setDoubleForKey("level", 2.5);
    record()->setIntegerForKey("level", 5);
    record()->setStringForKey("level", "text");
    record()->setBoolForKey("level", true);
    record()->setIntegerForKey("other", 1);

    // Holders after each delete, in the order bool, string, integer, double.
    const std::vector<std::vector<bool>> afterDelete = {
        {false, true, true, true},    {false, false, true, true},   {false, false, false, true},
        {false, false, false, false}, {false, false, false, false},
    };
    // Four deletes empty the four types one at a time. The fifth finds the key nowhere and must
    // change nothing.
    for (size_t i = 0; i < afterDelete.size(); ++i) {
        record()->deleteValueForKey("level");
        EXPECT_EQ(holders(record()), afterDelete[i]) << "delete " << i + 1;
    }
    EXPECT_EQ(record()->getIntegerForKey("other", 0), 1);
}

TEST_F(QMUserDefaultTest, DestroyThenGetYieldsAnEmptyRecord) {
    record()->setStringForKey("chips", "120000");
    record()->setBoolForKey("music", false);
    QMUserDefault::destroyInstance();

    // Both defaults differ from what was stored, "5000" against "120000" and true against false,
    // so a value surviving the destruction would show.
    EXPECT_EQ(record()->getStringForKey("chips", "5000"), "5000");
    EXPECT_TRUE(record()->getBoolForKey("music", true));
}

// A kept read of a switch answers and logs what a fresh look-up does, whatever changed the record
// between reads, kept or not.
TEST_F(QMUserDefaultTest, KeptSwitchReadsAnswerAndLogAsFreshOnes) {
    const std::function<void(QMUserDefault*)> changes[] = {
        [](QMUserDefault*) {},
        [](QMUserDefault* r) { r->setBoolForKey("sound", false); },
        [](QMUserDefault*) {},
        [](QMUserDefault* r) { r->setIntegerForKey("sound", 3); },
        [](QMUserDefault* r) { r->setBoolForKey("sound", true); },
        [](QMUserDefault* r) { r->setBoolForKey("music", false); },
        [](QMUserDefault* r) { r->deleteValueForKey("sound"); },
        [](QMUserDefault* r) { r->setBoolForKey("sound", false); },
        [](QMUserDefault*) { QMUserDefault::destroyInstance(); },
        [](QMUserDefault*) {},
        [](QMUserDefault* r) { r->setBoolForKey("sound", false); },
        [](QMUserDefault*) { QMUserDefault::destroyInstance(); },
    };
    // By getBoolForKey itself, or by a kept read with reads kept or not.
    enum class Read { Plain, Fresh, Kept };
    // Returns 24 answers, two for each of the 12 changes, followed by the log lines. Reading twice
    // per change matters, since the second read is the one that can be answered from a kept value.
    auto play = [&](Read how) {
        QMUserDefault::setReadsKept(how == Read::Kept);
        QMUserDefault::destroyInstance();
        engine::Log::clear();
        // Lives through the whole script, including the steps that destroy the record, so it must
        // notice that a new record has taken the old one's place.
        QMUserDefault::KeptBool sound("sound", true);
        std::vector<std::string> out;
        for (const auto& change : changes) {
            // The destroying steps leave their parameter unnamed because the pointer is dead once
            // they have run. The next read has to obtain the new record itself.
            change(record());
            for (int read = 0; read < 2; ++read) {
                const bool on =
                    how == Read::Plain ? record()->getBoolForKey("sound", true) : sound.read();
                out.push_back(on ? "on" : "off");
            }
        }
        for (const std::string& line : engine::Log::lines()) out.push_back(line);
        return out;
    };
    const std::vector<std::string> plain = play(Read::Plain);
    EXPECT_EQ(play(Read::Fresh), plain);
    // The kept run comes last, and the check on areReadsKept below depends on that, because play()
    // leaves the setting as its final call put it.
    EXPECT_EQ(play(Read::Kept), plain);
    EXPECT_TRUE(QMUserDefault::areReadsKept());
    // Off after each of the five changes to off; unset, and so logged, after five others.
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "off"), 10);
    // Two reads follow each of the five steps that leave the switch unset: the first, the delete,
    // both destructions and the empty step after the first of them.
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "Not Found getBoolForKey sound "), 10);
}
