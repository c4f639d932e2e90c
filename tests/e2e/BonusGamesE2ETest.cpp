#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/ChipsAccount.h"
#include "app/GameManager.h"
#include "host/AutoplayBonuses.h"
#include "host/DesktopStore.h"
#include "lobby/Lobby.h"
#include "tests/support/PurchaseGameTest.h"

namespace {

// The lobby's buyers' wheel and mega lotto played as the host plays them, against the
// loopback server with the desktop store charging their paid forms.
class BonusGamesE2ETest : public testing_support::PurchaseGameTest {
  protected:
    void SetUp() override {
        PurchaseGameTest::SetUp();
        credits =
            GameManager::getInstance()->chipsAccount().subscribe([this](const ChipsChange& change) {
                if (change.source == ChipsSource::BonusGame) bonusCredits.push_back(change.amount);
            });
    }
    // The games played to their end; the lines they print are kept.
    void playBonuses(bool wheel, bool lotto) {
        host::AutoplayBonuses bonuses(
            wheel, lotto, [this](const std::string& line) { lines.push_back(line); },
            [this] { return "coins " + std::to_string(serverAmount("coins")); });
        bool over = false;
        ASSERT_TRUE(play(
            [&] {
                if (!bonuses.busy() && !bonuses.begin(lobby())) over = true;
                if (over) return settled() && quiet();
                bonuses.step(lobby(), kFastFrame);
                return false;
            },
            400))
            << "chips " << clientChips() << ", server " << serverAmount("coins");
    }
    int64_t bonusTotal() const {
        int64_t total = 0;
        for (int64_t amount : bonusCredits) total += amount;
        return total;
    }
    // Every printed credit names the same balance on both sides.
    void expectBalancesAgreeInEveryLine(size_t creditLines) {
        size_t seen = 0;
        for (const std::string& line : lines) {
            if (line.find(": chips ") == std::string::npos) continue;
            ++seen;
            EXPECT_EQ(line.find("the sides differ"), std::string::npos) << line;
        }
        EXPECT_EQ(seen, creditLines);
    }

