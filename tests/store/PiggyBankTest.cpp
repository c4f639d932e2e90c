#include "store/PiggyBank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ChipsAccount.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "tests/support/PopUpsTestBase.h"

namespace {

class PiggyBankTest : public testing_support::PopUpsTestBase {
  protected:
    PiggyBank* open(const char* tier, const char* coins, bool inMachine) {
        userDataInfo::getInstance()->setpiggy_bank_id(tier);
        userDataInfo::getInstance()->setpiggy_bank_coins(coins);
        engine::Node* parent = inMachine ? static_cast<engine::Node*>(runMachine())
                                         : static_cast<engine::Node*>(runLobby());
        frame();
        PiggyBank* piggy = PiggyBank::create(0);
        parent->addChild(piggy, 6);
        return piggy;
    }
    std::string label(PiggyBank* piggy) { return piggy->getCoinsLabel()->getString(); }
};

}  // namespace

TEST_F(PiggyBankTest, TheBoardCountsUpToTheSavedCoins) {
    PiggyBank* piggy = open("4.99", "1000", false);
    EXPECT_EQ(piggy->getTag(), PiggyBank::kPopupTag);
    EXPECT_EQ(label(piggy), "101");
    advance(0.1);
    EXPECT_EQ(label(piggy), "202");
    for (int tick = 2; tick < 9; ++tick) advance(0.1);
    EXPECT_EQ(label(piggy), "909");
    advance(0.1);  // the ninth tick reaches the total and stops
    EXPECT_EQ(label(piggy), "1,000");
    advance(0.1);
    EXPECT_EQ(label(piggy), "1,000");
}

TEST_F(PiggyBankTest, NothingSavedShowsOneAndThenZero) {
    PiggyBank* piggy = open("4.99", "0", false);
    EXPECT_EQ(label(piggy), "1");
    advance(0.1);
    EXPECT_EQ(label(piggy), "0");
}

TEST_F(PiggyBankTest, TheTierPicksTheProductAndAnUnknownTierDisablesTheBreakButton) {
    PiggyBank* piggy = open("4.99", "500", false);
    EXPECT_EQ(piggy->getTierProduct(), 103);
    EXPECT_TRUE(piggy->getBreakButton()->isEnabled());
    PiggyBank* unknown = open("2.99", "500", false);
    EXPECT_EQ(unknown->getTierProduct(), 0);
    EXPECT_FALSE(unknown->getBreakButton()->isEnabled());
}

// Pig or hammer breaks it, in the lobby and in a machine; the collect credits the saved coins
// once through the chips account.
TEST_F(PiggyBankTest, BreakCountAndCollect) {
    for (bool inMachine : {false, true}) {
        for (bool byHammer : {false, true}) {
            PiggyBank* piggy = open("4.99", "995", inMachine);
            engine::Node* parent = piggy->getParent();
            GameManager::getInstance()->setChips(1000, ChipsSource::Set);
            std::vector<ChipsChange> changes;
            auto listening = GameManager::getInstance()->chipsAccount().subscribe(
                [&changes](const ChipsChange& change) { changes.push_back(change); });

            piggy->breakPiggy();  // nothing bought yet
            EXPECT_EQ(piggy->getStage(), PiggyBank::Stage::Offer);
            piggy->piggyInAppSucceed();
            EXPECT_FALSE(piggy->getCloseButton()->isVisible());
            piggy->closeCB();  // after a purchase only the collect leads out
            ASSERT_EQ(parent->getChildByTag(PiggyBank::kPopupTag), piggy);

            engine::MenuItem* tool = static_cast<engine::MenuItem*>(
                piggy->getChildByTag(2364)->getChildren().at(0)->getChildByTag(byHammer ? 2368
                                                                                        : 2366));
            ASSERT_NE(tool, nullptr);
            tool->activate();
            EXPECT_EQ(piggy->getStage(), PiggyBank::Stage::Breaking);
            piggy->breakPiggy();  // a second tap during the swing
            EXPECT_EQ(piggy->getStage(), PiggyBank::Stage::Breaking);
            EXPECT_FALSE(piggy->getCoinsLabel()->isVisible());
            advance(1.5);
            EXPECT_EQ(label(piggy), "99");
            for (int tick = 1; tick < 10; ++tick) advance(0.08);
            EXPECT_EQ(label(piggy), "990");
            advance(0.08);
            EXPECT_EQ(label(piggy), "995");

            piggy->getCollectButton()->activate();
            EXPECT_EQ(parent->getChildByTag(PiggyBank::kPopupTag), nullptr);
            EXPECT_EQ(GameManager::getInstance()->getChips(), 1995u);
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0].source, ChipsSource::Purchase);
        }
    }
}

// The close works in the offer whatever the showing-screen flag says.
TEST_F(PiggyBankTest, CloseInTheOfferEvenWithTheShowingFlagCleared) {
    PiggyBank* piggy = open("4.99", "500", true);
    engine::Node* parent = piggy->getParent();
    app->setshowingScreen(false);
    piggy->getCloseButton()->activate();
    EXPECT_EQ(parent->getChildByTag(PiggyBank::kPopupTag), nullptr);
    EXPECT_FALSE(app->getshowingScreen());
}
