/*
 * Opens the out-of-coins popup on a probe machine and checks its packs, its watch-video button and
 * what follows when it closes. Closing leads to the timed deal, to a video offer or back to the
 * machine, and the machine's keyboard listener shows which of them now holds the BACK key. The
 * outcome depends on singletons such as QMUserDefault, AdvertiseHandler and ZXKDeal, so the tests
 * set their state before they open the popup. Taps go through menu items found by tag, and key
 * presses through the event dispatcher.
 */
#include "store/InsufficientPop.h"

#include <gtest/gtest.h>

#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/gaf/GAFObject.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"
#include "store/ZXKDeal.h"
#include "tests/support/AdMessages.h"
#include "tests/support/MachineSceneTest.h"
#include "tests/support/ProbeMachine.h"

namespace {

using testing_support::ProbeMachine;

// The machine holds the popup as a child under this tag, so a null lookup is how the tests see
// that it has closed.
const int kOutOfCoinsTag = 2614;

class InsufficientPopTest : public testing_support::MachineSceneTest {
  protected:
    // Adds the store singletons to those the base fixture destroys. The tests write flags into
    // them, such as the loaded video or the permission to show a deal, which would otherwise carry
    // over into the next test.
    void destroySingletons() override {
        MachineSceneTest::destroySingletons();
        ZXKDeal::destroyInstance();
        AdvertiseHandler::destroyInstance();
        IAPHandler::destroyInstance();
        PurchaseDetails::destroyInstance();
    }
    // Goes through the machine's own call instead of creating the popup directly, then finds it by
    // tag. The result is null if no popup was added. The static_cast does not check the type, so
    // the tag must belong to this popup alone.
    InsufficientPop* open(ProbeMachine* machine) {
        machine->setInsufficientPage();
        return static_cast<InsufficientPop*>(machine->getChildByTag(kOutOfCoinsTag));
    }
    // Gives null for a tag the menu does not hold, which the tests use to show that a button is
    // absent.
    static engine::MenuItem* item(InsufficientPop* popup, int tag) {
        return static_cast<engine::MenuItem*>(popup->getMenu()->getChildByTag(tag));
    }
    testing_support::AdMessages adMessages;
};

}  // namespace

// The first argument says whether a deal may show, the second whether a video is ready. The deal
// wins when both are true, so the video counts only without a deal.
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
    // The packs use their product number as the menu tag; 104 is a known product too, but not one
    // this popup sells.
    for (int product : {103, 105, 107}) EXPECT_NE(item(popup, product), nullptr) << product;
    EXPECT_EQ(item(popup, 104), nullptr);
    // Buying starts at once: the busy overlay goes on the running scene, not on the popup, and the
    // purchase is stored as type 9.
    item(popup, 107)->activate();
    EXPECT_NE(director()->getRunningScene()->getChildByTag(IAPHandler::kBusyOverlayTag), nullptr);
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("inApp_Type"), 9);
}

