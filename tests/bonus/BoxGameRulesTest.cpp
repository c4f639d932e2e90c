/*
 * Plays the twelve-box deal game with scripted and seeded draws and checks its tables, offers,
 * stages and prizes. A game runs in a fixed order: choose the own box, open boxes until the
 * stage's picks are used up, ask for the banker's offer, then deal or refuse; after the third
 * refusal one of the last two boxes is opened and the game settles. Several tests walk a Game by
 * hand through that order and compare it with playGame, which plays a whole game from a draw
 * alone.
 */
#include "bonus/BoxGameRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Draws from a fixed list, then from a seeded twister.
struct ScriptedDraw {
    std::vector<uint32_t> words;
    // Counts the words taken and is not wrapped, so a test can read it as the number of draws.
    // Pass the object by std::ref, or a copy would do the counting.
    size_t next = 0;
    uint32_t operator()() { return words[next++ % words.size()]; }
};

boxgame::Draw seeded(uint32_t seed) {
    auto twister = std::make_shared<std::mt19937>(seed);
    return [twister] { return uint32_t((*twister)() >> 1); };
}

// Lays the values in table order after the reset, so the box tagged n holds the n-th value counted
// from 0: in the free game box 0 holds 2 units and box 11 holds 100.
boxgame::Game freshGame(bool isFree) {
    boxgame::Game game;
    game.reset(isFree);
    game.valuesInPlay = game.valueList;
    return game;
}

}  // namespace

TEST(BoxGameRules, EachModeHasItsTableAndUnit) {
    const boxgame::Table& free = boxgame::tableOf(true);
    const boxgame::Table& paid = boxgame::tableOf(false);
    EXPECT_EQ(free.unit, 500u);
    EXPECT_EQ(paid.unit, 2000u);
    EXPECT_EQ(free.values.front() * free.unit, 1000u);
    EXPECT_EQ(free.values.back() * free.unit, 50000u);
    EXPECT_EQ(paid.values.front() * paid.unit, 100000u);
    EXPECT_EQ(paid.values.back() * paid.unit, 2000000u);
    EXPECT_DOUBLE_EQ(boxgame::meanBox(true), 347.0 * 500 / 12);
    EXPECT_DOUBLE_EQ(boxgame::meanBox(false), 3725.0 * 2000 / 12);
}

// A taken index is drawn again; twelve draws give every index once.
TEST(BoxGameRules, TheDistinctDrawRedrawsTakenIndices) {
    ScriptedDraw words{{5, 17, 29, 12, 0, 3}};
    std::vector<int> drawn = {5};
    EXPECT_EQ(boxgame::uniqueIndex(drawn, std::ref(words)), 0);  // 5, 5 (17), 5 (29), then 0
    EXPECT_EQ(words.next, 4u);
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::vector<int> order = boxgame::permutation(seeded(seed));
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < boxgame::kBoxes; ++i) EXPECT_EQ(sorted[size_t(i)], i) << seed;
    }
    EXPECT_NE(boxgame::permutation(seeded(1)), boxgame::permutation(seeded(2)));
}

TEST(BoxGameRules, OffersAreRoundedToAHundredthOfTheUnitThroughTheirText) {
    struct Case {
        bool isFree;
        int own;
        std::vector<int> opened;
        int refused;
        uint64_t offer;
        const char* units;
    };
    const Case cases[] = {
        // 43,500 over 8 boxes: 0.4 x 5,437 = 2,174.8, shown 4.35 units, paid 2,175.
        {true, 0, {8, 9, 10, 11}, 0, 2175, "4.35"},
        // 750 and 1000 left: 0.75 x 1,750,000.
        {false, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 2, 1312500, "656.25"},
    };
    for (const Case& c : cases) {
        boxgame::Game game = freshGame(c.isFree);
        game.chooseOwnBox(c.own);
        // The opened list and the refusals are set directly, which reaches a late state without
        // playing the stages before it. The refusals choose the share: 0.4 at none, 0.75 at two.
        for (int tag : c.opened) game.openedBoxes.push_back(tag);
        game.offersRefused = c.refused;
        EXPECT_EQ(game.bankerOffer(), c.offer);
        EXPECT_EQ(game.currentOffer, c.offer);
        EXPECT_EQ(boxgame::unitsText(c.offer, game.valueUnit), c.units);
    }
    // A hundredth of 500 is 5: 2,174 is 4.348 units, shown as 4.35 and paid as 2,175, while 2,172
    // is 4.344, shown as 4.34 and paid as 2,170.
    EXPECT_EQ(boxgame::roundedToUnits(2174, 500), 2175u);
    EXPECT_EQ(boxgame::roundedToUnits(2172, 500), 2170u);
}

