/*
 * Checks how a machine picks its opening bet, which bets a player's level opens, and how the bet
 * buttons, the locked-bet notice and the bet display behave. Level, chips and server factor are
 * the shared inputs; they live outside the machine and are set before the step that reads them.
 * Button tests send a made-up menu item to the machine's callback, then look at currentBet, the
 * notices among its children and the label in the bottom bar. The ladder runs from 50 to 500,000,
 * with 5,000,000 seen when high bets are on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "tests/support/MachineSceneTest.h"

namespace {

using testing_support::ProbeMachine;

class GameSceneBetTest : public testing_support::MachineSceneTest {
  protected:
    void SetUp() override {
        MachineSceneTest::SetUp();
        // Tests that give no factor of their own start from this known one.
        server->setserver_bet_factor_3reel(20);
    }
    void setLevel(int level) { QMUserDefault::getInstance()->setIntegerForKey("level", level); }
    // A press of a bet button at a point of the machine scene.
    void press(GameScene* machine, int tag, engine::Vec2 at = engine::Vec2(300, 40)) {
        engine::MenuItem* item = engine::MenuItem::create();
        item->setTag(tag);
        item->setPosition(at);
        // The item goes straight to the callback with no touch involved; its tag selects the
        // button and its position is where a notice would appear.
        machine->menuCB(item);
    }
    // The level-unlock plates on the machine, in order of arrival.
    static std::vector<engine::Sprite*> plates(GameScene* machine) {
        // Plates are recognised by image name in the described content, so the cast to Sprite
        // relies on no other kind of child mentioning that image.
        std::vector<engine::Sprite*> out;
        for (engine::Node* child : machine->getChildren())
            if (child->describeContent().find("level_unlocked_popup.png") != std::string::npos)
                out.push_back(static_cast<engine::Sprite*>(child));
        return out;
    }
};

// The opening bet: the largest ladder bet the chips cover a factor times over, within the
// level band's cap, never below the first ladder value.
TEST_F(GameSceneBetTest, TheOpeningBetFollowsTheLevelBands) {
    struct Case {
        const char* name;
        int code;
        int level;
        uint64_t chips;
        int64_t factor;
        bool highBets;
        int bet;
    };
    // With 30,000 chips, 30,000 / 20 = 1500 and the bet is 1000. With 40 chips, 40 / 20 = 2 is
    // under the whole ladder, so the first value, 50, is used. Ten million at level 5 would cover
    // 500,000, but the band holds it to 5000. A factor of 0 and a negative level both fall back to
    // 50.
    const Case cases[] = {
        {"level 0, rich", 2001, 0, 1000000000, 20, false, 100},
        {"level 13, ten million", 2001, 13, 10000000, 20, false, 500000},
        {"level 13, ten million, high bets on", 2001, 13, 10000000, 20, true, 500000},
        {"level 13, two hundred million, high bets on", 2001, 13, 200000000, 20, true, 5000000},
        {"level 5, 30,000 chips", 2001, 5, 30000, 20, false, 1000},
        {"level 5, plenty", 2001, 5, 10000000, 20, false, 5000},
        {"level 12, plenty", 2001, 12, 1000000000, 20, false, 100000},
        {"40 chips", 2001, 3, 40, 20, false, 50},
        {"machine 2003 needs four times", 2001 + 2, 13, 10000000, 20, false, 100000},
        {"machine 2028 needs nine times", 2028, 13, 10000000, 20, false, 50000},
        {"no factor", 2001, 13, 10000000, 0, false, 50},
        {"a negative level", 2001, -1, 10000000, 20, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLevel(c.level);
        // The flag makes no difference at ten million, where 10,000,000 / 20 = 500,000 either way;
        // two hundred million covers 10,000,000 and so reaches the 5,000,000 bet.
        QMUserDefault::getInstance()->setIntegerForKey("higher_bet_active", c.highBets ? 1 : 0);
        app->setChips(c.chips);
        server->setserver_bet_factor_3reel(c.factor);
        // The opening bet is chosen during creation, so level, chips and factor must all be in
        // place by now.
        GameScene* machine = ProbeMachine::create(c.code);
        EXPECT_EQ(machine->currentBet, c.bet);
        // Machine 2028 covers 10,000,000 / (20 * 9) = 55,555, giving a bet of 50,000 and a total
        // of 450,000. Machine 2003 uses its four times just for the choice: 125,000 gives 100,000,
        // and the total stays equal to the bet.
        EXPECT_EQ(machine->totalBet, c.code == 2028 ? 9 * c.bet : c.bet);
    }
}

// Which bets a level opens, the level that opens the next, and the max-bet ladder index.
TEST_F(GameSceneBetTest, UnlockingFollowsTheLevelBands) {
    struct Case {
        int level;
        int bet;
        bool open;
        // 0 means that no higher level is left to open another bet.
        int nextLevel;
        int maxIndex;
    };
    // At level 12 the index is 7, the 100,000 bet, so 500,000 is closed until level 13. Level -1
    // fits no band: even 50 is closed, yet the next level is 0 and the index is the top one, 8.
    const Case cases[] = {
        {0, 100, true, 1, 1},      {0, 500, false, 1, 1},     {2, 500, true, 3, 2},
        {4, 5000, false, 5, 3},    {6, 5000, true, 7, 4},     {7, 50000, false, 9, 5},
        {10, 50000, true, 11, 6},  {12, 100000, true, 13, 7}, {12, 500000, false, 13, 7},
        {13, 5000000, true, 0, 8}, {40, 500000, true, 0, 8},  {-1, 50, false, 0, 8},
    };
    GameScene* machine = ProbeMachine::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " bet " << c.bet);
        setLevel(c.level);
        // None of the rows expects 99, so a call that fails to write the next level is caught.
        machine->nextBetUnlockLevel = 99;
        EXPECT_EQ(machine->isCheckUnlockBet(c.bet), c.open);
        EXPECT_EQ(machine->nextBetUnlockLevel, c.nextLevel);
        EXPECT_EQ(machine->getMaxBetIndexAccordToLevel(), c.maxIndex);
    }
}

// A server ladder shorter than a band's index is never read past its end.
TEST_F(GameSceneBetTest, TheMaxBetIndexStaysOnAShortLadder) {
    GameScene* machine = ProbeMachine::create();
    // Two bets leave 1 as the last valid index, while the band for level 9 points further up the
    // usual ladder.
    machine->betRange = {100, 200};
    setLevel(9);
    EXPECT_EQ(machine->getMaxBetIndexAccordToLevel(), 1);
}

// Bet up, down and max through the menu's buttons; locked bets stay and show the notice.
TEST_F(GameSceneBetTest, BetButtonsMoveAlongTheLadder) {
    struct Case {
        const char* name;
        int level;
        int startBet;
        std::vector<int> presses;
        int bet;
        // Each refused press adds its own plate, and no time passes between presses, so three
        // presses leave three. At the top of the ladder with everything open there is nothing to
        // announce, so the count is 0.
        size_t notices;
    };
    // A bet of 77 is not on the ladder and is treated as index 0, so one press up gives 100, the
    // second value.
    const Case cases[] = {
        {"up", 20, 50, {BET_UP_BUTTON_TAG, BET_UP_BUTTON_TAG}, 500, 0},
        {"up at the top stays", 20, 500000, {BET_UP_BUTTON_TAG}, 500000, 0},
        {"down", 20, 1000, {BET_DOWN_BUTTON_TAG}, 500, 0},
        {"down at the bottom stays", 20, 50, {BET_DOWN_BUTTON_TAG}, 50, 0},
        {"up to a locked bet", 7, 10000, {BET_UP_BUTTON_TAG}, 10000, 1},
        {"three presses on a locked bet",
         7,
         10000,
         {BET_UP_BUTTON_TAG, BET_UP_BUTTON_TAG, BET_UP_BUTTON_TAG},
         10000,
         3},
        {"max", 5, 50, {MAX_BET_BUTTON_TAG}, 5000, 0},
        {"max at the max", 5, 5000, {MAX_BET_BUTTON_TAG}, 5000, 1},
        {"max for every bet", 20, 100, {MAX_BET_BUTTON_TAG}, 500000, 0},
        {"a bet off the ladder counts as the first", 20, 77, {BET_UP_BUTTON_TAG}, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLevel(c.level);
        ProbeMachine* machine = openLoadedProbe();
        machine->currentBet = c.startBet;
        for (int tag : c.presses) press(machine, tag);
        EXPECT_EQ(machine->currentBet, c.bet);
        EXPECT_EQ(plates(machine).size(), c.notices);
        if (c.notices > 0) {
            // The rows with notices use levels 7 and 5, whose next bets open at 9 and 7; a row at
            // another level needs this line extended.
            EXPECT_EQ(machine->nextBetUnlockLevel, c.level == 7 ? 9 : 7);
        }
        // The starting bet is written straight into the field without refreshing the display, so
        // the label is compared just when a press has moved the bet.
        if (c.bet != c.startBet) {
            auto* label =
                dynamic_cast<engine::Label*>(machine->bottomBar->getChildByTag(BET_LABEL_TAG));
            ASSERT_NE(label, nullptr);
            // Grouped text is spelled out for the two large results; the others are below 1,000
            // and need no comma. A new row ending on another bet of 1,000 or more needs its own
            // text here.
            EXPECT_EQ(label->getString(), c.bet == 500000 ? "500,000"
                                          : c.bet == 5000 ? "5,000"
                                                          : std::to_string(c.bet));
        }
    }
}

// While the bet is held, during a spin or while loading the buttons change nothing.
TEST_F(GameSceneBetTest, HeldBetsDoNotChange) {
    setLevel(20);
    struct Case {
        const char* name;
        void (*hold)(GameScene*);
    };
    const Case cases[] = {
        {"bet change not allowed", [](GameScene* m) { m->betChangeAllowed = false; }},
        {"rolling", [](GameScene* m) { m->isRolling = true; }},
        {"free spins", [](GameScene* m) { m->freeSpinMode = true; }},
        {"loading", [](GameScene* m) { m->isLoading = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeMachine* machine = openLoadedProbe();
        // At level 20 both buttons would move a bet of 100, up to 500 or to the maximum of
        // 500,000, so an unchanged bet shows that the hold worked.
        machine->currentBet = 100;
        c.hold(machine);
        press(machine, BET_UP_BUTTON_TAG);
        press(machine, MAX_BET_BUTTON_TAG);
        EXPECT_EQ(machine->currentBet, 100);
    }
}

// The notice: a plate above the press naming the level, its number gone after the fade-in,
// the plate gone after the fade-out; nothing at or left of x 0.
TEST_F(GameSceneBetTest, TheLevelUnlockNoticeFadesInAndOut) {
    ProbeMachine* machine = openLoadedProbe();
    machine->nextBetUnlockLevel = 9;
    machine->addLevelUnlockPopUp(engine::Vec2(300, 40));
    std::vector<engine::Sprite*> shown = plates(machine);
    ASSERT_EQ(shown.size(), 1u);
    engine::Sprite* plate = shown[0];
    // The plate sits 100 above the press: 40 + 100 = 140.
    EXPECT_EQ(plate->getPosition(), engine::Vec2(300, 140));
    EXPECT_EQ(plate->getLocalZOrder(), 50);
    EXPECT_EQ(plate->getOpacity(), 0);
    ASSERT_EQ(plate->getChildren().size(), 1u);
    auto* number = dynamic_cast<engine::Label*>(plate->getChildren()[0]);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "9");
    // Just short of one second the plate is almost opaque and still carries its number; the next
    // 0.03 takes the time to 1.01, past the point where the number is removed.
    advance(0.98);
    EXPECT_GT(plate->getOpacity(), 240);
    EXPECT_EQ(plate->getChildren().size(), 1u);
    advance(0.03);
    EXPECT_TRUE(plate->getChildren().empty());
    // By 1.71 seconds in all the plate has faded out and left the machine by itself.
    advance(0.7);
    EXPECT_TRUE(plates(machine).empty());

    // The next level is still 9 here, so the missing plate is due to the position alone.
    for (engine::Vec2 at : {engine::Vec2(0, 40), engine::Vec2(-5, 40)}) {
        machine->addLevelUnlockPopUp(at);
        EXPECT_TRUE(plates(machine).empty());
    }
    // The reverse check: the position is good again, but with no next level there is nothing to
    // name.
    machine->nextBetUnlockLevel = 0;
    machine->addLevelUnlockPopUp(engine::Vec2(300, 40));
    EXPECT_TRUE(plates(machine).empty());
}

// The bet display: a caption, a faint digit background and the value, tagged for refreshes.
TEST_F(GameSceneBetTest, TheBetDisplayIsBuiltOnceAndRefreshed) {
    for (int code : {2001, 2003, 2028}) {
        SCOPED_TRACE(code);
        ProbeMachine* machine = openLoadedProbe(code);
        ASSERT_NE(machine->bottomBar, nullptr);
        // Counted before the refresh, so a refresh that added a second label instead of updating
        // the first would show as a larger number.
        size_t parts = machine->bottomBar->getChildren().size();
        // Beside the three parts of the win display.
        EXPECT_EQ(parts, (code == 2001 ? 3u : 4u) + 3u);
        machine->currentBet = 50000;
        machine->setBetLabel();
        EXPECT_EQ(machine->bottomBar->getChildren().size(), parts);
        auto* value =
            dynamic_cast<engine::Label*>(machine->bottomBar->getChildByTag(BET_LABEL_TAG));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getString(), "50,000");
        // Anchored at its right edge, so a longer number grows to the left and the last digit
        // stays in place.
        EXPECT_EQ(value->getAnchorPoint(), engine::Vec2(1, 0.5f));
    }
}

}  // namespace