    ChipsAccount::Subscription credits;
    std::vector<int64_t> bonusCredits;
    std::vector<std::string> lines;
};

TEST_F(BonusGamesE2ETest, FreeAndPaidWinsAreCountedOnceOnBothSides) {
    startRun();
    // The buyers' wheel shows for a buyer; its paid spin makes the guest one if not yet.
    lobby()->correctBonusCoinsUI(true);
    const uint64_t start = clientChips();
    playBonuses(true, true);
    ASSERT_EQ(bonusCredits.size(), 4u) << "free and paid of each game, once each";
    EXPECT_EQ(clientChips(), start + uint64_t(bonusTotal()));
    EXPECT_EQ(serverAmount("coins"), int64_t(clientChips()));
    expectBalancesAgreeInEveryLine(4);
    size_t reports = 0;
    for (const Arrival& a : received())
        reports +=
            a.path == "game_user/bonus/collect" &&
            (a.text("bonus_type") == "daily_bell_bonus" || a.text("bonus_type") == "megacash_ball");
    EXPECT_EQ(reports, 2u);
}

// A report that fails leaves the server short unless it was counted before the reply was
// lost; the client credits once all the same, and the paid play's balance brings the server
// to it.
struct FailedReport {
    const char* command;
    bool serverShort;  // after the free play
};

class FailedBonusReportE2ETest : public BonusGamesE2ETest,
                                 public testing::WithParamInterface<FailedReport> {};

TEST_P(FailedBonusReportE2ETest, IsCreditedOnceAndTheNextBalanceBringsTheServerToIt) {
    startRun();
    const uint64_t start = clientChips();
    command(GetParam().command);
    playBonuses(false, true);
    ASSERT_EQ(bonusCredits.size(), 2u) << "the free play and the paid one, once each";
    EXPECT_EQ(clientChips(), start + uint64_t(bonusTotal()));
    EXPECT_EQ(serverAmount("coins"), int64_t(clientChips()));
    const std::string freeCredit = "free lotto credited " + std::to_string(bonusCredits[0]) +
                                   ": chips " + std::to_string(start + uint64_t(bonusCredits[0])) +
                                   "; server coins ";
    const std::string serverShort = freeCredit + std::to_string(start);
    bool sawShort = false;
    for (const std::string& line : lines) sawShort |= line == serverShort + " (the sides differ)";
    EXPECT_EQ(sawShort, GetParam().serverShort);
}

// The buyers' wheel's free spin reported in vain: its own balance update after the credit
// brings the server to the client at once.
TEST_P(FailedBonusReportE2ETest, TheBuyersWheelIsCreditedOnceAndItsBalanceBringsTheServerToIt) {
    startRun();
    lobby()->correctBonusCoinsUI(true);
    const uint64_t start = clientChips();
    command(GetParam().command);
    playBonuses(true, false);
    ASSERT_EQ(bonusCredits.size(), 2u) << "the free spin and the paid one, once each";
    EXPECT_EQ(clientChips(), start + uint64_t(bonusTotal()));
    EXPECT_EQ(serverAmount("coins"), int64_t(clientChips()));
    expectBalancesAgreeInEveryLine(2);
}

INSTANTIATE_TEST_SUITE_P(
    RefusedBadJsonOrSilent, FailedBonusReportE2ETest,
    testing::Values(FailedReport{R"({"command":"script","path":"game_user/bonus/collect",)"
                                 R"("reply":{"result":0},"times":1})",
                                 true},
                    FailedReport{R"({"command":"script","path":"game_user/bonus/collect",)"
                                 R"("reply":"{not json","times":1})",
                                 true},
                    FailedReport{
                        R"({"command":"drop_reply","path":"game_user/bonus/collect","count":1})",
                        false}));

// A paid form whose purchase fails stays as it was: nothing paid, the free forms' credits
// kept, both sides agreeing.
class FailedBonusPurchaseE2ETest
    : public BonusGamesE2ETest,
      public testing::WithParamInterface<host::DesktopStore::Behaviour::Answer> {};

TEST_P(FailedBonusPurchaseE2ETest, LeavesThePaidFormsAsTheyWere) {
    host::DesktopStore::Behaviour store;
    store.answer = GetParam();
    store.verdict = 3;
    host::DesktopStore::setBehaviour(store);
    startRun();
    lobby()->correctBonusCoinsUI(true);
    const uint64_t start = clientChips();
    playBonuses(true, true);
    ASSERT_EQ(bonusCredits.size(), 2u) << "the free forms only";
    EXPECT_EQ(clientChips(), start + uint64_t(bonusTotal()));
    EXPECT_EQ(serverAmount("coins"), int64_t(clientChips()));
    size_t notBought = 0;
    for (const std::string& line : lines)
        notBought +=
            line == "the paid spin was not bought" || line == "the paid play was not bought";
    EXPECT_EQ(notBought, 2u);
    expectBalancesAgreeInEveryLine(2);
}

INSTANTIATE_TEST_SUITE_P(CancelledRefusedOrSilent, FailedBonusPurchaseE2ETest,
                         testing::Values(host::DesktopStore::Behaviour::Answer::Cancel,
                                         host::DesktopStore::Behaviour::Answer::Verdict,
                                         host::DesktopStore::Behaviour::Answer::Silent));

// Both verifications go unanswered: the paid form stays as it was, and the purchase's retry,
// answered later, pays its coins once on both sides.
class UnansweredBonusPurchaseE2ETest : public BonusGamesE2ETest,
                                       public testing::WithParamInterface<bool> {};

TEST_P(UnansweredBonusPurchaseE2ETest, LeavesThePaidFormAndTheRetryPaysOnce) {
    const bool wheel = GetParam();
    startRun();
    if (wheel) lobby()->correctBonusCoinsUI(true);
    const uint64_t start = clientChips();
    int64_t purchased = 0;
    ChipsAccount::Subscription purchases =
        GameManager::getInstance()->chipsAccount().subscribe([&](const ChipsChange& change) {
            if (change.source == ChipsSource::Purchase) purchased += change.amount;
        });
    serverFault("drop_reply", 2);
    playBonuses(wheel, !wheel);
    ASSERT_EQ(bonusCredits.size(), 1u) << "the free form only";
    size_t notBought = 0;
    for (const std::string& line : lines)
        notBought +=
            line == "the paid spin was not bought" || line == "the paid play was not bought";
    EXPECT_EQ(notBought, 1u);
    EXPECT_TRUE(play([this] { return settled() && quiet(); }, 120));
    EXPECT_GT(purchased, 0) << "the retry's coins";
    EXPECT_EQ(clientChips(), start + uint64_t(bonusTotal()) + uint64_t(purchased));
    EXPECT_EQ(serverAmount("coins"), int64_t(clientChips()));
}

INSTANTIATE_TEST_SUITE_P(WheelOrLotto, UnansweredBonusPurchaseE2ETest, testing::Bool());

}  // namespace
