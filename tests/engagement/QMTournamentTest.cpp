/*
 * Checks a tournament round of 300 one-second ticks in which a user plays against 99 bots. Clock
 * ticks raise the prize pool and the bots' points, while updateMyPts adds to the user's points and
 * ranks the players again. Three rows then show the user and two neighbours, with index 0 at the
 * bottom and 2 at the top. The clock needs both setSch and a place on the running scene, so tests
 * about ranks alone leave the tournament off the scene and move the scores by hand. Bots' pictures
 * come through a scripted transport that answers only when a test tells it to.
 */
#include "engagement/QMTournament.h"

#include <gtest/gtest.h>

#include <string>

#include "engagement/QMPlayer.h"
#include "engagement/QMPlayerView.h"
#include "engine/AssetCatalog.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "engine/network/ScriptedTransport.h"
#include "server/RemoteSprite.h"
#include "tests/support/EngineTest.h"

namespace {

// Declares the pictures and fonts before the tournament is created, since its rows are built at
// once. The tournament is retained because some tests never add it to a scene, and TearDown gives
// that reference back after taking it off its parent.
class QMTournamentTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AssetCatalog* assets = engine::AssetCatalog::getInstance();
        assets->declareImage("tournament/qmt_ranking_base.png", engine::Size(300, 560));
        for (const char* name :
             {"tournament/qmt_player_box1.png", "tournament/qmt_player_box2.png",
              "tournament/qmt_player_box3.png"})
            assets->declareImage(name, engine::Size(280, 90));
        for (const char* name :
             {"tournament/qmt_prize_pool_red.png", "tournament/qmt_prize_pool_blue.png",
              "tournament/qmt_prize_pool_green.png"})
            assets->declareImage(name, engine::Size(280, 80));
        for (const char* name :
             {"tournament/qmt_loading_person.png", "tournament/qmt_person_male.png",
              "tournament/qmt_redCircle.png", "tournament/qmt_blueCircle.png",
              "tournament/qmt_greenCircle.png"})
            assets->declareImage(name, engine::Size(60, 60));
        for (const char* font : {"fonts/DS-DIGIT.TTF", "fonts/TT0504M_.TTF"})
            assets->declareFile(font);
        scene = runScene();
        tournament = QMTournament::getInstance(1);
        ASSERT_NE(tournament, nullptr);
        tournament->retain();
    }
    void TearDown() override {
        tournament->removeFromParentAndCleanup(true);
        tournament->release();
        EngineTest::TearDown();
    }
    // Joins the scene first and starts the clock second; each advance of one second is then one
    // tick.
    void show() {
        scene->addChild(tournament);
        tournament->setSch();
    }
    QMPlayerView* row(int i) const { return tournament->getRows().at(size_t(i)); }
    std::string rankText(int i) const { return row(i)->rankLabel->getString(); }
    // The circle's picture, "" when hidden.
    std::string circle(int i) const {
        // Compares by texture key, which for a declared picture is its path, so a test can name
        // the file it expects.
        engine::Sprite* sprite = row(i)->rankCircle;
        return sprite->isVisible() ? sprite->getTexture()->getKey() : std::string();
    }
    // All bots at their final scores.
    void botsFinish() { tournament->updateBotsPoints(1); }
    // The final score of the bot holding this rank once every bot has finished.
    int64_t scoreOfRank(int rank) const {
        // The players are kept in rank order, so rank 40 sits at index 39. This gives a bot's
        // score only while the user is last; once the user climbs, the bots passed move down one
        // index.
        return tournament->getPlayers().at(size_t(rank - 1))->getplayerPoints();
    }

    // The header of a 2-pixel-wide PNG: all the engine reads of a picture.
    static std::string tinyPng() {
        // The length of 29 is passed because the text contains zero bytes, and without it the
        // string would end at the first of them. The four zero bytes added below take the place of
        // the checksum.
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x01\x08\x06\0\0\0", 29);
        return png + std::string(4, '\0');
    }

    engine::Scene* scene = nullptr;
    QMTournament* tournament = nullptr;
};

