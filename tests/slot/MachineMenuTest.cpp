/*
 * Drives a machine's menu through its handler and the back key: which presses are ignored, what a
 * button opens, in what order popups close and what leaving the machine cleans up. Popups are
 * looked up by tag, so bare layers with the right tag are enough to test closing and blocking. A
 * click sound is the sign that a press was accepted, so SetUp has to switch the sound setting on.
 * Tests that open a machine per case reset the director in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/NDKHelper.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/AudioEngine.h"
#include "engine/EventDispatcher.h"
#include "engine/JsonTree.h"
#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "slot/Info.h"
#include "store/AdvertiseHandler.h"
#include "store/BuyPages.h"
#include "store/ZXKDeal.h"
#include "tests/support/MachineTest.h"

namespace {

class MachineMenu : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        QMUserDefault::getInstance()->setBoolForKey("sound", true);
    }
    void TearDown() override {
        // The deal singleton may still hang in the machine.
        director()->reset();
        ZXKDeal::destroyInstance();
        ServerData::destroyInstance();
        MachineTest::TearDown();
    }

    // Presses the menu button of the tag; true when it clicked.
    bool press(int tag) {
        // The item is a new one that carries only the tag and a position, so the handler runs
        // without the real button. The call list is cleared first, so a sound found afterwards
        // belongs to this press.
        engine::MenuItem* item = engine::MenuItem::create();
        item->setTag(tag);
        item->setPosition(engine::Vec2(300, 40));
        engine::AudioEngine::clearCalls();
        machine->menuCB(item);
        return !effectsPlayed().empty();
    }
    void backKey() {
        // The release goes through the dispatcher, so it reaches a machine only while that
        // machine's listener is registered.
        director()->getEventDispatcher()->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
    }
    // Attaches an empty layer under the tag. The parent matters, since some popups are looked up
    // on the scene and others on the machine.
    engine::Node* addPopup(engine::Node* parent, int tag) {
        engine::Node* popup = engine::Layer::create();
        parent->addChild(popup, 75, tag);
        return popup;
    }
    // False when no scene is running and also when the tagged child is not a Lobby. Tests run a
    // frame before asking, so that a requested scene change can take place.
    bool inLobby() {
        engine::Scene* scene = director()->getRunningScene();
        return scene && dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG));
    }
};

TEST_F(MachineMenu, TheMenuHasItsButtonsAndTheSpinButtonItsGlow) {
    openMachine();
    ASSERT_NE(machine->spinButton, nullptr);
    EXPECT_EQ(machine->spinButton->getTag(), 2214);
    EXPECT_NE(machine->spinButton->getChildByTag(2318), nullptr);
    EXPECT_NE(machine->topBar, nullptr);
}

TEST_F(MachineMenu, TheWheelIsForgottenWhenTheServerSwitchesItOffBeforeAnySpin) {
    QMUserDefault* record = QMUserDefault::getInstance();
    record->setIntegerForKey("grand_wheel_spin_count", 0);
    record->setIntegerForKey("grand_wheel_spin_to_make", 40);
    openMachine();
    // The record held 0, so the default of -7 tells a deleted key from a stored 0: it comes back
    // only when the key is gone.
    EXPECT_EQ(record->getIntegerForKey("grand_wheel_spin_count", -7), -7);
    engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
    // Both counts are handed on to custom_data, where they can still be read after the record has
    // dropped the spin count.
    EXPECT_EQ(custom["grand_wheel_spin_to_make"].asInt(), 40);
    EXPECT_EQ(custom["grand_wheel_spin_count"].asInt(), 0);
}

TEST_F(MachineMenu, PressesInABlockedStateAreIgnoredWithoutAClick) {
    // Each entry raises one flag on a newly opened machine, so a failure names the one state that
    // was let through.
    const std::vector<std::function<void(testing_support::ProbeMachine*, GameApplication*)>>
        blocks = {
            [](auto* m, auto*) { m->isLoading = true; },
            [](auto* m, auto*) { m->haveReversal = true; },
            [](auto* m, auto*) { m->wildAnimating = true; },
            [](auto* m, auto*) { m->freeSpinMode = true; },
            [](auto* m, auto*) { m->isRolling = true; },
            [](auto*, auto* a) { a->setChangingScene(true); },
            [](auto*, auto* a) { a->setshowingScreen(true); },
        };
    for (size_t i = 0; i < blocks.size(); ++i) {
        openMachine();
        blocks[i](machine, app);
        EXPECT_FALSE(press(2205)) << "block " << i;
        EXPECT_EQ(machine->getChildByTag(2618), nullptr) << "block " << i;
        // These two flags sit on the application, not on the machine, so they are lowered by hand
        // before the next case.
        app->setChangingScene(false);
        app->setshowingScreen(false);
        director()->reset();
    }
}

TEST_F(MachineMenu, TheBuyButtonOpensThePageOfTheServersStrategy) {
    struct Case {
        int64_t buyPage;
        bool buyer;
        int page;
    };
    // Strategy 2 splits on the buyer flag into 154 and 156, 3 gives 157 and 4 gives 155. Values
    // without a page of their own, here 0 and 7, fall back to 154.
    const Case cases[] = {{2, true, 154}, {2, false, 156}, {3, false, 157},
                          {4, true, 155}, {0, false, 154}, {7, true, 154}};
    for (const Case& c : cases) {
        openMachine(2001, 5000);
        // Strategy and buyer flag are set after the machine is open, so the page must be chosen
        // from what holds at the moment of the press.
        ServerData::getInstance()->setserver_buy_page(c.buyPage);
        QMUserDefault::getInstance()->setBoolForKey("is_buyer", c.buyer);
        int clicks = QMUserDefault::getInstance()->getIntegerForKey("buybuttonclickcount");
        // The score differs from the 5000 the machine was opened with, so finding 4321 in
        // GameManager below shows that the press saved the current score.
        machine->totalScore = 4321;
        EXPECT_TRUE(press(2205));
        auto* page = dynamic_cast<BuyPages*>(machine->getChildByTag(2618));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getPageId(), c.page) << c.buyPage << " " << c.buyer;
        EXPECT_EQ(page->getLocalZOrder(), 75);
        EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("buybuttonclickcount"),
                  clicks + 1);
        EXPECT_EQ(GameManager::getInstance()->getChips(), 4321u);
        director()->reset();
    }
}

TEST_F(MachineMenu, PayTableAndChallengesOpenAtTheirLayers) {
    openMachine();
    EXPECT_TRUE(press(2201));
    engine::Node* payTable = machine->getChildByTag(2623);
    ASSERT_NE(dynamic_cast<Info*>(payTable), nullptr);
    EXPECT_EQ(payTable->getLocalZOrder(), 100);
    // The pay table is still open here and does not block the challenges button, whose layer goes
    // above it at 400 against 100.
    EXPECT_TRUE(press(2231));
    ASSERT_NE(machine->getChildByTag(2616), nullptr);
    EXPECT_EQ(machine->getChildByTag(2616)->getLocalZOrder(), 400);
}

TEST_F(MachineMenu, TheCloseButtonWaitsForTheBusyOverlay) {
    openMachine();
    addPopup(machine, 2319);
    // The busy overlay hangs on the machine's parent, not on the machine. While it is there the
    // close press leaves the popup alone; once it is removed the same press closes it.
    engine::Node* busy = addPopup(machine->getParent(), 2324);
    press(2202);
    EXPECT_NE(machine->getChildByTag(2319), nullptr);
    busy->removeFromParent();
    press(2202);
    EXPECT_EQ(machine->getChildByTag(2319), nullptr);
}

TEST_F(MachineMenu, TheBackKeyClosesOnePopupPerPressInOrderThenLeaves) {
    openMachine(2005);
    engine::Scene* scene = director()->getRunningScene();
    ZXKDeal* deal = ZXKDeal::getInstance();
    // The deal is put together by hand with a panel, ready for the slide at the end of the test.
    deal->dealPanel = engine::Sprite::create("deal_bg.png");
    deal->addChild(deal->dealPanel);
    machine->addChild(deal, 75, 2607);
    for (int tag : {2619, 2618, 2624, 2623}) addPopup(machine, tag);
    for (int tag : {2605, 2613, 2612}) addPopup(scene, tag);
    PopUps::getInstance()->popupQueue = {2612};
    ServerData::getInstance()->lastOfferId = "offer-9";
    // The expected closing order, with the scene's popups before the machine's own. After each
    // press the current entry must be gone and the ones behind it still there.
    const struct {
        engine::Node* parent;
        int tag;
    } order[] = {{scene, 2612},   {scene, 2613},   {scene, 2605},  {machine, 2623},
                 {machine, 2624}, {machine, 2618}, {machine, 2619}};
    // Both loops must bind by reference: the addresses of step and later are compared to find the
    // popups that come after the current one, and copies would break that.
    for (const auto& step : order) {
        // Raised before each press so that the closing has to lower it again; 2623 and 2624 are
        // left out of that check.
        app->setshowingScreen(true);
        backKey();
        EXPECT_EQ(step.parent->getChildByTag(step.tag), nullptr) << step.tag;
        for (const auto& later : order) {
            if (&later > &step) {
                EXPECT_NE(later.parent->getChildByTag(later.tag), nullptr) << step.tag;
            }
        }
        if (step.tag != 2623 && step.tag != 2624) {
            EXPECT_FALSE(app->getshowingScreen()) << step.tag;
        }
    }
    // The queue held 2612 and an offer id was set, so finding both empty shows that closing the
    // popups also cleared what belonged to them.
    EXPECT_TRUE(PopUps::getInstance()->popupQueue.empty());
    EXPECT_TRUE(ServerData::getInstance()->lastOfferId.empty());

    // The deal slides away before the machine can be left.
    backKey();
    // The first press only sends the deal away, which is over within 0.3 seconds; the machine
    // stays until the next press.
    advance(0.3);
    EXPECT_EQ(machine->getChildByTag(2607), nullptr);
    EXPECT_FALSE(inLobby());
    backKey();
    frame();
    EXPECT_TRUE(inLobby());
    auto* lobby = dynamic_cast<Lobby*>(director()->getRunningScene()->getChildByTag(1101));
    // Machine 2005 has index 4, counted from 2001.
    EXPECT_EQ(lobby->getMachineIndex(), 4);
}

TEST_F(MachineMenu, TheBackKeyDoesNothingOverBlockingScreens) {
    struct Case {
        bool onHolder;
        int tag;
    };
    // Tag 2324 goes on the machine's parent, the others on the machine itself. In each case the
    // key must neither close the popup nor leave the machine.
    const Case cases[] = {{true, 2324},  {false, 2325}, {false, 2309},
                          {false, 2319}, {false, 501},  {false, 2616}};
    for (const Case& c : cases) {
        openMachine();
        engine::Node* popup = addPopup(c.onHolder ? machine->getParent() : machine, c.tag);
        backKey();
        frame();
        EXPECT_FALSE(inLobby()) << c.tag;
        EXPECT_EQ(popup->getParent() != nullptr, true) << c.tag;
        director()->reset();
    }
}

TEST_F(MachineMenu, TheBackKeyWaitsWhileTheMachineIsBusy) {
    openMachine();
    // No popup is open, so this flag is what keeps the key from leaving for the lobby.
    machine->isRolling = true;
    backKey();
    frame();
    EXPECT_FALSE(inLobby());
}

TEST_F(MachineMenu, LeavingStoresTheChipsDropsTheMachinesHandlersAndOpensTheLobby) {
    openMachine(2001, 9000);
    machine->totalScore = 8000;
    AdvertiseHandler::getInstance()->bigWinVideoPending = true;
    bool probeRan = false;
    // The probe joins the machine's selector group. Leaving must drop that group, so the message
    // sent later finds no handler and probeRan stays false. The lambda captures a local by
    // reference and must not run after this test.
    NDKHelper::AddSelector(
        GameScene::kSelectorGroup, "menuTestProbe",
        [&probeRan](engine::Node*, const engine::Value&) { probeRan = true; }, nullptr);
    engine::AudioEngine::clearCalls();

    EXPECT_TRUE(press(2204));
    EXPECT_EQ(GameManager::getInstance()->getChips(), 8000u);
    EXPECT_FALSE(AdvertiseHandler::getInstance()->bigWinVideoPending);
    // The machine's members are read before frame(), while it is still there. The frame then
    // brings in the lobby, and the pointer is not used again.
    EXPECT_EQ(machine->topBar, nullptr);
    EXPECT_TRUE(machine->payTableTextures.empty());
    engine::JsonTree message =
        engine::JsonTree::parse("{\"calling_method_name\":\"menuTestProbe\"}");
    NDKHelper::HandleMessage(message.root()["calling_method_name"], engine::JsonNode());
    EXPECT_FALSE(probeRan);

    frame();
    EXPECT_TRUE(inLobby());
    // The machine's back-key listener went with it.
    backKey();
    frame();
    EXPECT_TRUE(inLobby());
}

}  // namespace
