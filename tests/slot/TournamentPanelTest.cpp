/*
 * Takes a machine's tournament panel through whole rounds: connecting, showing the tier that fits
 * the bet, collecting points, closing with a rank and prize, and connecting again after a
 * thirty-second wait. The three tournaments are held by the app, while the panel that shows them
 * belongs to the machine, so the tests read both. Time moves only through advance and frame, which
 * makes the state between two frames testable. Loops that open several machines reset the director
 * before the next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameApplication.h"
#include "app/QMUserDefault.h"
#include "engagement/QMTournament.h"
#include "engagement/tournamentWin.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "server/ServerData.h"
#include "tests/support/MachineTest.h"
#include "tests/support/ServerJavaSide.h"

namespace {

// Fixture with a server side that can be switched on and off, and helpers to open, end and inspect
// a round.
class TournamentPanel : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        // The address is handed over, not the value, so a test can change online later and the
        // next connection attempt follows it.
        testing_support::installServerJavaSide(&online);
    }
    void TearDown() override {
        MachineTest::TearDown();
        // ServerData is a singleton, so it is destroyed here to keep one test's server state out
        // of the next.
        ServerData::destroyInstance();
    }

    // A machine whose panel has connected to a fresh round.
    void openWithRound(int code = 2001) {
        app->initiateTournament(0);
        openMachine(code);
        // Connecting takes time: until it is done the status label shows and the tournaments are
        // not yet children of the panel. Three seconds are enough for it to finish.
        advance(3.0);
    }
    // Null once the round has been closed and until the next one starts.
    QMTournament* tournament(int index) const { return app->tournaments[index]; }
    // Ends the shown round with the player at the rank; the results follow a frame later.
    void endRound(int rank, int64_t pool) {
        // All three get the same rank and pool, so the outcome does not depend on which tier is
        // visible.
        for (QMTournament* t : app->tournaments) {
            t->userRank = rank;
            t->finalPrizePool = pool;
        }
        // This only marks the round as over; the closing itself happens in the frame that follows.
        machine->setTournamentOver();
        frame();
    }
    // Finds the popup by its type among the machine's direct children. Null means no prize popup
    // is open, which is the expected state for ranks below third.
    tournamentWin* prizePopup() const {
        for (engine::Node* child : machine->getChildren()) {
            if (auto* popup = dynamic_cast<tournamentWin*>(child)) return popup;
        }
        return nullptr;
    }

    bool online = true;
};

TEST_F(TournamentPanel, ConnectingShowsTheRoundInThePanel) {
    openWithRound();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(tournament(i), nullptr);
        EXPECT_EQ(tournament(i)->getParent(), machine->tournamentBase);
    }
    EXPECT_FALSE(machine->tournamentStatusLabel->isVisible());
    EXPECT_FALSE(machine->tournamentRays[0]->isVisible());
}

// Exactly one tier must be visible after each bet, and activeTier must agree with what is visible.
TEST_F(TournamentPanel, TheTierFollowsTheBet) {
    struct Case {
        int bet;
        int shown;  // -1: the tier shown before stays
    };
    // Bets of 50 to 500 show tier 0, 501 to 10000 tier 1, and 50000 upwards tier 2. The bets 40,
    // 10001 and 20000 belong to no tier and must change nothing.
    const Case cases[] = {{50, 0},    {500, 0}, {501, 1},     {10000, 1}, {20000, -1},
                          {50000, 2}, {40, -1}, {5000000, 2}, {10001, -1}};
    openWithRound();
    for (const Case& c : cases) {
        // A bet of 1000 first brings up tier 1, so every row starts from the same state and a row
        // marked -1 expects tier 1 to remain.
        machine->currentBet = 1000;
        machine->setCurrentTournament();
        machine->currentBet = c.bet;
        machine->setCurrentTournament();
        int expected = c.shown < 0 ? 1 : c.shown;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tournament(i)->isVisible(), i == expected) << c.bet << " " << i;
            EXPECT_EQ(machine->activeTier[i], i == expected) << c.bet << " " << i;
        }
    }
}

// Machine 2028 counts a ninth of the win, rounded down: 900 gives 100 points and 8 gives none.
// Machine 2001 counts the win itself.
TEST_F(TournamentPanel, WinsArePointsOfTheVisibleTournament) {
    const struct {
        int code;
        uint64_t win;
        int64_t points;
    } cases[] = {{2001, 900, 900}, {2028, 900, 100}, {2028, 8, 0}};
    for (const auto& c : cases) {
        openWithRound(c.code);
        // 5000 lies in tier 1, so index 1 must receive the points and index 0 must stay at zero.
        machine->currentBet = 5000;
        machine->setCurrentTournament();
        machine->updateTournamentsData(c.win);
        EXPECT_EQ(tournament(1)->userPoints, c.points) << c.code;
        EXPECT_EQ(tournament(0)->userPoints, 0) << c.code;
        director()->reset();
        // This round never ended, so the app still holds its tournaments. They are released so
        // that the next row does not start with these points.
        app->releaseTournament();
    }
}

// The first three ranks get 60, 25 and 15 percent of the pool, rounded down: second place in a
// pool of 1000001 gets 250000. Lower ranks get nothing and see no prize popup.
TEST_F(TournamentPanel, TheRoundsEndPaysTheTopThreeAndNamesTheRank) {
    struct Case {
        int rank;
        int64_t pool;
        uint64_t prize;
        const char* verdict;  // "" when hidden
        const char* place;
    };
    const Case cases[] = {
        {1, 1000, 600, "Incredible!", "1st"}, {2, 1000001, 250000, "Incredible!", "2nd"},
        {3, 1000, 150, "Incredible!", "3rd"}, {4, 1000, 0, "Excellent!", "4th"},
        {11, 1000, 0, "Very Good!", "11st"},  {12, 1000, 0, "Very Good!", "12nd"},
        {13, 1000, 0, "Very Good!", "13rd"},  {31, 1000, 0, "Good!", "31st"},
        {50, 1000, 0, "Good!", "50th"},       {51, 1000, 0, "", "51st"},
    };
    for (const Case& c : cases) {
        openWithRound();
        QMUserDefault* record = QMUserDefault::getInstance();
        // The record keeps its count from one row to the next, so the check is made against the
        // count before this round's end.
        int wins = record->getIntegerForKey("wintournamentCount");
        // Connecting sends calls too; clearing them leaves only those made by the round's end to
        // be searched.
        ServerData::getInstance()->clearSentCallsForTest();
        endRound(c.rank, c.pool);

        EXPECT_EQ(app->tournaments[0], nullptr) << c.rank;
        EXPECT_EQ(machine->tournamentPrize, c.prize) << c.rank;
        EXPECT_EQ(machine->rankLabel->getString(), c.place);
        EXPECT_EQ(machine->verdictLabel->isVisible(), c.verdict[0] != 0) << c.rank;
        if (c.verdict[0]) {
            EXPECT_EQ(machine->verdictLabel->getString(), c.verdict);
        }
        EXPECT_EQ(machine->countdownLabel->getString(), "30");

        bool top = c.rank <= 3;
        tournamentWin* popup = prizePopup();
        EXPECT_EQ(popup != nullptr, top) << c.rank;
        EXPECT_EQ(record->getIntegerForKey("wintournamentCount"), wins + (top ? 1 : 0));
        bool reported = false;
        for (const auto& call : ServerData::getInstance()->sentCallsForTest()) {
            if (call.name == "updateData" && !call.args.empty() && call.args[0] == "win_tournament")
                reported = call.args[1] == "1" && call.args[3] == "singleincrement";
        }
        EXPECT_EQ(reported, top) << c.rank;
        if (popup) {
            EXPECT_EQ(popup->getLocalZOrder(), 9);
            // Read after the popup has opened, so the check shows that the prize is paid by
            // collect and not by opening the popup.
            uint64_t chips = machine->totalScore;
            popup->collect();
            EXPECT_EQ(machine->totalScore, chips + c.prize);
        }
        director()->reset();
    }
}

// Here the round ends by its own clock instead of by endRound. Closing drops the tournaments, so
// it has to wait until the tick that ended the round has returned.
TEST_F(TournamentPanel, ARoundEndingInItsOwnTickIsClosedOnTheNextFrame) {
    openWithRound();
    for (QMTournament* t : app->tournaments) {
        // One second left on the clock.
        t->remainingSeconds = 1;
        t->ticks = 299;
        t->minutes = 0;
        t->seconds = 1;
        t->userRank = 2;
        t->finalPrizePool = 1000;
    }
    QMTournament* first = tournament(0);
    // Stops at the very frame that raises the flag, because one more would already close the
    // round. The bound of 120 frames, two seconds, keeps the loop from running for ever if the
    // flag never comes.
    for (int i = 0; i < 120 && !app->tournamentRoundOver; ++i) advance(1.0 / 60);
    ASSERT_TRUE(app->tournamentRoundOver);
    // The frame whose tick ended the round keeps every tournament.
    EXPECT_EQ(tournament(0), first);
    EXPECT_EQ(machine->rankLabel, nullptr);
    frame();
    EXPECT_EQ(tournament(0), nullptr);
    ASSERT_NE(machine->rankLabel, nullptr);
    EXPECT_EQ(machine->rankLabel->getString(), "2nd");
    EXPECT_NE(prizePopup(), nullptr);
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("wintournament"), 1);
}

TEST_F(TournamentPanel, ThirtySecondsAfterTheEndANewRoundConnects) {
    openWithRound();
    endRound(20, 1000);
    advance(1.0);
    EXPECT_EQ(machine->countdownLabel->getString(), "29");
    // 29.5 seconds have now passed, just short of thirty, so the countdown must still show and no
    // new round may exist. The next second crosses the mark.
    advance(28.5);
    EXPECT_TRUE(machine->countdownLabel->isVisible());
    EXPECT_EQ(tournament(0), nullptr);
    advance(1.0);
    EXPECT_FALSE(machine->countdownLabel->isVisible());
    EXPECT_FALSE(machine->rankLabel->isVisible());
    // The new tournaments exist at once, but they join the panel only when connected, as the
    // status label shows.
    ASSERT_NE(tournament(0), nullptr);
    EXPECT_TRUE(machine->tournamentStatusLabel->isVisible());
    advance(3.0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tournament(i)->getParent(), machine->tournamentBase);
    EXPECT_FALSE(machine->tournamentStatusLabel->isVisible());
}

TEST_F(TournamentPanel, ShowingTheRoundHidesTheWaitingLabels) {
    openWithRound();
    endRound(20, 1000);
    ASSERT_TRUE(machine->rankLabel->isVisible());
    // Called during the wait, so the labels must disappear through showTournament itself and not
    // because thirty seconds ran out.
    machine->showTournament(0);
    for (engine::Label* label : {machine->nextInLabel, machine->countdownLabel,
                                 machine->verdictLabel, machine->finalRankTitleLabel,
                                 machine->rankLabel})
        EXPECT_FALSE(label->isVisible());
    ASSERT_NE(tournament(0), nullptr);
    EXPECT_EQ(tournament(0)->getParent(), machine->tournamentBase);
}

TEST_F(TournamentPanel, OfflineThePanelShowsTheRetryPlate) {
    online = false;
    openWithRound();
    ASSERT_NE(machine->retryButton, nullptr);
    EXPECT_EQ(machine->retryButton->getTag(), 2202);
    // The button sits two levels below the plate, hence the parent of its parent.
    engine::Node* plate = machine->retryButton->getParent()->getParent();
    EXPECT_EQ(plate->getParent(), machine->tournamentBase);
    // The tournaments are created even without a connection; they are just not attached to the
    // panel.
    EXPECT_EQ(tournament(0)->getParent(), nullptr);

    online = true;
    // Pressing retry must clear retryButton, so that no pointer to the removed plate's button
    // remains, and then start a new attempt.
    machine->retryButton->activate();
    EXPECT_EQ(machine->retryButton, nullptr);
    advance(3.0);
    EXPECT_EQ(tournament(0)->getParent(), machine->tournamentBase);
}

// The mark needs all three conditions: a rank below third, a player who is not a buyer, and no
// auto spin. Each later row breaks one of them.
TEST_F(TournamentPanel, TheWaitAfterALowRankMarksAnInterstitial) {
    const struct {
        int rank;
        bool buyer;
        bool autoSpin;
        bool due;
    } cases[] = {{4, false, false, true},
                 {2, false, false, false},
                 {4, true, false, false},
                 {4, false, true, false}};
    for (const auto& c : cases) {
        openWithRound();
        // Set before the round ends, because the wait that follows goes by it. It is written in
        // every row, as the record would otherwise keep the value of the row before.
        QMUserDefault::getInstance()->setBoolForKey("is_buyer", c.buyer);
        machine->isAutoSpinning = c.autoSpin;
        endRound(c.rank, 1000);
        if (c.rank <= 3) prizePopup()->collect();
        advance(1.0);
        EXPECT_EQ(machine->insideAdDue, c.due) << c.rank;
        // This passes the thirty seconds: the new round starts and the mark must be gone in every
        // case.
        advance(29.5);
        EXPECT_FALSE(machine->insideAdDue) << c.rank;
        director()->reset();
    }
}

TEST_F(TournamentPanel, TheSlideInConnectsWhenOnBoardingEnds) {
    openMachine();
    machine->onBoardingMode = true;
    // Taken before the call, which moves the panel to the left of its place at once; the slide
    // must end exactly here.
    engine::Vec2 home = machine->tournamentBase->getPosition();
    machine->updateStartTournamment();
    EXPECT_FALSE(machine->onBoardingMode);
    EXPECT_LT(machine->tournamentBase->getPositionX(), home.x);
    advance(1.9);
    EXPECT_FLOAT_EQ(machine->tournamentBase->getPositionX(), home.x);
    EXPECT_TRUE(machine->tournamentStatusLabel->isVisible());
}

}  // namespace