TEST_F(QMTournamentTest, AFreshRoundShowsTheUserLast) {
    ASSERT_EQ(tournament->getRows().size(), 3u);
    EXPECT_EQ(rankText(0), "Win\n To\nRank");
    EXPECT_EQ(row(0)->pointsLabel->getString(), "0");
    EXPECT_EQ(rankText(1), "99");
    EXPECT_EQ(rankText(2), "98");
    EXPECT_EQ(tournament->user()->getplayerTargetWin(), tournament->target);
    // The leading bot ends 100 points short of the user's target, so a user who reaches the target
    // passes it.
    EXPECT_EQ(tournament->getPlayers().at(0)->getplayerTargetWin(), tournament->target - 100);
    EXPECT_LE(tournament->currentPrizePool, tournament->finalPrizePool * 4 / 100);
}

TEST_F(QMTournamentTest, TheUsersRowShowsTheStoredProfilePictureFromTheStart) {
    const std::string png = tinyPng();
    EXPECT_EQ(row(0)->getplayerImg()->getTexture()->getKey(), "tournament/qmt_person_male.png");
    // Stored only after the fixture's tournament was built with the default picture, so a second
    // tournament is needed to show that the stored one is read at the start.
    engine::UserDefault::getInstance()->setDataForKey("fb_image", png);
    QMTournament* withPicture = QMTournament::getInstance(2);
    ASSERT_NE(withPicture, nullptr);
    EXPECT_EQ(withPicture->getRows().at(0)->getplayerImg()->getTexture()->getKey(), "fb_image");
}

// Follows the round tick by tick. The pool never falls and is full at tick 290, not at 289; the
// bots all stand at their targets at tick 295, while at 294 at least one is still short.
TEST_F(QMTournamentTest, AFullRoundOfThreeHundredTicks) {
    show();
    int64_t lastPool = tournament->currentPrizePool;
    for (int tick = 1; tick <= 300; ++tick) {
        advance(1.0);
        ASSERT_EQ(tournament->ticks, tick);
        ASSERT_EQ(tournament->remainingSeconds, 300 - tick);
        ASSERT_GE(tournament->currentPrizePool, lastPool);
        ASSERT_LE(tournament->currentPrizePool, tournament->finalPrizePool);
        lastPool = tournament->currentPrizePool;
        if (tick == 289) {
            ASSERT_LT(tournament->currentPrizePool, tournament->finalPrizePool);
        }
        if (tick == 290) {
            EXPECT_EQ(tournament->currentPrizePool, tournament->finalPrizePool);
        }
        if (tick == 294) {
            int below = 0;
            // Adds 1 for each bot still under its target. Id 100 is the user, who scores nothing
            // here and must be left out.
            for (const QMPlayer* p : tournament->getPlayers())
                below += p->getplayerId() != 100 && p->getplayerPoints() < p->getplayerTargetWin();
            EXPECT_GT(below, 0);
        }
        if (tick == 295) {
            for (const QMPlayer* p : tournament->getPlayers()) {
                if (p->getplayerId() != 100) {
                    EXPECT_EQ(p->getplayerPoints(), p->getplayerTargetWin()) << p->getplayerId();
                }
            }
        }
    }
    EXPECT_EQ(tournament->minutes, 0);
    EXPECT_EQ(tournament->seconds, 0);
    // The clock has stopped.
    advance(3.0);
    // Three more seconds must not add ticks beyond 300.
    EXPECT_EQ(tournament->ticks, 300);
    const auto& players = tournament->getPlayers();
    for (size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(players[i]->getplayerRank(), int(i + 1));
        if (i > 0) {
            // Equal points are allowed between neighbours, but the ranks still run from 1 upwards
            // without gaps or repeats.
            EXPECT_GE(players[i - 1]->getplayerPoints(), players[i]->getplayerPoints());
        }
    }
    EXPECT_EQ(tournament->userRank, 100);
}

// Starting the clock off the scene does not make it tick, and the ten seconds are not made up
// later. show then calls setSch a second time, and three seconds still give exactly three ticks,
// 5:00 to 4:57, so the second call does not double the clock.
TEST_F(QMTournamentTest, TheClockStandsStillOffTheRunningScene) {
    tournament->setSch();
    advance(10.0);
    EXPECT_EQ(tournament->ticks, 0);
    EXPECT_EQ(tournament->minutes, 5);
    show();
    advance(3.0);
    EXPECT_EQ(tournament->ticks, 3);
    EXPECT_EQ(tournament->minutes, 4);
    EXPECT_EQ(tournament->seconds, 57);
}

