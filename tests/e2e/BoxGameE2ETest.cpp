#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ChipsAccount.h"
#include "app/GameManager.h"
#include "app/userDataInfo.h"
#include "bonus/ReveZuVuvuZorAv.h"
#include "engine/MenuItem.h"
#include "engine/ui/Button.h"
#include "host/AutoplayBoxGame.h"
#include "host/PurchaseWatch.h"
#include "lobby/LobbyBottomBarTags.h"
#include "store/IAPHandler.h"
#include "tests/support/PurchaseGameTest.h"
#include "tools/gameserver/JsonRef.h"

namespace {

using host::PurchasePoint;

// The box game end to end: the host's player opens it in the lobby, buys the paid game from
// the desktop store when there is no free one, and plays it to its result; the server's
// balance then equals the client's.
class BoxGameE2ETest : public testing_support::PurchaseGameTest {
  protected:
    // Plays one game as the host does; false when it did not end in the game time.
    bool playBoxGame(int dealAt, unsigned seed) {
        driver = std::make_unique<host::AutoplayBoxGame>(
            dealAt, seed, [this](const std::string& line) { lines.push_back(line); });
        if (!driver->begin(lobby())) return false;
        return play(
            [this] {
                if (Lobby* shown = lobby()) driver->step(shown, kFastFrame);
                return driver->done();
            },
            300);
    }
    bool agree() {
        return play([this] { return quiet(); }, 20) &&
               int64_t(clientChips()) == serverAmount("coins");
    }
    std::string transcript() const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }
    json_int_t dealNoDeal(const char* key) {
        gameserver::JsonRef record = serverRecord();
        return gameserver::JsonRef::integer(json_object_get(record.get(), "deal_no_deal"), key);
    }
    bool said(const std::string& part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<host::AutoplayBoxGame> driver;
    std::vector<std::string> lines;
};

TEST_F(BoxGameE2ETest, AFreeGamePlayedToTheEndIsCountedOnceOnBothSides) {
    command(R"({"command":"guest_record","values":{"is_free_deal_no_deal_active":true}})");
    startRun();
    const int64_t start = serverAmount("coins");
    ASSERT_TRUE(playBoxGame(0, 7)) << transcript();
    EXPECT_TRUE(said("opened, a free game")) << transcript();
    ASSERT_TRUE(driver->played()) << transcript();
    EXPECT_GT(driver->win(), 0);
    ASSERT_TRUE(agree()) << "chips " << clientChips() << ", server " << serverAmount("coins");
    EXPECT_EQ(serverAmount("coins"), start + driver->win());
    EXPECT_FALSE(userDataInfo::getInstance()->getis_free_deal_no_deal_active());
    EXPECT_TRUE(
        json_is_false(json_object_get(serverRecord().get(), "is_free_deal_no_deal_active")));
    EXPECT_EQ(ReveZuVuvuZorAv::owedPaidGames(), 0);
}

TEST_F(BoxGameE2ETest, APaidGameBoughtFromTheStoreIsCountedOnceOnBothSides) {
    startRun();
    const int64_t start = serverAmount("coins");
    ASSERT_TRUE(playBoxGame(1, 3)) << transcript();
    EXPECT_TRUE(said("bought: the paid board is open")) << transcript();
    ASSERT_TRUE(driver->played()) << transcript();
    ASSERT_TRUE(agree()) << "chips " << clientChips() << ", server " << serverAmount("coins");
    EXPECT_EQ(serverAmount("coins"), start + driver->win());
    EXPECT_EQ(dealNoDeal("paid_games"), 1);
    EXPECT_EQ(dealNoDeal("last_paid_chips"), driver->win());
    EXPECT_EQ(ReveZuVuvuZorAv::owedPaidGames(), 0);
}

// Both verifications refused: the page stays as it was and nothing is owed or paid.
TEST_F(BoxGameE2ETest, AFailedVerificationLeavesThePaidPageAsItWas) {
    startRun();
    const int64_t start = serverAmount("coins");
    serverFault("fail", 2);
    ASSERT_TRUE(playBoxGame(1, 3)) << transcript();
    EXPECT_TRUE(said("the purchase ended without a game; the page stays")) << transcript();
    EXPECT_FALSE(driver->played());
    ASSERT_TRUE(agree());
    EXPECT_EQ(serverAmount("coins"), start);
    EXPECT_EQ(ReveZuVuvuZorAv::owedPaidGames(), 0);
}

// Both verifications go unanswered: the page stays as it was, nothing owed, until the
// purchase's retry is answered; then the page plays the game, once.
TEST_F(BoxGameE2ETest, AnUnansweredVerificationLeavesThePageUntilItsRetryIsAnswered) {
    startRun();
    engine::MenuItem* button = engine::MenuItem::findBelow(lobby(), MEGA_BONUS_BUTTON_TAG);
    ASSERT_NE(button, nullptr);
    button->activate();
    auto game = [this] {
        return dynamic_cast<ReveZuVuvuZorAv*>(lobby()->getChildByTag(MEGA_BONUS_LAYER_TAG));
    };
    ASSERT_TRUE(play(
        [&] {
            if (game() && game()->welcomeLayer()) game()->closeWelcome();
            return game() && game()->paidPage() && !game()->isBusy;
        },
        30));
    serverFault("drop_reply", 2);
    game()->buyButton()->dispatchTouchEvent(engine::ui::Widget::TouchEventType::ENDED);
    play([] { return false; }, 10);
    ASSERT_NE(game(), nullptr);
    EXPECT_NE(game()->paidPage(), nullptr);
    EXPECT_FALSE(game()->paidGameInPlay());
    EXPECT_EQ(ReveZuVuvuZorAv::owedPaidGames(), 0);
    ASSERT_TRUE(play([&] { return game() && game()->paidGameInPlay(); }, 90));
    EXPECT_EQ(game()->paidPage(), nullptr);
    EXPECT_EQ(ReveZuVuvuZorAv::owedPaidGames(), 1);
    EXPECT_TRUE(play([this] { return settled(); }, 20));
    EXPECT_EQ(ReveZuVuvuZorAv::owedPaidGames(), 1);
}

// The process dies once the verification has left: the next start settles the purchase, owes
// the game, and the game opened plays it in place of its page, once.
TEST_F(BoxGameE2ETest, APaidGameCutByACrashIsOwedAtTheRestartAndPaidOnce) {
    startRun(PurchasePoint::Sent);
    const int64_t start = serverAmount("coins");
    playBoxGame(2, 5);
    ASSERT_TRUE(watch->crashed()) << transcript();
    crash();
    startRun();
    ASSERT_TRUE(play([this] { return settled(); }, 90));
    EXPECT_EQ(ReveZuVuvuZorAv::owedPaidGames(), 1);
    lines.clear();
    ASSERT_TRUE(playBoxGame(2, 5)) << transcript();
    EXPECT_TRUE(said("an owed paid game starts in place of the page")) << transcript();
    EXPECT_FALSE(said("buying")) << transcript();
    ASSERT_TRUE(driver->played()) << transcript();
    ASSERT_TRUE(agree()) << "chips " << clientChips() << ", server " << serverAmount("coins");
    EXPECT_EQ(serverAmount("coins"), start + driver->win());
    EXPECT_EQ(dealNoDeal("paid_games"), 1);
    EXPECT_EQ(ReveZuVuvuZorAv::owedPaidGames(), 0);
}

// The game's report answered with an error, with bad JSON or not at all: the client credits the
// win once all the same, and the next balance update brings the server to it.
class BoxGameReportE2ETest : public BoxGameE2ETest {
  protected:
    // A silent server has counted the report all the same; a refusing one has not.
    void playWithFailedReport(bool free, const std::string& fault, bool serverCounted = false) {
        if (free) {
            command(R"({"command":"guest_record","values":{"is_free_deal_no_deal_active":true}})");
        }
        startRun();
        const int64_t start = serverAmount("coins");
        int credits = 0;
        ChipsAccount::Subscription counting = GameManager::getInstance()->chipsAccount().subscribe(
            [&credits](const ChipsChange& change) {
                credits += change.source == ChipsSource::BonusGame;
            });
        driver = std::make_unique<host::AutoplayBoxGame>(
            0, 11, [this](const std::string& line) { lines.push_back(line); });
        ASSERT_TRUE(driver->begin(lobby()));
        // The free game reports its start as well: the fault waits for the last pick.
        bool faulted = false;
        ASSERT_TRUE(play(
            [&] {
                auto* game =
                    dynamic_cast<ReveZuVuvuZorAv*>(lobby()->getChildByTag(MEGA_BONUS_LAYER_TAG));
                if (!faulted && game && game->game.finalStage()) {
                    command(fault);
                    faulted = true;
                }
                driver->step(lobby(), kFastFrame);
                return driver->done();
            },
            300))
            << transcript();
        EXPECT_EQ(said("opened, a free game"), free) << transcript();
        ASSERT_TRUE(driver->played()) << transcript();
        EXPECT_EQ(credits, 1);
        EXPECT_EQ(int64_t(clientChips()), start + driver->win());
        play([this] { return quiet(); }, 5);
        // The free game's win reaches the server through its report alone.
        if (free) {
            EXPECT_EQ(serverAmount("coins"), serverCounted ? start + driver->win() : start);
        }
        lobby()->updateTotalChips(0);
        EXPECT_TRUE(play([this] { return quiet(); }, 20));
        EXPECT_EQ(serverAmount("coins"), int64_t(clientChips()));
    }
};

TEST_F(BoxGameReportE2ETest, AFreeGamesResultAnsweredWithAnError) {
    playWithFailedReport(
        true, R"({"command":"fail","count":1,"status":500,"path":"game/user/deal_no_deal/index"})");
}

TEST_F(BoxGameReportE2ETest, AFreeGamesResultAnsweredWithBadJson) {
    playWithFailedReport(true, R"({"command":"script","times":1,"reply":"{not json",)"
                               R"("path":"game/user/deal_no_deal/index"})");
}

TEST_F(BoxGameReportE2ETest, AFreeGamesResultMetWithSilence) {
    playWithFailedReport(
        true, R"({"command":"drop_reply","count":1,"path":"game/user/deal_no_deal/index"})", true);
}

TEST_F(BoxGameReportE2ETest, APaidGamesChipsMetWithSilence) {
    playWithFailedReport(false, R"({"command":"drop_reply","count":1,"path":"update/inapp_chips"})");
}

TEST_F(BoxGameReportE2ETest, APaidGamesChipsAnsweredWithBadJson) {
    playWithFailedReport(false, R"({"command":"script","times":1,"reply":"{not json",)"
                                R"("path":"update/inapp_chips"})");
}

TEST_F(BoxGameReportE2ETest, APaidGamesNewTotalAnsweredWithAnError) {
    playWithFailedReport(
        false, R"({"command":"fail","count":1,"status":500,"path":"game_user/update_data"})");
}

TEST_F(BoxGameReportE2ETest, APaidGamesChipsAnsweredWithAnError) {
    playWithFailedReport(
        false, R"({"command":"fail","count":1,"status":500,"path":"update/inapp_chips"})");
}

}  // namespace