// With neither the deal nor a video to follow, the close gives the machine its BACK key back;
// a video offer keeps it for the offer.
TEST_F(InsufficientPopTest, TheCloseReenablesTheMachinesBackKeyWhenNothingFollows) {
    // A deal already running and offered does not follow.
    userDataInfo::getInstance()->deal_remaining_seconds = 100;
    for (bool video : {false, true}) {
        ProbeMachine* machine = openLoadedProbe();
        // The network is set in both passes, so the loaded flag alone decides whether a video
        // offer follows.
        AdvertiseHandler::getInstance()->setserver_reward_videos_outofcredits("A");
        AdvertiseHandler::getInstance()->outOfCreditVideoLoaded = video;
        InsufficientPop* popup = open(machine);
        ASSERT_NE(machine->keyboardListener, nullptr);
        // Opening the popup has already switched the machine's listener off, so an enabled
        // listener further down can only come from the close.
        EXPECT_FALSE(machine->keyboardListener->isEnabled());
        item(popup, InsufficientPop::kCloseTag)->activate();
        EXPECT_EQ(machine->getChildByTag(kOutOfCoinsTag), nullptr) << video;
        // Without a video the listener is on again right after the close. With one it stays off
        // and outOfCreditVideoPending is set instead.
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
    // The popup is gone but the machine's key is still off, so the press that closed the popup
    // does not act on the machine as well.
    EXPECT_FALSE(machine->keyboardListener->isEnabled());
    // A quarter of a second is just past the 0.2 s delay.
    advance(0.25);
    EXPECT_TRUE(machine->keyboardListener->isEnabled());
}

namespace {

// Gives the name of the running sequence, or an empty string if the node is null, is not a GAF
// animation or stands still. The dynamic_cast covers the first two cases.
std::string playing(engine::Node* image) {
    auto* animation = dynamic_cast<engine::GAFObject*>(image);
    return animation && animation->isAnimationRunning() ? animation->getCurrentSequenceName() : "";
}

}  // namespace

// Only non-buyers get the watch-video button; it plays its enabled look only while a video is
// ready and the out-of-credit networks are set.
TEST_F(InsufficientPopTest, TheWatchVideoButtonForNonBuyers) {
    struct Case {
        bool buyer, loaded;
        const char* networks;
        bool button, enabled;
    };
    // The first row has a video and a network, so only is_buyer can remove the button. The other
    // rows show that a non-buyer keeps the button even when it is disabled.
    const Case cases[] = {
        {true, true, "A", false, false},
        {false, true, "A", true, true},
        {false, false, "A", true, false},
        {false, true, "", true, false},  // no network: off even with a video ready
    };
    for (const Case& c : cases) {
        QMUserDefault::getInstance()->setBoolForKey("is_buyer", c.buyer);
        AdvertiseHandler::getInstance()->outOfCreditVideoLoaded = c.loaded;
        AdvertiseHandler::getInstance()->setserver_reward_videos_outofcredits(c.networks);
        ProbeMachine* machine = openLoadedProbe();
        InsufficientPop* popup = open(machine);
        ASSERT_NE(popup, nullptr);
        engine::MenuItemSprite* watch = popup->getWatchVideoButton();
        // The buyer's row expects null here and has nothing more to check, so the loop moves on
        // before the pointer is used.
        ASSERT_EQ(watch != nullptr, c.button) << c.buyer << c.loaded << c.networks;
        if (!watch) continue;
        EXPECT_EQ(item(popup, InsufficientPop::kWatchVideoTag), watch);
        EXPECT_EQ(watch->isEnabled(), c.enabled) << c.loaded << c.networks;
        // Just one of the two images may animate: the normal one while the button is enabled, the
        // disabled one otherwise.
        EXPECT_EQ(playing(watch->getNormalImage()), c.enabled ? "freevideo_enable" : "");
        EXPECT_EQ(playing(watch->getDisabledImage()), c.enabled ? "" : "freevideo_disable");
        // A purchase takes the button away.
        popup->removeWatchAndEarn();
        EXPECT_EQ(popup->getWatchVideoButton(), nullptr);
        EXPECT_EQ(item(popup, InsufficientPop::kWatchVideoTag), nullptr);
    }
}

TEST_F(InsufficientPopTest, TheWatchVideoButtonPlaysAtOnceOrOffersFirst) {
    for (int premodal : {1, 0}) {
        QMUserDefault::getInstance()->setBoolForKey("is_buyer", false);
        AdvertiseHandler* ads = AdvertiseHandler::getInstance();
        ads->setserver_reward_videos_outofcredits("A");
        ads->outOfCreditVideoLoaded = true;
        ads->setserver_rewarded_premodal(premodal);
        // Set beforehand so that a change is visible: playing at once leaves it true, while the
        // offer shown first clears it.
        PopUps::getInstance()->isLobbyRewardPopup = true;
        InsufficientPop* popup = open(openLoadedProbe());
        adMessages.install();
        // Cleared after the popup is open, so only requests made by the tap are counted. A
        // premodal of 1 gives one request, 0 gives none.
        adMessages.requests.clear();
        popup->getWatchVideoButton()->activate();
        EXPECT_EQ(adMessages.requests.size(), premodal == 1 ? 1u : 0u) << premodal;
        EXPECT_EQ(PopUps::getInstance()->isLobbyRewardPopup, premodal == 1) << premodal;
    }
}

// The close hands on to the timed deal when one may show, which then offers the video on its
// own close to a non-buyer.
TEST_F(InsufficientPopTest, TheCloseShowsTheDealWhenOneMayRun) {
    for (bool buyer : {false, true}) {
        QMUserDefault::getInstance()->setBoolForKey("is_buyer", buyer);
        // The close in the previous pass has set this flag, so it is reset to let the deal show
        // again for the buyer.
        app->setDealShownInSession(false);
        ZXKDeal::getInstance()->setCanSetDeal(true);
        ProbeMachine* machine = openLoadedProbe();
        InsufficientPop* popup = open(machine);
        item(popup, InsufficientPop::kCloseTag)->activate();
        EXPECT_EQ(machine->getChildByTag(kOutOfCoinsTag), nullptr);
        EXPECT_EQ(ZXKDeal::getInstance()->getParent(), machine) << buyer;
        // A non-buyer gets the video offer once the deal closes; a buyer sees the same deal
        // without it.
        EXPECT_EQ(ZXKDeal::getInstance()->offerVideoOnClose, !buyer) << buyer;
        EXPECT_TRUE(app->getDealShownInSession());
        EXPECT_FALSE(machine->keyboardListener->isEnabled());
        // The deal is a singleton hanging on this pass's machine. It is taken off and destroyed so
        // that the next pass starts with a new one.
        ZXKDeal::getInstance()->removeFromParent();
        ZXKDeal::destroyInstance();
    }
}

// BACK with a deal to show puts the deal in the popup's place.
TEST_F(InsufficientPopTest, BackWithADealReplacesThePopupByTheDeal) {
    ProbeMachine* machine = openLoadedProbe();
    ZXKDeal* deal = ZXKDeal::getInstance();
    deal->setCanSetDeal(true);
    deal->setOfferFrequency(1);
    InsufficientPop* popup = open(machine);
    // Read now because the popup is removed by the BACK press; the deal must take over this same
    // z-order.
    int z = popup->getLocalZOrder();
    frame();
    director()->getEventDispatcher()->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(machine->getChildByTag(kOutOfCoinsTag), nullptr);
    ASSERT_EQ(deal->getParent(), machine);
    EXPECT_EQ(deal->getLocalZOrder(), z);
    EXPECT_FALSE(machine->keyboardListener->isEnabled());
    // The wait is as long as in the test without a deal, where the key is back by then.
    advance(0.25);
    EXPECT_FALSE(machine->keyboardListener->isEnabled());  // the deal keeps the key
    deal->removeFromParent();
}

// BACK without a running deal prepares the deal for a non-buyer the server offers deals to.
TEST_F(InsufficientPopTest, BackPreparesTheDealForANonBuyerTheServerOffersItTo) {
    struct Case {
        bool buyer;
        int flag;
        bool prepared;
    };
    // Both conditions are needed: the server flag must be 1 and the player must not be a buyer.
    // The last two rows each fail one of them.
    const Case cases[] = {{false, 1, true}, {false, 0, false}, {true, 1, false}};
    for (const Case& c : cases) {
        ProbeMachine* machine = openLoadedProbe();
        QMUserDefault* record = QMUserDefault::getInstance();
        record->setBoolForKey("is_buyer", c.buyer);
        // A marker that shows whether the record was written: preparing the deal replaces it with
        // "2", otherwise it stays "none".
        record->setStringForKey("deal_product_id", "none");
        ServerData::getInstance()->setserver_deal_nonbuyer_flag(c.flag);
        // No deal may show, so BACK closes the popup in all three rows, whether or not a deal was
        // prepared.
        ZXKDeal::getInstance()->setCanSetDeal(false);
        open(machine);
        frame();
        director()->getEventDispatcher()->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
        EXPECT_EQ(record->getStringForKey("deal_product_id"), c.prepared ? "2" : "none")
            << c.buyer << c.flag;
        EXPECT_EQ(machine->getChildByTag(kOutOfCoinsTag), nullptr);
        ZXKDeal::destroyInstance();
    }
}
