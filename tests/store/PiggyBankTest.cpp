/*
 * Takes the piggy bank popup through its stages: the offer, the purchase, the break by pig or
 * hammer, the count-up and the collect. The tier and the saved coins are put into userDataInfo
 * before the popup is created, and time is moved on by hand so that labels and animations can be
 * checked at exact moments. A purchase is simulated by calling piggyInAppSucceed, without which
 * breaking does nothing. The remaining tests cover closing, which has to give input back to the
 * lobby or the machine, and the information overlay.
 */
#include "store/PiggyBank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ChipsAccount.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFObject.h"
#include "lobby/TopBarLayer.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"
#include "tests/support/MachineSceneTest.h"
#include "tests/support/PopUpsTestBase.h"

namespace {

// The entry animations run a second at the stand-in's default frame count.
const double kEntrySeconds = 1.0;
// Time from the tap on pig or hammer until the pig is in its broken state; the 1.5 s wait before
// the count starts after that.
const double kSwingSeconds = 0.4;

class PiggyBankTest : public testing_support::PopUpsTestBase {
  protected:
    // Opens a piggy with the given tier and coins, both passed as text, in a lobby or a machine.
    // The casts give both branches of the conditional the same pointer type. The tree owns the
    // popup, so the returned pointer must not be used once the popup has closed.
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
    // Asks the popup for its label on each call, so the same helper reads the board before the
    // break and the count after it.
    std::string label(PiggyBank* piggy) { return piggy->getCoinsLabel()->getString(); }
    // The label after each step: the first value, then one per tick until it stays.
    std::vector<std::string> countUp(PiggyBank* piggy, double tick) {
        // The value already on show is taken before time moves, so callers must first advance to
        // the moment the count begins.
        std::vector<std::string> shown{label(piggy)};
        // The limit only guards against a label that never settles; the longest expected list has
        // 11 values.
        for (int i = 0; i < 20; ++i) {
            advance(tick);
            // The first tick that changes nothing ends the list, so the final value is stored
            // once.
            if (label(piggy) == shown.back()) break;
            shown.push_back(label(piggy));
        }
        return shown;
    }
    // Bought, broken by the pig, and past the swing: the count-up waits its 1.5 s.
    PiggyBank* broken(const char* coins) {
        PiggyBank* piggy = open("4.99", coins, false);
        advance(kEntrySeconds);
        // This must come before the tap, since a pig that has not been bought cannot be broken.
        piggy->piggyInAppSucceed();
        piggy->getPigButton()->activate();
        advance(kSwingSeconds);
        return piggy;
    }
    static std::vector<std::string> texts(std::initializer_list<const char*> list) {
        return std::vector<std::string>(list.begin(), list.end());
    }
};

}  // namespace

// The board's label waits for its entry animation, then counts up every 0.1 s; the count
// after the break starts from 0 1.5 s after the swing and ticks every 0.08 s.
TEST_F(PiggyBankTest, TheBoardAndTheBreakCountUpToTheSavedCoins) {
    struct Case {
        const char* coins;
        std::vector<std::string> board;
        std::vector<std::string> afterBreak;
    };
    // 1000 counts in steps of 101: nine steps give 909, and the tenth would pass the total at
    // 1,010, so it stops at 1,000. 995 counts in steps of 99: ten steps give 990, and an eleventh
    // adds the missing 5. Both counts use the same steps, but with nothing saved only the board
    // shows a 1 before its 0.
    const Case cases[] = {
        {"1000", texts({"101", "202", "303", "404", "505", "606", "707", "808", "909", "1,000"}),
         texts({"101", "202", "303", "404", "505", "606", "707", "808", "909", "1,000"})},
        {"995", texts({"99", "198", "297", "396", "495", "594", "693", "792", "891", "990", "995"}),
         texts({"99", "198", "297", "396", "495", "594", "693", "792", "891", "990", "995"})},
        // Nothing saved: the board shows 1 first.
        {"0", texts({"1", "0"}), texts({"0"})},
    };
    for (const Case& c : cases) {
        PiggyBank* piggy = open("4.99", c.coins, false);
        EXPECT_FALSE(piggy->getCoinsLabel()->isVisible()) << c.coins;
        advance(kEntrySeconds);
        EXPECT_TRUE(piggy->getCoinsLabel()->isVisible()) << c.coins;
        EXPECT_EQ(countUp(piggy, 0.1), c.board) << c.coins;

        piggy->piggyInAppSucceed();
        piggy->getPigButton()->activate();
        advance(kSwingSeconds);
        // Fetched again after the break, when it reads "0" and is hidden until the count begins.
        engine::Label* count = piggy->getCoinsLabel();
        EXPECT_FALSE(count->isVisible()) << c.coins;
        EXPECT_EQ(label(piggy), "0") << c.coins;
        // 1.4 s and then 0.1 s test both sides of the 1.5 s wait: still hidden just before it
        // ends, and already showing the first step when it does.
        advance(1.4);
        EXPECT_FALSE(count->isVisible()) << c.coins;
        advance(0.1);
        ASSERT_TRUE(count->isVisible()) << c.coins;
        EXPECT_EQ(countUp(piggy, 0.08), c.afterBreak) << c.coins;
    }
}

