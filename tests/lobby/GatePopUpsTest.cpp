/*
 * Covers the popups that stand between the player and the lobby, or cover it: update, maintenance,
 * privacy policy, legal pages, logout and lost connection. A test picks a host (a lobby, a
 * machine, a plain scene or a bare node), raises the popup through PopUps, then finds its parts by
 * tag or image name and presses them. Effects are read from the host's children, stored settings,
 * opened addresses and messages sent to Java. Several tests raise the same popup twice, since a
 * repeated call must not stack a second copy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/DrawNode.h"
#include "engine/JavaSide.h"
#include "engine/Label.h"
#include "engine/UserDefault.h"
#include "tests/support/PopUpsTestBase.h"

namespace {

using testing_support::PopUpTestLobby;

class GatePopUps : public testing_support::PopUpsTestBase {
  protected:
    const std::vector<std::string>& openedUrls() { return app->openedUrls(); }
    // Walks the tree depth first and overwrites the text at each label, so the last label visited
    // wins. A tree without labels gives an empty string.
    static std::string textBelow(engine::Node* node) {
        std::string text;
        // Held in a std::function because a lambda has no name of its own to call itself by.
        std::function<void(engine::Node*)> find = [&](engine::Node* n) {
            if (auto* label = dynamic_cast<engine::Label*>(n)) text = label->getString();
            for (engine::Node* child : n->getChildren()) find(child);
        };
        find(node);
        return text;
    }
};

}  // namespace

TEST_F(GatePopUps, TheUpdateOffersLaterOnlyForAStatusOfOneOrMore) {
    struct Case {
        int32_t status;
        bool later;
    };
    // The rule is a threshold, not a match on 1: 5 still offers the later button, while 0 and -1
    // make the update mandatory.
    const Case cases[] = {{1, true}, {5, true}, {0, false}, {-1, false}};
    for (const Case& c : cases) {
        PopUpTestLobby* lobby = runLobby();
        ServerData::getInstance()->setserver_later_mandatory_update_status(c.status);
        EXPECT_EQ(PopUps::updateIsOptional(c.status), c.later);
        popUps()->showPopUpAccToIndex(POPUP_UPDATE_AVAILABLE);
        engine::Node* popup = lobby->getChildByTag(POPUP_UPDATE_AVAILABLE);
        ASSERT_NE(popup, nullptr) << c.status;
        EXPECT_EQ(popup->getLocalZOrder(), 100);
        EXPECT_EQ(findTag(popup, UPDATE_LATER_TAG) != nullptr, c.later) << c.status;
        engine::Node* update = findTag(popup, UPDATE_BUTTON_TAG);
        ASSERT_NE(update, nullptr);
        float width = update->getContentSize().width;
        // The position is measured in the button's own width. A button 100 wide stands at x 70
        // beside the later button and at 120 when it is alone.
        EXPECT_FLOAT_EQ(update->getPosition().x, (c.later ? 0.7f : 1.2f) * width) << c.status;
    }
}

TEST_F(GatePopUps, TheStoreButtonOpensTheListingMarksTheRewardAndStays) {
    PopUpTestLobby* lobby = runLobby();
    ServerData::getInstance()->setserver_mandatory_update_coins(5000);
    popUps()->setupNewUpdateBuildpop(lobby);
    popUps()->setupNewUpdateBuildpop(lobby);
    int copies = 0;
    // The comparison adds 1 for each child with the tag, so two calls that stacked would give 2.
    for (engine::Node* child : lobby->getChildren()) copies += child->getTag() == 2601;
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(textBelow(findTag(lobby, UPDATE_BUTTON_TAG)), "5000");
    ASSERT_TRUE(press(lobby, UPDATE_BUTTON_TAG));
    EXPECT_EQ(openedUrls(), std::vector<std::string>{popUps()->storeListingUrl});
    // The reward is marked twice, in the stored settings and in ServerData's flag for the running
    // session, and the popup stays up after the press.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("recivedMandatoryCoins"));
    EXPECT_TRUE(ServerData::getInstance()->mandatoryUpdateRewardFlag);
    EXPECT_NE(lobby->getChildByTag(POPUP_UPDATE_AVAILABLE), nullptr);
}

TEST_F(GatePopUps, TheMaintenanceNoticeStandsInItsFrameWithTheWaitInWholeUnits) {
    // From a minute up, the wait is divided by 60 and the rest dropped: 600 gives 10, and 119
    // gives 1 with 59 seconds lost. The word stays plural even for 1.
    const std::pair<int64_t, const char*> cases[] = {
        {45, "Please come back after 45 seconds."},
        {600, "Please come back after 10 minutes."},
        {119, "Please come back after 1 minutes."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PopUps::maintenanceText(c.first), c.second);
        ServerData::getInstance()->setmaintenance_duration(c.first);
        // A fresh node per row keeps the count of children at one, and shows that the notice needs
        // no running lobby as its parent.
        engine::Node* bridge = engine::Node::create();
        popUps()->setServerMaintenancePopUp(bridge);
        ASSERT_EQ(bridge->getChildren().size(), 1u);
        auto* dim = dynamic_cast<engine::DrawNode*>(bridge->getChildren().front());
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->getLocalZOrder(), 100);
        EXPECT_EQ(textBelow(dim), c.second);
        // No button: nothing closes it.
        EXPECT_EQ(findTag(dim, CLOSE_BUTTON_TAG), nullptr);
    }
}

TEST_F(GatePopUps, AcceptingThePrivacyPolicyStoresItAndLetsTheLobbyBuild) {
    PopUpTestLobby* lobby = runLobby();
    // The flag is raised beforehand so that the check after the press proves accepting lowers it.
    lobby->setShowingScreen(true);
    popUps()->showPopUpAccToIndex(POPUP_PRIVACY_POLICY);
    ASSERT_NE(lobby->getChildByTag(POPUP_PRIVACY_POLICY), nullptr);
    ASSERT_TRUE(press(lobby, PRIVACY_ACCEPT_TAG));
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("privacy_popup_accepted"), 1);
    EXPECT_EQ(lobby->getChildByTag(POPUP_PRIVACY_POLICY), nullptr);
    EXPECT_FALSE(lobby->getShowingScreen());
    EXPECT_EQ(lobby->buildRequests, 1);

    // A second press finds no popup and only stores the setting again.
    engine::MenuItem* item = engine::MenuItem::create();
    // The callback picks its action from the item's tag, so a bare item with the right tag stands
    // for a press once the popup is gone.
    item->setTag(PRIVACY_ACCEPT_TAG);
    popUps()->settingMenuCB(item);
    EXPECT_EQ(lobby->buildRequests, 1);

    // Outside the lobby the setting is still written.
    runMachine();
    // The earlier presses left 1 in the setting. It is put back to 0 so that the last check can
    // only pass through this press.
    engine::UserDefault::getInstance()->setIntegerForKey("privacy_popup_accepted", 0);
    item = engine::MenuItem::create();
    item->setTag(PRIVACY_ACCEPT_TAG);
    popUps()->settingMenuCB(item);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("privacy_popup_accepted"), 1);
}

TEST_F(GatePopUps, TheLegalPagesOfTheGateAreEncryptedAndThoseOfAboutUsAsLinked) {
    PopUpTestLobby* lobby = runLobby();
    popUps()->setupNewPrivacyPolicypop(lobby);
    ASSERT_TRUE(press(lobby, PRIVACY_GATE_POLICY_TAG));
    ASSERT_TRUE(press(lobby, PRIVACY_GATE_TERMS_TAG));
    popUps()->setupAboutUsPop();
    engine::Node* about = onScene(SETTINGS_SUBPOPUP_TAG);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->getLocalZOrder(), 500);
    ASSERT_TRUE(press(about, ABOUT_PRIVACY_POLICY_TAG));
    ASSERT_TRUE(press(about, ABOUT_TERMS_TAG));
    const std::string site = popUps()->webSite;
    // The order follows the four presses. The gate's two pages use https and the two from About Us
    // use http, and the privacy page also has a different path in each.
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{
                                "https://" + site + "/privacy-policy-2/",
                                "https://" + site + "/terms-of-service/",
                                "http://" + site + "/privacy-policy/",
                                "http://" + site + "/terms-of-service/",
                            }));
    ASSERT_TRUE(tap(findButton(about, "cross_button.png")));
    EXPECT_EQ(onScene(SETTINGS_SUBPOPUP_TAG), nullptr);
}

TEST_F(GatePopUps, TheLogoutConfirmationAsksJavaAndItsCancelGivesInputBack) {
    std::vector<std::string> sent;
    // The receiver holds a reference to the local vector, so it is taken away at the end of the
    // test, before the vector goes out of scope.
    engine::JavaSide::setMessageReceiver(
        [&sent](const std::string& name, const std::string&) { sent.push_back(name); });
    PopUpTestLobby* lobby = runLobby();
    // Both states start the opposite of what cancel must leave, so the final checks show that it
    // restores input.
    lobby->keyboardEnabled = false;
    app->setshowingScreen(true);
    popUps()->setupfbLogoutPopup();
    engine::Node* popup = onScene(SETTINGS_SUBPOPUP_TAG);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(press(popup, FACEBOOK_LOGOUT_CONFIRM_TAG));
    EXPECT_EQ(sent, std::vector<std::string>{"LogoutButtonClicked"});
    // Confirming only sends the message to Java. The popup stays up until cancel closes it.
    EXPECT_NE(onScene(SETTINGS_SUBPOPUP_TAG), nullptr);
    ASSERT_TRUE(press(popup, FACEBOOK_LOGOUT_CANCEL_TAG));
    EXPECT_EQ(onScene(SETTINGS_SUBPOPUP_TAG), nullptr);
    EXPECT_FALSE(app->getshowingScreen());
    EXPECT_TRUE(lobby->keyboardEnabled);
    engine::JavaSide::setMessageReceiver(nullptr);
}

TEST_F(GatePopUps, TheNoInternetPopupStandsOnceOnEitherHostWithRetryOnlyOnAScene) {
    engine::Node* bridge = engine::Node::create();
    // With no scene started by the test yet, the notification node is the host, and the popup
    // there comes without a retry button.
    director()->setNotificationNode(bridge);
    popUps()->showInternetLostPopUp();
    popUps()->showInternetLostPopUp();
    ASSERT_EQ(bridge->getChildren().size(), 1u);
    engine::Node* onBridge = bridge->getChildByTag(POPUP_INTERNET_LOST);
    ASSERT_NE(onBridge, nullptr);
    EXPECT_EQ(findButton(onBridge, "Retry_btn.png"), nullptr);
    popUps()->deactivateInternetPopup();
    EXPECT_TRUE(bridge->getChildren().empty());

    engine::Scene* running = runScene();
    popUps()->showInternetLostPopUp();
    popUps()->showInternetLostPopUp();
    ASSERT_EQ(running->getChildren().size(), 1u);
    engine::Node* popup = running->getChildByTag(POPUP_INTERNET_LOST);
    EXPECT_EQ(popup->getLocalZOrder(), 2500);
    // Once a scene runs it takes the popup, and the notification node stays empty.
    EXPECT_TRUE(bridge->getChildren().empty());
    ASSERT_NE(findButton(popup, "Retry_btn.png"), nullptr);
}

TEST_F(GatePopUps, RetryStepsAsideForFourSecondsAndTheConnectionAloneClosesThePopup) {
    engine::Scene* running = runScene();
    popUps()->showInternetLostPopUp();
    engine::Node* popup = running->getChildByTag(POPUP_INTERNET_LOST);
    // The panel is taken as the popup's first child. Retry hides it and adds a loader beside it,
    // which is why the count grows by one.
    engine::Node* panel = popup->getChildren().front();
    size_t before = popup->getChildren().size();
    ASSERT_TRUE(tap(findButton(popup, "Retry_btn.png")));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(popup->getChildren().size(), before + 1);  // the loader
    // 3.9 and then 0.2 seconds put the two checks on either side of the four-second mark.
    advance(3.9);
    EXPECT_FALSE(panel->isVisible());
    advance(0.2);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(popup->getChildren().size(), before);
    // The same popup object is still up and no server call was sent, so retry by itself neither
    // closes it nor asks the server.
    EXPECT_EQ(running->getChildByTag(POPUP_INTERNET_LOST), popup);
    EXPECT_TRUE(ServerData::getInstance()->sentCallsForTest().empty());
    popUps()->deactivateInternetPopup();
    EXPECT_EQ(running->getChildByTag(POPUP_INTERNET_LOST), nullptr);
}
