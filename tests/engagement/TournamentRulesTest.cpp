/*
 * Pins the arithmetic of the tournaments: tiers, targets, bot scores, the pool, rounding, ranks
 * and pictures. Functions that take their random draw as an argument are compared with exact
 * results, while those that draw for themselves run on a fixed seed and are held to ranges. The
 * ranking tests work on a vector of retained players that rank reorders in place, so the order
 * left by one call is the input of the next.
 */
#include "engagement/TournamentRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engagement/QMPlayer.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "tests/support/EngineTest.h"

namespace rules = tournament_rules;

namespace {

// Both bounds are fixed multiples of the largest bet: 500 * 92.15 = 46,075 and 500 * 261.9 =
// 130,950. The largest pair, 46,075,000 and 130,950,000, is past the range where a float holds
// each whole number, yet both are multiples of 8 and so can be held exactly.
TEST(TournamentRules, TheTierTableInSinglePrecision) {
    struct Row {
        int id;
        int64_t minBet, maxBet;
        int32_t unit;
        int64_t low, high;
    };
    const Row rows[] = {{1, 50, 500, 100, 46075, 130950},
                        {2, 1000, 10000, 1000, 921500, 2619000},
                        {3, 50000, 500000, 10000, 46075000, 130950000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        rules::Tier tier = rules::tierOf(row.id);
        EXPECT_EQ(tier.minBet, row.minBet);
        EXPECT_EQ(tier.maxBet, row.maxBet);
        EXPECT_EQ(tier.unit, row.unit);
        EXPECT_EQ(rules::lowScore(tier.maxBet), row.low);
        EXPECT_EQ(rules::highScore(tier.maxBet), row.high);
    }
}

TEST(TournamentRules, TheTargetIsRoundedDownToTheUnit) {
    // x = 46,075 + 105 = 46,180.
    EXPECT_EQ(rules::targetOf(46075, 130950, 100, 105), 46100);
    // A draw of 0 still rounds, so a target can lie below the low bound: 46,075 becomes 46,000.
    // The next draw, 1,697,499, is one less than the span 2,619,000 - 921,500 and gives 2,618,999,
    // cut to 2,618,000.
    EXPECT_EQ(rules::targetOf(46075, 130950, 100, 0), 46000);
    EXPECT_EQ(rules::targetOf(921500, 2619000, 1000, 1697499), 2618000);
    // The strongest bot finishes one unit under the target.
    std::vector<int64_t> scores = rules::finalScores(46100, 100, true);
    EXPECT_EQ(scores[0], 46000);
    // Slot 99, the last of the hundred, holds the target itself.
    EXPECT_EQ(scores[99], 46100);
    // 6-9 % of the target, rounded down.
    EXPECT_EQ(rules::finalPoolOf(46150, 0), 2769);
    // The second argument is added to 6: with 3 it is 9 % of 46,150, and 4,153.5 is cut to 4,153.
    EXPECT_EQ(rules::finalPoolOf(46150, 3), 4153);
}

// With the flag set, the last two digits decide: up to 25 goes down to the hundred, 26 to 74
// becomes 50 and from 75 it goes up. Without it the value is cut down to the unit.
TEST(TournamentRules, UnitRoundingOfTournamentOneGoesByTheFifty) {
    const int64_t cases[][2] = {{12325, 12300}, {12326, 12350}, {12374, 12350}, {12375, 12400},
                                {12300, 12300}, {12399, 12400}};
    for (const auto& c : cases) EXPECT_EQ(rules::roundToUnit(c[0], 100, true), c[1]) << c[0];
    EXPECT_EQ(rules::roundToUnit(1234999, 1000, false), 1234000);
    EXPECT_EQ(rules::roundToUnit(46075999, 10000, false), 46070000);
}

TEST(TournamentRules, BotsFinishInTheirBands) {
    engine::Random::seed(11);
    const int64_t target = 2000000;
    // The percentages are taken of the strongest bot's score, 1,999,000, not of the target. So
    // slot 1 gets 98 %, 1,959,020, cut to 1,959,000.
    const double base = double(target - 1000);
    std::vector<int64_t> scores = rules::finalScores(target, 1000, false);
    EXPECT_EQ(scores[1], rules::roundToUnit(int64_t(std::floor(0.98 * base)), 1000, false));
    EXPECT_EQ(scores[2], rules::roundToUnit(int64_t(std::floor(0.95 * base)), 1000, false));
    struct Band {
        int first, last, low, high;
    };
    // The last two bands share 5 and 6 %, and nothing orders the bots inside a band, so a higher
    // slot may hold a higher score.
    const Band bands[] = {{3, 19, 90, 94}, {20, 39, 70, 89}, {40, 59, 30, 69},
                          {60, 79, 5, 29}, {80, 98, 2, 6}};
    for (const Band& band : bands) {
        for (int i = band.first; i <= band.last; ++i) {
            SCOPED_TRACE(i);
            // Cutting down to the unit can take up to 999 off, hence the slack of 1,000 at the
            // lower end.
            EXPECT_GE(scores[i], band.low / 100.0 * base - 1000);
            EXPECT_LE(scores[i], band.high / 100.0 * base);
            EXPECT_EQ(scores[i] % 1000, 0);
        }
        EXPECT_EQ(rules::botPercent(band.first, 0), band.low);
        EXPECT_EQ(rules::botPercent(band.last, uint32_t(band.high - band.low)), band.high);
    }
}

// The pictures are one run of a hundred successive numbers that starts one above a multiple of
// 100, such as 1 to 100 or 1901 to 2000. Comparing with the sorted copy shows both that none is
// missing or doubled and that the order was mixed.
TEST(TournamentRules, APictureBlockOfAHundredIsShuffled) {
    engine::Random::seed(3);
    engine::srand(7);
    std::vector<int32_t> pictures = rules::pictureNumbers();
    ASSERT_EQ(pictures.size(), 100u);
    std::vector<int32_t> sorted = pictures;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ((sorted.front() - 1) % 100, 0);
    for (size_t i = 1; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], sorted[i - 1] + 1);
    EXPECT_GE(sorted.front(), 1);
    EXPECT_LE(sorted.back(), 2000);
    EXPECT_NE(pictures, sorted);
}

// With one step left the whole gap is closed, without jitter or a skipped step, whatever the seed.
// Mind the arguments: botAfterStep takes the present score first and poolAfterStep the final pool
// first.
TEST(TournamentRules, AStepWithOneLeftReachesTheTarget) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::seed(seed);
        EXPECT_EQ(rules::botAfterStep(0, 46000, 1, 100, true), 46000);
        EXPECT_EQ(rules::poolAfterStep(4000, 12, 1), 4000);
    }
}