TEST_F(PiggyBankTest, TheTierPricesAndPicksTheProductAndAnUnknownTierDisablesTheBreakButton) {
    PiggyBank* piggy = open("4.99", "500", false);
    EXPECT_EQ(piggy->getTierProduct(), 103);
    EXPECT_TRUE(piggy->getBreakButton()->isEnabled());
    // The price label is read only after the entry animation has run.
    advance(kEntrySeconds);
    ASSERT_NE(piggy->getPriceLabel(), nullptr);
    EXPECT_EQ(piggy->getPriceLabel()->getString(), "$4.99");

    // A value no purchase leaves behind, so the type checked below must come from this tap.
    QMUserDefault::getInstance()->setIntegerForKey("inApp_Type", -1);
    piggy->getBreakButton()->activate();
    EXPECT_NE(scene()->getChildByTag(IAPHandler::kBusyOverlayTag), nullptr);
    // The purchase is stored under the type of product 165, not of 103, the product getTierProduct
    // gives for the price.
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("inApp_Type"),
              PurchaseDetails::inAppType(165));

    // 2.99 is not a known tier, so the product is 0 and the break button cannot start a purchase.
    PiggyBank* unknown = open("2.99", "500", false);
    EXPECT_EQ(unknown->getTierProduct(), 0);
    EXPECT_FALSE(unknown->getBreakButton()->isEnabled());
    // The tap above started a purchase in these singletons; they are dropped here so that it does
    // not reach later tests.
    IAPHandler::destroyInstance();
    PurchaseDetails::destroyInstance();
}

