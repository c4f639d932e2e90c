/*
 * Drives the grand wheel through a real machine, from stored progress to the paid win. Progress is
 * seeded into the user defaults, a machine is opened over it, and each deducted bet moves the spin
 * count and bet total towards the target. Once the target is met the top bar button opens the
 * wheel layer instead of the status popup, and collecting there credits the chips and starts the
 * count over. The tests advance a simulated clock, so the checks between steps depend on the order
 * and length of those advances.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/userDataInfo.h"
#include "bonus/GrandWheel.h"
#include "bonus/GrandWheelLayer.h"
#include "bonus/GrandWheelRules.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefString.h"
#include "engine/ui/LoadingBar.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "tests/support/MachineTest.h"

namespace {

// Fixture around one open machine. The helpers below reach through the machine's top bar and
// children, so enter() or openMachine() has to run before them.
class GrandWheelTest : public testing_support::MachineTest {
  protected:
    // A machine entered with this progress stored and the server's setting at the target.
    void enter(int target, int count = 0, int total = 0) {
        // Target, count and total have to be stored before openMachine(), because the tests expect
        // the machine to come up with that progress already in place.
        ServerData::getInstance()->setserver_inner_wheel_control(target);
        record()->setIntegerForKey("grand_wheel_spin_to_make", target);
        record()->setIntegerForKey("grand_wheel_spin_count", count);
        record()->setIntegerForKey("grand_wheel_bet_amount", total);
        openMachine(2001, 1000000000);
        // A failed ASSERT returns from enter() alone; the calling test runs on.
        ASSERT_NE(machine->topBar, nullptr);
        ASSERT_NE(machine->topBar->grandWheelButton, nullptr);
    }
    static QMUserDefault* record() { return QMUserDefault::getInstance(); }
    // Progress is kept in two places, the user defaults and this map. The tests compare both so
    // that they cannot drift apart.
    static engine::ValueMap& custom() { return userDataInfo::getInstance()->custom_data; }
    GrandWheel* progress() { return machine->getGrandWheel(); }
    engine::ProgressTimer* filler() {
        return dynamic_cast<engine::ProgressTimer*>(
            machine->topBar->grandWheelButton->getChildByTag(GRAND_WHEEL_FILLER_TAG));
    }
    // Deducts the bet directly, with no reels turning, so a thousand counted spins cost a thousand
    // calls and no simulated time.
    void spins(int n, int bet) {
        machine->currentBet = bet;
        for (int i = 0; i < n; ++i) machine->deductBet(bet);
    }
    void pressWheelButton() { machine->topBar->grandWheelButton->activate(); }
    // Null until the wheel has been opened, since the layer is looked up by tag among the
    // machine's children. The tests use that to tell the wheel from the status popup.
    GrandWheelLayer* wheelLayer() {
        return dynamic_cast<GrandWheelLayer*>(machine->getChildByTag(GrandWheelRules::kInMachine));
    }
    // False when the item is missing or disabled, which lets a test assert that a second press is
    // refused.
    static bool press(engine::Node* node, int tag) {
        engine::MenuItem* item = engine::MenuItem::findBelow(node, tag);
        if (!item || !item->isEnabled()) return false;
        item->activate();
        return true;
    }
    // Depth-first search in child order. A child is compared before its own subtree is entered,
    // and the starting node itself is not compared.
    static engine::Node* findBelow(engine::Node* node, int tag) {
        for (engine::Node* child : node->getChildren()) {
            if (child->getTag() == tag) return child;
            if (engine::Node* found = findBelow(child, tag)) return found;
        }
        return nullptr;
    }
    // Gives an empty string while the payout popup or its label is absent, so a comparison fails
    // instead of dereferencing null.
    static std::string amountShown(GrandWheelLayer* layer) {
        engine::Node* popup = layer->getChildByTag(GrandWheelLayer::kPayoutTag);
        auto* label = dynamic_cast<engine::Label*>(
            popup ? popup->getChildByTag(GrandWheelLayer::kAmountTag) : nullptr);
        return label ? label->getString() : "";
    }
    static std::string thousands(int value) {
        return YQUtils::getNumString(uint64_t(value), false)->getString();
    }

    // Fills a target of 1000 at one bet: ready on the 1000th spin and not a spin before.
    void fillAThousandAt(int bet) {
        // 999 spins stop one short of the target, so the single spin after them pins the exact
        // moment the wheel becomes ready.
        enter(1000);
        spins(999, bet);
        EXPECT_FALSE(progress()->getGrandWheelActive());
        EXPECT_EQ(filler()->getNumberOfRunningActions(), 0u);
        spins(1, bet);
        EXPECT_TRUE(progress()->getGrandWheelActive());
        EXPECT_FLOAT_EQ(filler()->getPercentage(), 100.0f);
        EXPECT_GT(filler()->getNumberOfRunningActions(), 0u) << "the ready loop turns at once";
        EXPECT_EQ(record()->getIntegerForKey("grand_wheel_spin_count"), 1000);
        EXPECT_EQ(record()->getIntegerForKey("grand_wheel_bet_amount"), 1000 * bet);
        EXPECT_EQ(custom().at("grand_wheel_spin_count").asInt(), 1000);
        EXPECT_EQ(custom().at("grand_wheel_bet_amount").asInt(), 1000 * bet);
        // Ready: nothing more is counted.
        spins(1, 5000);
        // The extra 5,000 bet would matter if it were counted: 505,000 over 1,001 spins averages
        // about 504, which would lift a 500 average past the tier 2 threshold.
        EXPECT_EQ(record()->getIntegerForKey("grand_wheel_spin_count"), 1000);
        EXPECT_EQ(record()->getIntegerForKey("grand_wheel_bet_amount"), 1000 * bet);
    }
};

// 500,000 over 1,000 spins averages exactly 500. Thresholds are strict, so that stays in tier 1,
// and the status and the opened wheel have to agree on it.
TEST_F(GrandWheelTest, AThousandSpinsAtFiveHundredFillTierOne) {
    fillAThousandAt(500);
    EXPECT_EQ(progress()->getMultiplierForInGameWheelStatus(), 1);
    pressWheelButton();
    ASSERT_NE(wheelLayer(), nullptr);
    EXPECT_EQ(wheelLayer()->getMultiplierForInGameWheel(), 1);
}

// One coin more per spin gives an average of 501, just above the 500 threshold, hence tier 2.
TEST_F(GrandWheelTest, AThousandSpinsAtFiveHundredAndOneFillTierTwo) {
    fillAThousandAt(501);
    EXPECT_EQ(progress()->getMultiplierForInGameWheelStatus(), 2);
    pressWheelButton();
    ASSERT_NE(wheelLayer(), nullptr);
    EXPECT_EQ(wheelLayer()->getMultiplierForInGameWheel(), 2);
}

TEST_F(GrandWheelTest, TheButtonShowsTheStatusPopupUntilTheWheelIsReady) {
    // One spin short of the target: 999 of 1,000 gives the 99.9 percent on the bar.
    enter(1000, 999, 400000);
    pressWheelButton();
    EXPECT_EQ(wheelLayer(), nullptr);
    engine::Node* status = machine->getChildByTag(GrandWheel::kStatusTag);
    ASSERT_NE(status, nullptr);
    auto* label = dynamic_cast<engine::Label*>(findBelow(status, GrandWheel::kStatusLabelTag));
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(findBelow(status, GrandWheel::kStatusBarTag));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(label->getString(), "999/1000");
    EXPECT_FLOAT_EQ(bar->getPercent(), 99.9f);
    EXPECT_FALSE(app->getshowingScreen());
    // Its close goes after the 0.2 s animation, whatever the presses.
    ASSERT_TRUE(press(status, CLOSE_BUTTON_TAG));
    // The result is ignored on purpose: the press may be refused or accepted, and the popup has to
    // go just once either way.
    press(status, CLOSE_BUTTON_TAG);
    advance(0.25);
    EXPECT_EQ(machine->getChildByTag(GrandWheel::kStatusTag), nullptr);
}

// Readiness also has to be worked out on entry, because no spin is made here that could trigger
// it.
TEST_F(GrandWheelTest, AMachineEnteredWithTheCountAtTheTargetIsReadyAtOnce) {
    enter(1000, 1000, 600000);
    EXPECT_TRUE(progress()->getGrandWheelActive());
    EXPECT_GT(filler()->getNumberOfRunningActions(), 0u);
    // Auto-spin is switched on first so that opening the wheel can be seen to stop it.
    machine->setIsAutoSpinning(true);
    pressWheelButton();
    ASSERT_NE(wheelLayer(), nullptr);
    EXPECT_FALSE(machine->getIsAutoSpinning());
    EXPECT_EQ(machine->getChildByTag(GrandWheel::kStatusTag), nullptr);
}

TEST_F(GrandWheelTest, TheInMachineWheelPaysItsTierCountsUpAndTheCollectionStartsOver) {
    // An average of 501 puts the wheel in tier 2, which is why the win is looked up in row 2 of
    // the coin table.
    enter(1000, 1000, 501000);
    pressWheelButton();
    GrandWheelLayer* layer = wheelLayer();
    ASSERT_NE(layer, nullptr);
    // Seeding just before the press makes the draw repeatable. The checks read the segment back,
    // so they do not depend on which one this seed gives.
    engine::Random::seed(24);
    ASSERT_TRUE(press(layer, GrandWheelLayer::kSpinTag));
    EXPECT_FALSE(press(layer, GrandWheelLayer::kSpinTag)) << "the pressed button is disabled";
    const int segment = layer->getSegment();
    const int win = GrandWheelRules::kTierCoins[2][segment];
    // At 7.3 s the wheel rests at its final angle, for example 1,728 degrees for segment 3, but
    // the payout popup has to wait. Half a second later it is up and the holder and light are
    // gone.
    advance(7.3);
    EXPECT_FLOAT_EQ(layer->wheelArt()->getRotation(), 1800.0f - 24 * segment);
    EXPECT_EQ(layer->getChildByTag(GrandWheelLayer::kPayoutTag), nullptr);
    advance(0.5);
    ASSERT_NE(layer->getChildByTag(GrandWheelLayer::kPayoutTag), nullptr);
    EXPECT_EQ(layer->getChildByTag(GrandWheelLayer::kHolderTag), nullptr);
    EXPECT_EQ(layer->getChildByTag(GrandWheelLayer::kLightTag), nullptr);
    EXPECT_EQ(layer->getWin(), win);
    // Integer division drops the remainder: a win of 10,000 gives steps of 163.
    const int step = win / 61;
    advance(0.085);
    EXPECT_EQ(layer->getShown(), 2 * step) << "the first number after 0 is two steps";
    EXPECT_EQ(amountShown(layer), thousands(2 * step));
    advance(2.0);
    // The count has to end on the win itself, not on a multiple of the step: 61 steps of 163 reach
    // only 9,943 of 10,000.
    EXPECT_EQ(layer->getShown(), win);
    EXPECT_EQ(amountShown(layer), thousands(win));

    const uint64_t before = GameManager::getInstance()->getChips();
    // Earlier calls are dropped so that the search below sees only what the collect sends.
    ServerData::getInstance()->clearSentCallsForTest();
    ASSERT_TRUE(press(layer, GrandWheelLayer::kCollectTag));
    EXPECT_EQ(wheelLayer(), nullptr);
    EXPECT_EQ(GameManager::getInstance()->getChips(), before + uint64_t(win));
    // The default of -1 tells an erased key from a stored 0. The user defaults lose count and
    // total, while the custom data holds explicit zeros; the target survives in both.
    EXPECT_EQ(record()->getIntegerForKey("grand_wheel_spin_count", -1), -1);
    EXPECT_EQ(record()->getIntegerForKey("grand_wheel_bet_amount", -1), -1);
    EXPECT_EQ(record()->getIntegerForKey("grand_wheel_spin_to_make"), 1000);
    EXPECT_EQ(custom().at("grand_wheel_spin_count").asInt(), 0);
    EXPECT_EQ(custom().at("grand_wheel_bet_amount").asInt(), 0);
    EXPECT_EQ(custom().at("grand_wheel_spin_to_make").asInt(), 1000);
    EXPECT_FALSE(progress()->getGrandWheelActive());
    EXPECT_FLOAT_EQ(filler()->getPercentage(), 0.0f);
    EXPECT_EQ(filler()->getNumberOfRunningActions(), 0u);
    bool sent = false;
    for (const auto& call : ServerData::getInstance()->sentCallsForTest())
        sent = sent || call.name == "updateCustomDataOnServer";
    EXPECT_TRUE(sent);
    // The first spin after a collect counts from nothing even though its keys were erased.
    spins(1, 100);
    EXPECT_EQ(record()->getIntegerForKey("grand_wheel_spin_count"), 1);
    EXPECT_EQ(record()->getIntegerForKey("grand_wheel_bet_amount"), 100);
}

// The first bet already passes 2,147,483,647 and the second must not wrap the total to a negative
// number. The spin count goes on from 10 to 12 regardless.
TEST_F(GrandWheelTest, ABetTotalAtTheCeilingStaysThere) {
    enter(1000, 10, 2147483000);
    spins(2, 5000000);
    EXPECT_EQ(record()->getIntegerForKey("grand_wheel_spin_count"), 12);
    EXPECT_EQ(record()->getIntegerForKey("grand_wheel_bet_amount"), 2147483647);
    EXPECT_EQ(custom().at("grand_wheel_bet_amount").asInt(), 2147483647);
}

TEST_F(GrandWheelTest, TheDiagnosticLabelShowsTheTotalInDiagnosticMode) {
    ServerData::getInstance()->biasing_status = 1;
    enter(1000, 3, 1000);
    // The stored 1,000 plus this bet of 1,500 gives the 2,500 on the label.
    spins(1, 1500);
    auto* label = dynamic_cast<engine::Label*>(machine->getChildByTag(GrandWheel::kBetLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "2,500");
}

TEST_F(GrandWheelTest, AReadyWheelCountsNoSpinEvenBelowItsTarget) {
    // A wheel filled under a target the server has raised since.
    enter(2000, 1000, 500000);
    // 1,000 spins are only half of this target, so the ready flag is set by hand.
    progress()->setGrandWheelActive(true);
    spins(3, 1000);
    EXPECT_EQ(record()->getIntegerForKey("grand_wheel_spin_count"), 1000);
    EXPECT_EQ(record()->getIntegerForKey("grand_wheel_bet_amount"), 500000);
}

TEST_F(GrandWheelTest, NoTargetCountsNothingAndIsNeverReady) {
    // Skips enter(), which would give the server and the record the same target. Here the server
    // says 1,000 while the stored target is 0.
    ServerData::getInstance()->setserver_inner_wheel_control(1000);
    record()->setIntegerForKey("grand_wheel_spin_to_make", 0);
    openMachine(2001, 1000000);
    spins(3, 100);
    EXPECT_EQ(record()->getIntegerForKey("grand_wheel_spin_count"), 0);
    EXPECT_FALSE(progress()->getGrandWheelActive());
    // Five against zero would pass a plain at-least comparison, so a zero target needs a guard of
    // its own.
    progress()->checkForGrandWheelActivation(5, 0);
    EXPECT_FALSE(progress()->getGrandWheelActive());
}

}  // namespace