TEST_F(QMTournamentTest, TheRowsFollowTheUser) {
    // Fixes the bots' scores, so that the ranks below depend on the user's points alone.
    botsFinish();
    // Rank 100 without points keeps the invitation.
    EXPECT_EQ(rankText(0), "Win\n To\nRank");
    EXPECT_EQ(rankText(1), "99");
    EXPECT_EQ(rankText(2), "98");

    // In the middle: the rank above on top, the rank below at the bottom.
    tournament->updateMyPts(long(scoreOfRank(40) + 1));
    // One point more than the bot at rank 40 takes that rank and pushes the bot to 41, which the
    // bottom row shows.
    EXPECT_EQ(tournament->userRank, 40);
    EXPECT_EQ(rankText(2), "39");
    EXPECT_EQ(rankText(1), "40");
    EXPECT_EQ(rankText(0), "41");
    // Yellow marks the user's row, here the middle one.
    EXPECT_EQ(row(1)->rankLabel->getColor(), engine::Color3B(255, 255, 0));
    EXPECT_EQ(row(1)->getplayerPoints(), tournament->user()->getplayerPoints());
    // The new rank pulses.
    EXPECT_GT(row(1)->rankLabel->getNumberOfRunningActions(), 0u);

    // First: the user on top.
    tournament->updateMyPts(long(tournament->target));
    // The points are added to those already held, so the total is above the target and above the
    // bots.
    EXPECT_EQ(tournament->userRank, 1);
    EXPECT_EQ(rankText(2), "1");
    EXPECT_EQ(rankText(1), "2");
    EXPECT_EQ(rankText(0), "3");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(circle(i), "tournament/qmt_greenCircle.png");
}

// A single point replaces the invitation with the rank itself, although the rank is still 100.
// With nobody below, the user stays in the bottom row and the two rows above show 99 and 98.
TEST_F(QMTournamentTest, TheLastRankShowsTheTwoAbove) {
    botsFinish();
    // One point: still under every bot.
    tournament->updateMyPts(1);
    EXPECT_EQ(tournament->userRank, 100);
    EXPECT_EQ(rankText(0), "100");
    EXPECT_EQ(rankText(1), "99");
    EXPECT_EQ(rankText(2), "98");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(circle(i), "");
}

TEST_F(QMTournamentTest, CirclesByTheRowsRank) {
    botsFinish();
    // Both scores are read while the user is still last. After the first move the bots below rank
    // 30 shift by one, and index 49 would hold another bot.
    const int64_t thirtieth = scoreOfRank(30);
    const int64_t fiftieth = scoreOfRank(50);
    tournament->updateMyPts(long(thirtieth + 1));
    ASSERT_EQ(tournament->userRank, 30);
    EXPECT_EQ(circle(2), "tournament/qmt_blueCircle.png");  // 29
    EXPECT_EQ(circle(1), "tournament/qmt_blueCircle.png");  // 30
    EXPECT_EQ(circle(0), "tournament/qmt_redCircle.png");   // 31
    // updateMyPts takes a difference, so the points held are subtracted. The result brings the
    // user down from rank 30 to 50, where red ends and 51 has no circle.
    tournament->updateMyPts(long(fiftieth + 1 - tournament->user()->getplayerPoints()));
    ASSERT_EQ(tournament->userRank, 50);
    EXPECT_EQ(circle(1), "tournament/qmt_redCircle.png");  // 50
    EXPECT_EQ(circle(0), "");                              // 51
}

TEST_F(QMTournamentTest, TheLastTenSecondsShowInRed) {
    show();
    // Sets the clock to 0:12 without playing the round. The tick count has to agree with it: 300 -
    // 288 = 12.
    tournament->minutes = 0;
    tournament->seconds = 12;
    tournament->ticks = 288;
    advance(1.0);
    EXPECT_EQ(tournament->minutesLabel->getString(), "00");
    EXPECT_EQ(tournament->secondsLabel->getString(), "11");
    EXPECT_TRUE(tournament->colonLabel->isVisible());
    advance(1.0);
    EXPECT_EQ(tournament->secondsLabel->getString(), "10");
    // From 10 seconds on, the seconds stand alone in the colon's place, and 9 is shown without a
    // leading zero.
    EXPECT_FALSE(tournament->colonLabel->isVisible());
    EXPECT_FALSE(tournament->minutesLabel->isVisible());
    EXPECT_EQ(tournament->secondsLabel->getPosition(), tournament->colonLabel->getPosition());
    EXPECT_EQ(tournament->secondsLabel->getColor(), engine::Color3B(255, 0, 0));
    advance(1.0);
    EXPECT_EQ(tournament->secondsLabel->getString(), "9");
}