TEST_F(PiggyBankTest, TheAnimationsFollowTheStates) {
    PiggyBank* piggy = open("4.99", "500", false);
    engine::GAFObject* pig = piggy->getPig();
    ASSERT_NE(pig, nullptr);
    // The entry sequence plays once and then gives way to the looping normal one, which runs until
    // the break.
    EXPECT_EQ(pig->getCurrentSequenceName(), "piggy_entry");
    advance(kEntrySeconds);
    EXPECT_EQ(pig->getCurrentSequenceName(), "piggy_normal");
    EXPECT_TRUE(pig->isLooped());
    engine::Node* arrow = piggy->getPanel()->getChildByTag(PiggyBank::kArrowTag);
    ASSERT_NE(arrow, nullptr);

    piggy->piggyInAppSucceed();
    engine::Node* tapText = piggy->getPanel()->getChildByTag(PiggyBank::kTapTextTag);
    ASSERT_NE(tapText, nullptr);
    EXPECT_TRUE(tapText->isVisible());
    EXPECT_FALSE(arrow->isVisible());
    // After the purchase the offer's controls are hidden but still exist, so the getters can still
    // be used here.
    for (engine::Node* gone : {static_cast<engine::Node*>(piggy->getBoard()),
                               static_cast<engine::Node*>(piggy->getBreakButton()),
                               static_cast<engine::Node*>(piggy->getInfoButton()),
                               static_cast<engine::Node*>(piggy->getCloseButton())})
        EXPECT_FALSE(gone->isVisible());
    EXPECT_TRUE(piggy->getHammer()->isVisible());
    EXPECT_TRUE(piggy->getPigButton()->isEnabled());
    // Taken before time moves, because the slide is measured from here: 0.23 of the panel's width
    // to the right.
    float pigX = piggy->getPigButton()->getPositionX();
    advance(0.8);
    // The pig slides right, the hammer flies in, grows and tilts.
    EXPECT_FLOAT_EQ(piggy->getPigButton()->getPositionX(),
                    pigX + 0.23f * piggy->getPanel()->getContentSize().width);
    EXPECT_FLOAT_EQ(piggy->getHammer()->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(piggy->getHammer()->getRotation3D().z, 40);

    piggy->getHammer()->activate();
    EXPECT_EQ(pig->getCurrentSequenceName(), "piggy_break");
    // The pig's button goes off with the tap itself, not at the end of the swing.
    EXPECT_FALSE(piggy->getPigButton()->isEnabled());
    advance(kSwingSeconds);
    // The swing turns the hammer from its tilt of 40 degrees to -25.
    EXPECT_FLOAT_EQ(piggy->getHammer()->getRotation3D().z, -25);
    EXPECT_EQ(pig->getCurrentSequenceName(), "piggy_afterbreak");
    // The tap text is removed, not just hidden, while the hammer stays visible.
    EXPECT_EQ(piggy->getPanel()->getChildByTag(PiggyBank::kTapTextTag), nullptr);
    EXPECT_TRUE(piggy->getHammer()->isVisible());
    ASSERT_NE(piggy->getCollectButton(), nullptr);
}

// Pig or hammer breaks it, in the lobby and in a machine; the collect credits the saved coins
// once through the chips account.
TEST_F(PiggyBankTest, BreakCountAndCollect) {
    for (bool inMachine : {false, true}) {
        for (bool byHammer : {false, true}) {
            PiggyBank* piggy = open("4.99", "995", inMachine);
            // Kept because the collect removes the piggy, and the check afterwards needs the node
            // it hung on.
            engine::Node* parent = piggy->getParent();
            advance(kEntrySeconds);
            // Set before the subscription starts, so this change is not recorded and the collect's
            // own is the only one expected.
            GameManager::getInstance()->setChips(1000, ChipsSource::Set);
            // Declared before the subscription, whose callback writes to it by reference, so the
            // list outlives the subscription.
            std::vector<ChipsChange> changes;
            auto listening = GameManager::getInstance()->chipsAccount().subscribe(
                [&changes](const ChipsChange& change) { changes.push_back(change); });

            piggy->breakPiggy();  // nothing bought yet
            EXPECT_EQ(piggy->getStage(), PiggyBank::Stage::Offer);
            piggy->piggyInAppSucceed();
            EXPECT_FALSE(piggy->getCloseButton()->isVisible());
            piggy->closeCB();  // after a purchase only the collect leads out
            ASSERT_EQ(parent->getChildByTag(PiggyBank::kPopupTag), piggy);

            engine::MenuItem* tool = byHammer ? piggy->getHammer() : piggy->getPigButton();
            EXPECT_EQ(tool->getTag(), byHammer ? 2368 : 2366);
            tool->activate();
            EXPECT_EQ(piggy->getStage(), PiggyBank::Stage::Breaking);
            // Neither a direct call nor the hammer may start a second break while the swing runs;
            // the counts below would be off if one restarted it.
            piggy->breakPiggy();  // a second tap during the swing
            piggy->getHammer()->activate();
            EXPECT_EQ(piggy->getStage(), PiggyBank::Stage::Breaking);
            // 0.4 s of swing and 1.5 s of waiting end on the first step, 99. Nine ticks later it
            // is 10 times 99, or 990, and one more gives 995.
            advance(kSwingSeconds + 1.5);
            EXPECT_EQ(label(piggy), "99");
            for (int tick = 1; tick < 10; ++tick) advance(0.08);
            EXPECT_EQ(label(piggy), "990");
            advance(0.08);
            EXPECT_EQ(label(piggy), "995");

            piggy->getCollectButton()->activate();
            EXPECT_EQ(parent->getChildByTag(PiggyBank::kPopupTag), nullptr);
            // The 1000 chips set above plus the 995 saved coins, credited in a single change
            // marked as a purchase.
            EXPECT_EQ(GameManager::getInstance()->getChips(), 1995u);
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0].source, ChipsSource::Purchase);
            EXPECT_FALSE(app->getshowingScreen());
        }
    }
}

// A collect pressed early, while the count still runs, credits the whole saved amount.
TEST_F(PiggyBankTest, AnEarlyCollectCreditsTheWholeAmount) {
    // The label still reads "0" at this point, so the credit has to come from the saved coins and
    // not from the number on show.
    PiggyBank* piggy = broken("995");
    GameManager::getInstance()->setChips(0, ChipsSource::Set);
    piggy->getCollectButton()->activate();
    EXPECT_EQ(GameManager::getInstance()->getChips(), 995u);
}

