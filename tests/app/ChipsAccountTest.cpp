/*
 * Drives the chips account with one listener subscribed by the fixture, and compares the traces a
 * write leaves: the text under "chips" in QMUserDefault, the changes told to listeners, the
 * SystemError calls to Java and the record updates held by ServerData. Tests put text straight
 * into the record to choose a starting total, because the account reads its figure from there. The
 * traces pile up during a test, so a case that checks them clears them first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ChipsAccount.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/JavaSide.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "server/ServerData.h"
#include "tests/support/ServerRequestTest.h"

namespace {

const uint64_t kCap = ChipsAccount::kCap;

class ChipsAccountTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        account = &GameManager::getInstance()->chipsAccount();
        heard = account->subscribe([this](const ChipsChange& c) { changes.push_back(c); });
    }
    void TearDown() override {
        // The listener captures the fixture, so the subscription ends before the base class takes
        // the engine down.
        heard.reset();
        ServerRequestTest::TearDown();
    }

    static std::string stored() {
        // The fallback text tells an absent record from one that holds an empty text.
        return QMUserDefault::getInstance()->getStringForKey("chips", "(absent)");
    }
    static void storeText(const char* text) {
        QMUserDefault::getInstance()->setStringForKey("chips", text);
    }
    static int systemErrors() {
        int count = 0;
        for (const engine::JavaCall& call : engine::JavaSide::calls())
            count += call.name == "SystemError" ? 1 : 0;
        return count;
    }
    // The record updates sent, as "column=value action".
    static std::vector<std::string> updates() {
        std::vector<std::string> out;
        for (const ServerData::SentCall& call : ServerData::getInstance()->sentCallsForTest()) {
            // The third argument is left out of the text: "system_error", "1", anything,
            // "singleincrement" becomes "system_error=1 singleincrement".
            if (call.name == "updateData" && call.args.size() == 4)
                out.push_back(call.args[0] + "=" + call.args[1] + " " + call.args[3]);
        }
        return out;
    }
    static void addGameListener(engine::Node* target) {
        auto* keys = engine::EventListenerKeyboard::create();
        // The handler does nothing; the listener is there to be counted by gameListeners().
        keys->onKeyReleased = [](engine::KeyCode, engine::Event*) {};
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(keys, target);
    }
    static size_t gameListeners() {
        return engine::Director::getInstance()->getEventDispatcher()->getListenerCount();
    }

    // Belongs to the GameManager instance, so it must not be used after
    // GameManager::destroyInstance().
    ChipsAccount* account = nullptr;
    ChipsAccount::Subscription heard;
    std::vector<ChipsChange> changes;
};

// Every way of writing passes the cap; a refused one leaves the text, tells nobody and is
// reported once.
TEST_F(ChipsAccountTest, EveryWriteKeepsTheCapAndARefusalChangesNothing) {
    struct Case {
        const char* name;
        const char* before;
        std::function<bool(ChipsAccount&)> write;
        bool accepted;
        const char* after;
        int64_t amount;  // 0: nothing told
    };
    using A = ChipsAccount&;
    // The cap is 1,000,000,000,000 and is itself refused: 500 plus kCap - 501 makes
    // 999,999,999,999 and passes, one chip more does not. In the wrapping case 2^64 - 101 plus 500
    // comes round to 399 in 64 bits, which a test of the sum alone would let through. A debit
    // returns what it really took, 500 of the 800 asked.
    const Case cases[] = {
        {"set under the cap", "500", [](A a) { return a.setChips(kCap - 1, ChipsSource::Set); },
         true, "999999999999", int64_t(kCap - 1 - 500)},
        {"set at the cap", "500", [](A a) { return a.setChips(kCap, ChipsSource::Set); }, false,
         "500", 0},
        {"credit to one below", "500", [](A a) { return a.credit(kCap - 501, ChipsSource::Win); },
         true, "999999999999", int64_t(kCap - 501)},
        {"credit to the cap", "500", [](A a) { return a.credit(kCap - 500, ChipsSource::Win); },
         false, "500", 0},
        {"credit that would wrap", "500",
         [](A a) { return a.credit(~uint64_t(0) - 100, ChipsSource::Reward); }, false, "500", 0},
        {"debit below zero takes what there is", "500",
         [](A a) { return a.debit(800, ChipsSource::Bet) == 500; }, true, "0", -500},
        {"a write of the same total", "500", [](A a) { return a.setChips(500, ChipsSource::Set); },
         true, "500", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This goes round the account, so no listener hears of it. The clearing below drops the
        // traces of the case before.
        storeText(c.before);
        changes.clear();
        engine::JavaSide::clearCalls();
        ServerData::getInstance()->clearSentCallsForTest();
        const bool refused = !c.accepted;
        EXPECT_EQ(c.write(*account), c.accepted);
        EXPECT_EQ(stored(), c.after);
        if (c.amount == 0) {
            EXPECT_TRUE(changes.empty());
        } else {
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0].amount, c.amount);
            EXPECT_EQ(changes[0].total, account->storedChips());
        }
        EXPECT_EQ(systemErrors(), refused ? 1 : 0);
        EXPECT_EQ(updates(), refused ? std::vector<std::string>{"system_error=1 singleincrement"}
                                     : std::vector<std::string>{});
    }
}

TEST_F(ChipsAccountTest, ARefusalStopsTheGamesInput) {
    auto* target = engine::Node::create();
    addGameListener(target);
    // Makes sure there is something to remove, or the zero at the end would prove nothing.
    ASSERT_GT(gameListeners(), 0u);
    EXPECT_FALSE(account->setChips(kCap, ChipsSource::Login));
    EXPECT_EQ(gameListeners(), 0u);
}

// A total left at the cap without the test reads back as the reset amount, which is stored,
// told and sent after the report.
TEST_F(ChipsAccountTest, ATotalStoredAtTheCapReadsBackAsTheReset) {
    // setUncapped() stores a total without the cap test, which is how 2,000,000,000,000 gets into
    // the record here.
    account->setUncapped(2 * kCap, ChipsSource::Set);
    EXPECT_EQ(stored(), "2000000000000");
    // storedChips() gives the figure as it stands. It has to be read before chips(), whose call
    // replaces an oversized total.
    EXPECT_EQ(account->storedChips(), 2 * kCap);
    ServerData::getInstance()->clearSentCallsForTest();
    changes.clear();

    // Reading has side effects here: chips() finds the total over the cap, stores 1,000,000 and
    // tells a change of 1,000,000 - 2,000,000,000,000 = -1,999,999,000,000.
    EXPECT_EQ(account->chips(), ChipsAccount::kResetChips);
    EXPECT_EQ(stored(), "1000000");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].source, ChipsSource::Reset);
    EXPECT_EQ(changes[0].amount, int64_t(ChipsAccount::kResetChips) - int64_t(2 * kCap));
    EXPECT_EQ(updates(), (std::vector<std::string>{"system_error=1 singleincrement",
                                                   "coins=1000000 singlereplace"}));
    EXPECT_EQ(systemErrors(), 1);
}

// The record is the account's memory: whoever sets or replaces it, the account answers the
// text it holds, and tells the change against it.
TEST_F(ChipsAccountTest, TheFigureIsAlwaysTheStoredText) {
    EXPECT_EQ(account->storedText(), "");
    EXPECT_EQ(account->chips(), 0u);
    storeText("4321");
    EXPECT_EQ(account->chips(), 4321u);
    // The same account answers 0 once the record is gone, so it keeps no copy of the figure.
    QMUserDefault::destroyInstance();
    EXPECT_EQ(account->chips(), 0u);
    account->credit(100, ChipsSource::Reward);
    EXPECT_EQ(stored(), "100");
    // The change below is measured against this text and not against the 100 the account last
    // wrote: 4,999,999,999 - 5,000,000,000 = -1. The figure is also too large for 32 bits.
    storeText("5000000000");
    changes.clear();
    account->debit(1, ChipsSource::Bet);
    EXPECT_EQ(stored(), "4999999999");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].amount, -1);
}

// The figure is read where the record holds it: a missing one is logged when the chips are
// read, never when a first write compares against it.
TEST_F(ChipsAccountTest, AMissingFigureIsLoggedOnlyWhenRead) {
    // The space at the end belongs to the log line.
    const std::vector<std::string> missing = {"Not Found getStringForKey chips "};
    engine::Log::clear();
    account->setChips(250, ChipsSource::Set);
    EXPECT_TRUE(engine::Log::lines().empty());
    EXPECT_EQ(account->chips(), 250u);
    QMUserDefault::destroyInstance();
    engine::Log::clear();
    EXPECT_EQ(account->chips(), 0u);
    EXPECT_EQ(account->storedChips(), 0u);
    // One line from chips() and one from storedChips(), both of which answered 0.
    EXPECT_EQ(engine::Log::lines(), (std::vector<std::string>{missing[0], missing[0]}));
    // findStringForKey() answers null for an absent key and logs nothing, unlike
    // getStringForKey().
    EXPECT_EQ(QMUserDefault::getInstance()->findStringForKey("chips"), nullptr);
    storeText("77");
    const std::string* text = QMUserDefault::getInstance()->findStringForKey("chips");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "77");
    EXPECT_EQ(account->storedChips(), 77u);
    // Still the two lines from before: looking up the text and reading a figure that is there add
    // none.
    EXPECT_EQ(engine::Log::lines().size(), 2u);
}

// A listener may drop itself, drop another, add one or change the chips while a change is
// told: only those listening when a change is told hear it, and every listener hears the
// changes in the order they were made.
TEST_F(ChipsAccountTest, ListenersMayChangeTheListAndTheChipsWhileAChangeIsTold) {
    std::vector<std::string> heardBy;
    ChipsAccount::Subscription first, second, third, late;
    auto note = [&heardBy](const char* who, const ChipsChange& c) {
        heardBy.push_back(std::string(who) + " " + std::to_string(c.total));
    };
    first = account->subscribe([&](const ChipsChange& c) {
        note("first", c);
        // The credit below brings the listeners a second change, of 105. Without this test a
        // listener still subscribed would react to that one too.
        if (c.total == 100) {
            first.reset();  // it still runs to its end
            second.reset();
            late = account->subscribe([&](const ChipsChange& d) { note("late", d); });
            // The credit is made at once but told only after 100 has gone round, so third hears
            // 100 before 105. Late joined while 100 was being told and hears 105 alone; second was
            // dropped before its turn and hears neither.
            account->credit(5, ChipsSource::Reward);
        }
    });
    second = account->subscribe([&](const ChipsChange& c) { note("second", c); });
    third = account->subscribe([&](const ChipsChange& c) { note("third", c); });

    account->setChips(100, ChipsSource::Set);
    EXPECT_EQ(heardBy,
              (std::vector<std::string>{"first 100", "third 100", "third 105", "late 105"}));
    EXPECT_EQ(stored(), "105");
    EXPECT_EQ(account->listenerCount(), 3u);  // the test's own, third and late
}

TEST_F(ChipsAccountTest, ASubscriptionMayOutliveTheAccount) {
    ChipsAccount::Subscription kept =
        account->subscribe([](const ChipsChange&) { ADD_FAILURE() << "told after the end"; });
    // Drops the fixture's own listener, so that kept is the only subscription left when the
    // account ends.
    heard.reset();
    GameManager::destroyInstance();
    // Giving up a subscription after its account is gone must not reach into that account.
    kept.reset();
    // getInstance() makes a new manager with a new account. Its first change must not reach the
    // old listener, which would fail the test.
    GameManager::getInstance()->setChips(10);
    EXPECT_EQ(GameManager::getInstance()->chipsAccount().listenerCount(), 0u);
}

}  // namespace
