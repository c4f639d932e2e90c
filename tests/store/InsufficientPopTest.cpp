#include "store/InsufficientPop.h"

#include <gtest/gtest.h>

#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "store/AdvertiseHandler.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"
#include "tests/support/MachineSceneTest.h"
#include "tests/support/ProbeMachine.h"

namespace {

using testing_support::ProbeMachine;

const int kOutOfCoinsTag = 2614;

class InsufficientPopTest : public testing_support::MachineSceneTest {
  protected:
    void destroySingletons() override {
        MachineSceneTest::destroySingletons();
        IAPHandler::destroyInstance();
        PurchaseDetails::destroyInstance();
    }
    InsufficientPop* open(ProbeMachine* machine) {
        machine->setInsufficientPage();
        return static_cast<InsufficientPop*>(machine->getChildByTag(kOutOfCoinsTag));
    }
    static engine::MenuItem* item(InsufficientPop* popup, int tag) {
        return static_cast<engine::MenuItem*>(popup->getMenu()->getChildByTag(tag));
    }
};

}  // namespace

TEST(InsufficientPopFollowUp, TheDealFirstThenTheVideoElseTheMachine) {
    using F = InsufficientPop::FollowUp;
    EXPECT_EQ(InsufficientPop::closeFollowUp(true, true), F::Deal);
    EXPECT_EQ(InsufficientPop::closeFollowUp(true, false), F::Deal);
    EXPECT_EQ(InsufficientPop::closeFollowUp(false, true), F::VideoOffer);
    EXPECT_EQ(InsufficientPop::closeFollowUp(false, false), F::Machine);
}

TEST_F(InsufficientPopTest, ThreePacksAndAPurchaseFromThePopupsPage) {
    ProbeMachine* machine = openLoadedProbe();
    InsufficientPop* popup = open(machine);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->openedInMachine);
    for (int product : {103, 105, 107}) EXPECT_NE(item(popup, product), nullptr) << product;
    EXPECT_EQ(item(popup, 104), nullptr);
    item(popup, 107)->activate();
    EXPECT_NE(director()->getRunningScene()->getChildByTag(IAPHandler::kBusyOverlayTag), nullptr);
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("inApp_Type"), 9);
}

// With neither the deal nor a video to follow, the close gives the machine its BACK key back;
// a video offer keeps it for the offer.
TEST_F(InsufficientPopTest, TheCloseReenablesTheMachinesBackKeyWhenNothingFollows) {
    for (bool video : {false, true}) {
        ProbeMachine* machine = openLoadedProbe();
        AdvertiseHandler::getInstance()->outOfCreditVideoLoaded = video;
        InsufficientPop* popup = open(machine);
        ASSERT_NE(machine->keyboardListener, nullptr);
        EXPECT_FALSE(machine->keyboardListener->isEnabled());
        item(popup, InsufficientPop::kCloseTag)->activate();
        EXPECT_EQ(machine->getChildByTag(kOutOfCoinsTag), nullptr) << video;
        EXPECT_EQ(machine->keyboardListener->isEnabled(), !video) << video;
        EXPECT_EQ(AdvertiseHandler::getInstance()->outOfCreditVideoPending, video) << video;
    }
}

TEST_F(InsufficientPopTest, BackClosesItAndTheMachinesKeyReturnsAFifthOfASecondLater) {
    ProbeMachine* machine = openLoadedProbe();
    open(machine);
    frame();
    director()->getEventDispatcher()->dispatchKeyReleased(engine::KeyCode::KEY_SPACE);
    ASSERT_NE(machine->getChildByTag(kOutOfCoinsTag), nullptr);  // other keys are ignored
    director()->getEventDispatcher()->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(machine->getChildByTag(kOutOfCoinsTag), nullptr);
    EXPECT_FALSE(machine->keyboardListener->isEnabled());
    advance(0.25);
    EXPECT_TRUE(machine->keyboardListener->isEnabled());
}