TEST(TournamentRules, BotStepsStayOnTheUnitAndUnderTheTarget) {
    engine::Random::seed(9);
    int skipped = 0;
    for (int n = 0; n < 200; ++n) {
        int64_t next = rules::botAfterStep(10000, 130000, 20, 100, true);
        // A step that is taken adds at least 3,000, so an unchanged score can only mean a skipped
        // one.
        if (next == 10000) ++skipped;
        EXPECT_LE(next, 130000);
        EXPECT_EQ(next % 50, 0);
        // Step 6,000 with a jitter in [-3,000, 3,000).
        if (next != 10000) {
            EXPECT_TRUE(next >= 13000 && next <= 19000) << next;
        }
    }
    EXPECT_GT(skipped, 20);
    EXPECT_LT(skipped, 80);
}

TEST(TournamentRules, PoolSteps) {
    engine::Random::seed(4);
    // Two steps left: half of what is missing, no jitter.
    EXPECT_EQ(rules::poolAfterStep(1000, 0, 2), 500);
    // Nothing to step by: the final pool at once.
    EXPECT_EQ(rules::poolAfterStep(1000, 995, 10), 1000);
    // A tenth of 10,000 is 1,000, and the jitter moves it by up to half of itself, which gives 500
    // to 1,499.
    for (int n = 0; n < 100; ++n) {
        int64_t next = rules::poolAfterStep(10000, 0, 10);
        EXPECT_GE(next, 500);
        EXPECT_LT(next, 1500);
    }
    // One coin over three steps divides to 0, so the pool jumps to its end.
    EXPECT_EQ(rules::poolAfterStep(10000, 9999, 3), 10000);
}

// Holds the players in ranking order. Each one is retained as it enters the vector and released in
// TearDown, and getInstance has to hand out a new player at each call for the ids to differ.
class TournamentRanking : public testing_support::EngineTest {
  protected:
    void TearDown() override {
        for (QMPlayer* player : players) player->release();
        EngineTest::TearDown();
    }
    QMPlayer* add(int id, int64_t points) {
        QMPlayer* player = QMPlayer::getInstance();
        player->retain();
        player->set(id);
        player->setplayerPoints(points);
        players.push_back(player);
        return player;
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const QMPlayer* player : players) out.push_back(player->getplayerId());
        return out;
    }
    std::vector<QMPlayer*> players;
};

// Equal points keep the order the vector had before the call, so earlier calls matter. At 51 each,
// the user stays ahead of player 2 because the second ranking put it there.
TEST_F(TournamentRanking, TiesKeepTheOlderOrder) {
    add(1, 100);
    QMPlayer* second = add(2, 50);
    QMPlayer* user = add(100, 50);
    rules::rank(players);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 100}));
    EXPECT_EQ(user->getplayerRank(), 3);
    // One more coin decides.
    user->setplayerPoints(51);
    rules::rank(players);
    EXPECT_EQ(ids(), (std::vector<int>{1, 100, 2}));
    // A bot drawing level with the user stays below.
    second->setplayerPoints(51);
    rules::rank(players);
    EXPECT_EQ(ids(), (std::vector<int>{1, 100, 2}));
    for (size_t i = 0; i < players.size(); ++i) EXPECT_EQ(players[i]->getplayerRank(), int(i + 1));
}

TEST(TournamentRules, CirclesByRank) {
    EXPECT_STREQ(rules::circleOfRank(1), "tournament/qmt_greenCircle.png");
    EXPECT_STREQ(rules::circleOfRank(10), "tournament/qmt_greenCircle.png");
    EXPECT_STREQ(rules::circleOfRank(30), "tournament/qmt_blueCircle.png");
    EXPECT_STREQ(rules::circleOfRank(31), "tournament/qmt_redCircle.png");
    EXPECT_STREQ(rules::circleOfRank(50), "tournament/qmt_redCircle.png");
    // Past rank 50 the result is an empty string and not a null pointer, which EXPECT_STREQ tells
    // apart.
    EXPECT_STREQ(rules::circleOfRank(51), "");
}

}  // namespace