// Own box, then 4, 3 and 3 picks; the third refusal leaves the own box and one other.
TEST(BoxGameRules, StagesRunFourThreeAndThreePicksToTheFinalPair) {
    boxgame::Game game = freshGame(true);
    game.chooseOwnBox(11);
    EXPECT_EQ(game.picksLeft, 4);
    std::vector<int> stagePicks;
    // Rises across the stages, so no box is opened twice; ten picks end at box 9 and leave the own
    // box 11 untouched.
    int tag = 0;
    while (!game.finalStage()) {
        int picks = 0;
        while (game.picksLeft > 0) {
            game.openBox(tag);
            game.eliminate(tag);
            ++tag;
            ++picks;
        }
        EXPECT_TRUE(game.stageDone());
        stagePicks.push_back(picks);
        game.bankerOffer();
        game.noDeal();
        if (!game.finalStage()) {
            EXPECT_EQ(game.offerHistory.size(), size_t(game.offersRefused));
        }
    }
    EXPECT_EQ(stagePicks, (std::vector<int>{4, 3, 3}));
    EXPECT_EQ(game.picksLeft, 1);
    EXPECT_TRUE(game.offerHistory.empty());
    // Boxes 10 and 11 (the own box) are left: opening either pays the other.
    boxgame::Game openOther = game;
    openOther.openBox(10);
    openOther.eliminate(10);
    openOther.settleFinal();
    EXPECT_EQ(openOther.winAmount, 100u * 500);
    // Box 10 held 75 units and box 11 holds 100: the prize is the unopened box's 50,000, and the
    // value left in the list is the 75 of the opened one.
    EXPECT_EQ(openOther.valuesInPlay, (std::vector<int>{75}));
    game.openBox(11);
    game.eliminate(11);
    game.settleFinal();
    EXPECT_EQ(game.winAmount, 75u * 500);
}

TEST(BoxGameRules, ADealPaysTheOfferAndEndsTheGame) {
    for (int dealAt : {1, 2, 3}) {
        // Twelve distinct indices in order need no redraw, and the list wraps for the second
        // permutation, so both come out as 0 to 11.
        ScriptedDraw words{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
        // Values lie in box order and the player taps boxes in order: own box 0, then 1, 2...
        uint64_t win = boxgame::playGame(true, dealAt, std::ref(words));
        boxgame::Game game = freshGame(true);
        game.chooseOwnBox(0);
        int tag = 1;
        // The offer follows from the opened boxes, so eliminate is not needed here. The last offer
        // is not refused, and currentOffer still holds the sum that was dealt on.
        for (int stage = 1; stage <= dealAt; ++stage) {
            while (game.picksLeft > 0) game.openBox(tag++);
            game.bankerOffer();
            if (stage < dealAt) game.noDeal();
        }
        EXPECT_EQ(win, game.currentOffer) << dealAt;
        EXPECT_GT(win, 0u);
    }
    ScriptedDraw words{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
    // Never dealt: the player opens box 11 and is paid the own box, value 2.
    EXPECT_EQ(boxgame::playGame(true, 0, std::ref(words)), 1000u);
}

// A whole game of the tools plays as a Game on the board does: the same draws, offers and
// prize.
TEST(BoxGameRules, AWholeGamePlaysAsTheBoardsGameDoes) {
    auto onTheBoard = [](bool isFree, int dealAt, const boxgame::Draw& draw) {
        boxgame::Game game = freshGame(isFree);
        // Both permutations are drawn before the first pick, tags first; swapping them would give
        // another game from the same seed.
        const std::vector<int> tags = boxgame::permutation(draw);
        const std::vector<int> order = boxgame::permutation(draw);
        size_t next = 0;
        game.chooseOwnBox(tags[size_t(order[next++])]);
        while (!game.finalStage()) {
            while (game.picksLeft > 0) {
                int tag = tags[size_t(order[next++])];
                game.openBox(tag);
                game.eliminate(tag);
            }
            game.bankerOffer();
            // The offer at hand is number offersRefused + 1, so dealAt 2 takes the one after a
            // single refusal and dealAt 0 matches none.
            if (dealAt == game.offersRefused + 1) {
                game.deal();
                return boxgame::roundedToUnits(game.winAmount, game.valueUnit);
            }
            game.noDeal();
        }
        // The own box and ten picks have moved next to 11, so this is the one box not yet touched,
        // and the own box is paid.
        int last = tags[size_t(order[next])];
        game.openBox(last);
        game.eliminate(last);
        game.settleFinal();
        return boxgame::roundedToUnits(game.winAmount, game.valueUnit);
    };
    for (bool isFree : {true, false}) {
        for (int dealAt : {0, 1, 2, 3}) {
            for (uint32_t seed = 1; seed <= 50; ++seed) {
                EXPECT_EQ(boxgame::playGame(isFree, dealAt, seeded(seed)),
                          onTheBoard(isFree, dealAt, seeded(seed)))
                    << isFree << " deal " << dealAt << " seed " << seed;
            }
        }
    }
}

// A game never dealt pays one box drawn uniformly: its mean is the table's mean box.
TEST(BoxGameRules, GamesNeverDealtAverageTheMeanBox) {
    for (bool isFree : {true, false}) {
        const boxgame::Table& table = boxgame::tableOf(isFree);
        double mean = boxgame::meanBox(isFree);
        double square = 0;
        for (int v : table.values) square += double(v) * double(v);
        double unit = double(table.unit);
        double sd = std::sqrt(square * unit * unit / boxgame::kBoxes - mean * mean);
        const int plays = 100000;
        boxgame::Draw draw = seeded(isFree ? 7 : 8);
        double sum = 0;
        for (int i = 0; i < plays; ++i) sum += double(boxgame::playGame(isFree, 0, draw));
        // 2.576 standard errors is the two-sided 99 percent band, here about 0.8 percent of sd.
        // The fixed seeds make the outcome repeatable.
        EXPECT_NEAR(sum / plays, mean, 2.576 * sd / std::sqrt(double(plays))) << isFree;
    }
}