TEST_F(QMTournamentTest, EveryReRankPlacesTheBotsPicturesAnewFromTheCache) {
    auto* transport = dynamic_cast<engine::network::ScriptedTransport*>(
        engine::network::HttpClient::getInstance()->getTransport());
    ASSERT_NE(transport, nullptr);
    const std::string png = tinyPng();
    // Answers both requests and gives each a frame, so that the pictures have landed before the
    // ranks are made again.
    while (transport->unanswered() > 0) {
        transport->queueResponse(200, png);
        ASSERT_TRUE(transport->deliverNext());
        frame();
    }
    const size_t requests = transport->exchanges().size();
    EXPECT_EQ(requests, 2u) << "the two bots shown at the start";
    // These pointers serve only to compare addresses, as the sprites may be gone after the next
    // call.
    engine::Sprite* before[] = {row(1)->getplayerImg(), row(2)->getplayerImg()};
    // Adding 0 points changes no rank but still runs the ranking, so the rows keep their bots and
    // any new sprite comes from the re-rank itself.
    tournament->updateMyPts(0);
    const auto& players = tournament->getPlayers();
    for (int i = 1; i <= 2; ++i) {
        auto* picture = dynamic_cast<RemoteSprite*>(row(i)->getplayerImg());
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture, before[i - 1]) << "a new sprite for the same bot";
        EXPECT_TRUE(picture->isDownloaded());
        // With 100 players, row 1 is index 98, rank 99, and row 2 is index 97, rank 98.
        const int number = players.at(players.size() - 1 - size_t(i))->getplayerImageIndex();
        EXPECT_NE(picture->getURL().find("/" + std::to_string(number) + "."), std::string::npos);
    }
    // No further request went out, so the new sprites took their pictures from the cache.
    EXPECT_EQ(transport->exchanges().size(), requests);
}

TEST_F(QMTournamentTest, ABotsPictureLandingAfterTheUserTookItsRowStaysOffTheRow) {
    auto* transport = dynamic_cast<engine::network::ScriptedTransport*>(
        engine::network::HttpClient::getInstance()->getTransport());
    ASSERT_NE(transport, nullptr);
    ASSERT_EQ(transport->unanswered(), 2u) << "both bots' pictures still on their way";
    engine::Sprite* botPictures[] = {row(1)->getplayerImg(), row(2)->getplayerImg()};
    // Moves the user from last to first while the requests of the old rows are still open, the
    // case in which a late answer meets a row with a new owner.
    tournament->updateMyPts(1000000);
    ASSERT_EQ(tournament->userRank, 1);
    // First of 100: the user moves into the top row, whose sprite is still the bot's.
    ASSERT_EQ(row(2)->getplayerImg(), botPictures[1]);
    const std::string png = tinyPng();
    while (transport->unanswered() > 0) {
        transport->queueResponse(200, png);
        ASSERT_TRUE(transport->deliverNext());
        frame();
    }
    // The late picture belonged to the bot that held this row, so the user's own picture must
    // remain.
    EXPECT_EQ(row(2)->getplayerImg()->getTexture()->getKey(), "tournament/qmt_person_male.png");
    for (int i : {0, 1}) {
        auto* picture = dynamic_cast<RemoteSprite*>(row(i)->getplayerImg());
        ASSERT_NE(picture, nullptr) << i;
        // The lower rows hold bots again, and there the downloaded picture does land, stored under
        // its URL.
        EXPECT_EQ(picture->getTexture()->getKey(), picture->getURL()) << i;
    }
}

TEST(QMPlayerView, ThePictureUrlTakesTheNumberOnly) {
    // The first pattern shows the plain case. In the second only %d gives way to the number, while
    // %s before it and %n after it stay as written.
    EXPECT_EQ(QMPlayerView::pictureUrl("http://127.0.0.1:8080/pictures/%d.png", 1207),
              "http://127.0.0.1:8080/pictures/1207.png");
    // Anything else in the pattern is text, never a format.
    EXPECT_EQ(QMPlayerView::pictureUrl("http://h/%s/%d%n.png", 5), "http://h/%s/5%n.png");
}

}  // namespace
