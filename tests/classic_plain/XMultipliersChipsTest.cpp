#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/ChipsAccount.h"
#include "app/GameManager.h"
#include "tests/classic_plain/PlainSceneTest.h"

namespace {

class XMultipliersChipsTest : public PlainSceneTest {};

// Machine 2003 credits its four screens' win itself: the bet of four screens goes once, the
// win comes once, and the machine's figure is the account's.
TEST_F(XMultipliersChipsTest, FourScreensTakeOneBetAndCreditOneWin) {
    ASSERT_NE(open(2003, 1000000, 1000), nullptr);
    std::vector<std::pair<ChipsSource, int64_t>> told;
    ChipsAccount::Subscription heard = GameManager::getInstance()->chipsAccount().subscribe(
        [&told](const ChipsChange& c) { told.emplace_back(c.source, c.amount); });
    // 2104 x3 on screen 1 pays 25, 2104 2122 2122 on screen 3 pays 100.
    spinOn({0, 0, 0, 7, 7, 7, 0, 2, 4, 7, 15, 15});
    std::vector<std::pair<ChipsSource, int64_t>> expected = {{ChipsSource::Bet, -4000},
                                                             {ChipsSource::Win, 125000}};
    if (levelUpCoins() != 0) expected.emplace_back(ChipsSource::LevelUp, int64_t(levelUpCoins()));
    EXPECT_EQ(told, expected);
    EXPECT_EQ(machine->totalScore, GameManager::getInstance()->getTotalChips());
    EXPECT_EQ(machine->totalScore, 1000000u - 4000 + 125000 + levelUpCoins());
}

}  // namespace