// The close works in the offer whatever the showing-screen flag says, and gives the lobby its
// input back.
TEST_F(PiggyBankTest, CloseInTheOfferEvenWithTheShowingFlagCleared) {
    PiggyBank* piggy = open("4.99", "500", false);
    auto* lobby = static_cast<testing_support::PopUpTestLobby*>(piggy->getParent());
    lobby->setShowingScreen(true);
    lobby->setKeyboardEnabled(false);
    // The app's flag is off while the lobby's own is on, so the close must not take the app's flag
    // as a sign that nothing is open.
    app->setshowingScreen(false);
    piggy->getCloseButton()->activate();
    EXPECT_EQ(lobby->getChildByTag(PiggyBank::kPopupTag), nullptr);
    EXPECT_FALSE(app->getshowingScreen());
    EXPECT_FALSE(lobby->getShowingScreen());
    ASSERT_NE(lobby->keyboardListener, nullptr);
    EXPECT_TRUE(lobby->keyboardListener->isEnabled());
}

// A piggy opened by a promotion takes the promotion off the queue when it goes.
TEST_F(PiggyBankTest, APromotionsPiggyLeavesTheQueueOnClose) {
    PiggyBank* piggy = open("4.99", "500", false);
    // The flag and the queue are set by hand to look as if a promotion had opened this piggy; the
    // close has to clear the first and drop the promotion from the front of the second.
    app->promotionOpenedFeature = true;
    popUps()->popupQueue = {POPUP_PROMOTION, POPUP_PRIVACY_POLICY};
    piggy->closeCB();
    frame();
    EXPECT_FALSE(app->promotionOpenedFeature);
    EXPECT_EQ(popUps()->popupQueue.front(), POPUP_PRIVACY_POLICY);
}

TEST_F(PiggyBankTest, TheInformationOverlayComesAndGoes) {
    PiggyBank* piggy = open("4.99", "500", false);
    piggy->getInfoButton()->activate();
    // The overlay has the same tag as the piggy but hangs on the scene, while the piggy hangs on
    // the lobby, so the parent searched decides which one is found.
    engine::Node* cover = scene()->getChildByTag(PiggyBank::kPopupTag);
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(cover, piggy);
    // Time for the overlay to come in before its close button is pressed; the 0.35 s below lets it
    // leave.
    advance(0.4);
    engine::MenuItem* close = findItem(cover, 2202);
    ASSERT_NE(close, nullptr);
    close->activate();
    advance(0.35);
    EXPECT_EQ(scene()->getChildByTag(PiggyBank::kPopupTag), nullptr);
    EXPECT_EQ(piggy->getStage(), PiggyBank::Stage::Offer);
}

namespace {

// Uses the machine fixture for its loaded probe machine, whose top bar and keyboard listener the
// test below needs.
class PiggyBankInMachine : public testing_support::MachineSceneTest {};

}  // namespace

// Opened from a machine's top bar, the piggy stops auto-spin and takes the back key; its close
// gives the machine its back key and input again.
TEST_F(PiggyBankInMachine, TheTopBarOpensItAndTheCloseGivesTheMachineItsBackKey) {
    testing_support::ProbeMachine* machine = openLoadedProbe();
    ASSERT_NE(machine->topBar, nullptr);
    ASSERT_NE(machine->topBar->piggyButton, nullptr);
    ASSERT_NE(machine->keyboardListener, nullptr);
    // Both values are set to the opposite of what is expected next: opening must switch the
    // listener off, and the close must allow input again.
    machine->keyboardListener->setEnabled(true);
    machine->inputAllowed = false;
    machine->topBar->piggyButton->activate();
    // The dynamic_cast checks the type as well as the tag, so another popup under the same tag
    // would fail the test.
    auto* piggy = dynamic_cast<PiggyBank*>(machine->getChildByTag(PiggyBank::kPopupTag));
    ASSERT_NE(piggy, nullptr);
    EXPECT_TRUE(app->getshowingScreen());
    EXPECT_FALSE(machine->keyboardListener->isEnabled());
    piggy->getCloseButton()->activate();
    EXPECT_EQ(machine->getChildByTag(PiggyBank::kPopupTag), nullptr);
    EXPECT_TRUE(machine->keyboardListener->isEnabled());
    EXPECT_TRUE(machine->inputAllowed);
    EXPECT_FALSE(app->getshowingScreen());
}
