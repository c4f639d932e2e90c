/*
 * Checks the queue's basic rules, the internet and maintenance notices, and the way a level gain
 * is worked out and passed on. The level tests call setLevel with a level and the points made
 * since that level began, then read the results from the places it writes to: its own fields, the
 * stored user values, custom_data, the server calls, the messages to the Java side and the
 * machine's top bar. These places belong to shared instances, so the fixture drops four of them
 * before and after each test, and table tests do it again between rows where state would carry
 * over.
 */
#include "lobby/PopUps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/JavaSide.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "tests/support/EngineTest.h"

namespace {

using Queue = std::vector<int>;

class PopUpsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        reset();
        // The receiver writes into this fixture's own list, so a test can read what was sent, in
        // the order it was sent.
        engine::JavaSide::setMessageReceiver(
            [this](const std::string& name, const std::string& json) {
                messages.emplace_back(name, json);
            });
    }
    void TearDown() override {
        // The instances go before the base is torn down, while the engine they may refer to is
        // still up.
        reset();
        EngineTest::TearDown();
    }
    // Pointers and references taken from these four instances are dead after this call and must be
    // fetched again. engine::UserDefault is not among them, so values stored there remain.
    static void reset() {
        PopUps::destroyInstance();
        ServerData::destroyInstance();
        QMUserDefault::destroyInstance();
        userDataInfo::destroyInstance();
    }
    PopUps* popUps() { return PopUps::getInstance(); }
    // A frame has to pass before the scene is read back from the director. The cast is unchecked
    // and relies on the lobby tag belonging to a Lobby.
    Lobby* runLobby() {
        director()->runWithScene(Lobby::createScene(-1));
        frame();
        return static_cast<Lobby*>(director()->getRunningScene()->getChildByTag(LOBBY_LAYER_TAG));
    }
    // A machine layer with its top bar, on the running scene.
    TopBarLayer* runMachine(engine::Layer** machineOut = nullptr) {
        engine::Scene* scene = runScene();
        engine::Layer* machine = engine::Layer::create();
        TopBarLayer* topBar = TopBarLayer::create(false);
        machine->addChild(topBar);
        scene->addChild(machine, 0, MACHINE_LAYER_TAG);
        if (machineOut) *machineOut = machine;
        return topBar;
    }
    // Flattens each recorded call to its name followed by its arguments, with a space before each
    // one. An empty argument therefore shows as two spaces in a row, as in the expected texts
    // further down.
    std::vector<std::string> serverCalls() const {
        std::vector<std::string> names;
        for (const ServerData::SentCall& call : ServerData::getInstance()->sentCallsForTest()) {
            std::string text = call.name;
            for (const std::string& arg : call.args) text += " " + arg;
            names.push_back(text);
        }
        return names;
    }
    static std::string custom(const char* key) {
        return userDataInfo::getInstance()->custom_data[key].asString();
    }

    std::vector<std::pair<std::string, std::string>> messages;
};

}  // namespace

TEST_F(PopUpsTest, QueueKeepsArrivalOrderAndDuplicatesAndRemovesEveryCopy) {
    struct Step {
        bool add;
        int id;
        Queue expected;
    };
    // No screen runs here, so the steps exercise the list alone. 2620 is added twice and one
    // removal takes out both copies, leaving 2613 and 164 in their old order; removing the absent
    // 9999 changes nothing.
    const Step steps[] = {
        {true, 2620, {2620}},
        {true, 2613, {2620, 2613}},
        {true, 2620, {2620, 2613, 2620}},
        {true, 164, {2620, 2613, 2620, 164}},
        {false, 2620, {2613, 164}},
        {false, 9999, {2613, 164}},
        {false, 2613, {164}},
        {false, 164, {}},
    };
    for (const Step& s : steps) {
        if (s.add) {
            popUps()->addPopUpIndex(s.id);
        } else {
            popUps()->removePopUPIndex(s.id);
        }
        EXPECT_EQ(popUps()->popupQueue, s.expected) << (s.add ? "add " : "remove ") << s.id;
    }
}

TEST_F(PopUpsTest, InstantDealShowsAtOnceOnlyOnAnEmptyQueue) {
    runLobby();
    popUps()->addPopUpIndex(2620);
    // Cleared after the first add, so the next check tells whether adding the deal behind 2620
    // tried to show something.
    popUps()->popupQueueBusy = false;
    popUps()->addPopUpIndex(POPUP_INSTANT_DEAL);
    EXPECT_FALSE(popUps()->popupQueueBusy);

    popUps()->popupQueue.clear();
    // The test makes no show call itself; adding the deal to an empty queue is enough to mark it
    // busy.
    popUps()->addPopUpIndex(POPUP_INSTANT_DEAL);
    EXPECT_TRUE(popUps()->popupQueueBusy);
    EXPECT_EQ(popUps()->popupQueue, Queue{POPUP_INSTANT_DEAL});
}

TEST_F(PopUpsTest, RemovingShowsTheNextHeadAndAnEmptyQueueGivesInputBack) {
    Lobby* lobby = runLobby();
    lobby->setShowingScreen(true);
    popUps()->popupQueue = {2620, 2601};
    popUps()->removePopUPIndex(2620);
    EXPECT_NE(lobby->getChildByTag(2601), nullptr);
    EXPECT_TRUE(popUps()->popupQueueBusy);
    // The flag holds while popups follow one another. It drops when the last id leaves, so the
    // lobby does not get its input back between two popups.
    EXPECT_TRUE(lobby->getShowingScreen());

    popUps()->removePopUPIndex(2601);
    EXPECT_TRUE(popUps()->popupQueue.empty());
    EXPECT_FALSE(popUps()->popupQueueBusy);
    EXPECT_FALSE(lobby->getShowingScreen());
}

TEST_F(PopUpsTest, AnOpenPopupIsKeptAndABuyerSkipsTheRewardVideo) {
    Lobby* lobby = runLobby();
    popUps()->showPopUpAccToIndex(2620);
    // Asking again for a popup that is already up must leave the first in place, so the count
    // below is one, not two.
    popUps()->showPopUpAccToIndex(2620);
    int copies = 0;
    for (engine::Node* child : lobby->getChildren()) copies += child->getTag() == 2620;
    EXPECT_EQ(copies, 1);

    QMUserDefault::getInstance()->setBoolForKey("is_buyer", true);
    popUps()->popupQueue = {POPUP_REWARD_VIDEO, 2601};
    popUps()->showPopUpAccToIndex(POPUP_REWARD_VIDEO);
    EXPECT_EQ(popUps()->popupQueue, Queue{2601});
    EXPECT_EQ(lobby->getChildByTag(POPUP_REWARD_VIDEO), nullptr);
    EXPECT_NE(lobby->getChildByTag(2601), nullptr);
}

TEST_F(PopUpsTest, MachineShowsOnlyItsOwnPopups) {
    engine::Layer* machine = nullptr;
    runMachine(&machine);
    popUps()->showPopUpAccToIndex(2601);
    // 2620 belongs to both screens and 2601 to the lobby alone, so together they show that the
    // machine filters ids and does not refuse them all.
    popUps()->showPopUpAccToIndex(2620);
    EXPECT_EQ(machine->getChildByTag(2601), nullptr);
    EXPECT_NE(machine->getChildByTag(2620), nullptr);
    EXPECT_FALSE(popUps()->popupQueueBusy);
}

TEST_F(PopUpsTest, InternetPopupStandsOnceOnTheSceneOrElseOnTheBridgeNode) {
    engine::Node* bridge = engine::Node::create();
    director()->setNotificationNode(bridge);
    // The pass without a scene has to come first, because the second pass starts one and the
    // bridge node would no longer be the fallback.
    for (bool withScene : {false, true}) {
        engine::Node* parent = withScene ? static_cast<engine::Node*>(runScene()) : bridge;
        // In the first pass there is no scene to search, so there is no other parent to check.
        engine::Node* other = withScene ? bridge : nullptr;
        popUps()->showInternetLostPopUp();
        popUps()->showInternetLostPopUp();
        int copies = 0;
        for (engine::Node* child : parent->getChildren()) {
            copies += child->getTag() == INTERNET_POPUP_TAG;
        }
        EXPECT_EQ(copies, 1) << withScene;
        EXPECT_EQ(parent->getChildByTag(INTERNET_POPUP_TAG)->getLocalZOrder(), 2500);
        if (other) {
            EXPECT_EQ(other->getChildByTag(INTERNET_POPUP_TAG), nullptr);
        }

        popUps()->deactivateInternetPopup();
        EXPECT_EQ(parent->getChildByTag(INTERNET_POPUP_TAG), nullptr) << withScene;
        // A second removal finds nothing and has to pass quietly.
        popUps()->deactivateInternetPopup();
    }
}

TEST_F(PopUpsTest, DeactivatingRemovesThePopupFromBothParents) {
    engine::Node* bridge = engine::Node::create();
    director()->setNotificationNode(bridge);
    engine::Scene* scene = runScene();
    // Plain nodes stand in for the popup on both parents at once, which shows that removal goes by
    // tag and does not stop at the first match.
    bridge->addChild(engine::Node::create(), 0, INTERNET_POPUP_TAG);
    scene->addChild(engine::Node::create(), 0, INTERNET_POPUP_TAG);
    popUps()->deactivateInternetPopup();
    EXPECT_EQ(bridge->getChildByTag(INTERNET_POPUP_TAG), nullptr);
    EXPECT_EQ(scene->getChildByTag(INTERNET_POPUP_TAG), nullptr);
}

TEST_F(PopUpsTest, MaintenanceTextCountsSecondsBelowAMinuteElseWholeMinutes) {
    // The switch to minutes comes at 60, and the remainder is dropped: 179 / 60 gives 2. The
    // wording stays plural, also for 1.
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "Please come back after 0 seconds."},
        {59, "Please come back after 59 seconds."},
        {60, "Please come back after 1 minutes."},
        {179, "Please come back after 2 minutes."},
    };
    for (const auto& c : cases) {
        ServerData::getInstance()->setmaintenance_duration(c.first);
        engine::Node* parent = engine::Node::create();
        popUps()->setServerMaintenancePopUp(parent);
        // The text stands on the notice's panel, inside its dimming layer.
        std::string text;
        // Needs a named std::function because it calls itself. It walks the whole tree and keeps
        // the text of the last label it meets, so a further label after the sentence would change
        // the result.
        std::function<void(engine::Node*)> find = [&](engine::Node* node) {
            if (auto* label = dynamic_cast<engine::Label*>(node)) text = label->getString();
            for (engine::Node* child : node->getChildren()) find(child);
        };
        find(parent);
        EXPECT_EQ(text, c.second) << c.first;
    }
}

TEST_F(PopUpsTest, LevelThresholdsFollowTheTableThenTheFormula) {
    // These are running totals, so the length of a level is the difference between two neighbours:
    // 1,686,256 - 1,500,000 = 186,256 points from level 21 to 22. Levels 0 and 1 both start at 0.
    const std::pair<uint64_t, uint64_t> cases[] = {
        {0, 0},        {1, 0},        {2, 200},      {5, 6000},
        {21, 1500000}, {22, 1686256}, {23, 1866841}, {100, 130000000},
    };
    for (const auto& c : cases) EXPECT_EQ(PopUps::levelThreshold(c.first), c.second) << c.first;
}

TEST_F(PopUpsTest, SetLevelRaisesTheLevelWithItsRewards) {
    struct Case {
        uint64_t level, progress;
        int levelAfter;
        bool levelUp;
        uint64_t coins, vip;
        const char* thisLevelBet;
        const char* levelBar;
    };
    // A gain pays 50 coins times each level reached and 10 VIP points per level: from 2, with 200
    // + 5,800 = 6,000 points, levels 3, 4 and 5 pay 150 + 200 + 250 = 600 coins and 30 points. The
    // bar is a percentage rounded down, so 199 of 200 gives 99, and points beyond the new
    // threshold carry over into thisLevelBet.
    const Case cases[] = {
        {0, 0, 1, true, 50, 10, "0", "0"},     {1, 199, 1, false, 0, 0, "199", "99"},
        {1, 200, 2, true, 100, 10, "0", "0"},  {1, 400, 2, true, 100, 10, "200", "25"},
        {2, 5800, 5, true, 600, 30, "0", "0"}, {21, 186256, 22, true, 1100, 10, "0", "0"},
    };
    for (const Case& c : cases) {
        // Without this the VIP points of earlier rows would add up, and the stored total would no
        // longer equal the gain of the row.
        reset();
        QMUserDefault::getInstance()->setIntegerForKey("level", int(c.level));
        popUps()->setLevel(c.level, c.progress, nullptr);
        EXPECT_EQ(popUps()->levelAfterUpdate, c.levelAfter) << c.level << "+" << c.progress;
        EXPECT_EQ(popUps()->levelBeforeUpdate, c.level);
        EXPECT_EQ(popUps()->isLevelUp, c.levelUp);
        EXPECT_EQ(popUps()->levelUpCoins, c.coins);
        EXPECT_EQ(popUps()->levelUpVipPoints, c.vip);
        EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("level"), c.levelAfter);
        EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("vip"), int(c.vip));
        EXPECT_EQ(custom("thisLevelBet"), c.thisLevelBet);
        EXPECT_EQ(custom("levelBar"), c.levelBar);
    }
}

TEST_F(PopUpsTest, ALevelGainIsSentAndAStaySendsNothing) {
    QMUserDefault::getInstance()->setIntegerForKey("level", 1);
    QMUserDefault::getInstance()->setIntegerForKey("vip", 5);
    // 100 of the 200 points needed for level 2, so the level stays and no call may go out.
    popUps()->setLevel(1, 100, nullptr);
    EXPECT_TRUE(serverCalls().empty());

    popUps()->setLevel(1, 200, nullptr);
    // The VIP total is sent as a finished sum, 5 + 10 = 15, to replace the old one. The total
    // level-up amount is sent as the gain of 100, to be added.
    EXPECT_EQ(serverCalls(), (std::vector<std::string>{
                                 "updateData vip_points 15  singlereplace",
                                 "updateData last_level_up_amount 100  singlereplace",
                                 "updateData total_level_up_amount 100  singleincrement",
                             }));
}

TEST_F(PopUpsTest, ReachingLevelFiveIsReportedOnceUnlessTheDeviceSaysItWas) {
    for (int reported : {0, 1}) {
        reset();
        // The list belongs to the fixture and is not touched by reset(), so it is emptied
        // separately.
        messages.clear();
        // This store is separate from QMUserDefault and survives reset(), so both passes write
        // their value explicitly.
        engine::UserDefault::getInstance()->setIntegerForKey("level_achieved_250", reported);
        popUps()->setLevel(2, 5800, nullptr);
        if (reported) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].first, "sendLevelAppsflyerEvent");
        EXPECT_NE(messages[0].second.find("\"level\":\"5\""), std::string::npos)
            << messages[0].second;
    }
}

TEST_F(PopUpsTest, ReviewCounterResetsWhenAResetLevelIsReachedOrLeft) {
    struct Case {
        uint64_t from, to;
        bool rated, reset;
    };
    // Level 25 triggers the reset both when it is reached, 24 to 25, and when it is left, 25 to
    // 26. The step from 26 to 27 touches no such level, and a version already rated keeps its
    // count.
    const Case cases[] = {
        {24, 25, false, true},
        {25, 26, false, true},
        {26, 27, false, false},
        {24, 25, true, false},
    };
    for (const Case& c : cases) {
        reset();
        QMUserDefault::getInstance()->setIntegerForKey("level", int(c.from));
        // Taken after reset(), which destroys the instance that owned the previous map.
        engine::ValueMap& data = userDataInfo::getInstance()->custom_data;
        data["rating_shown_count"] = engine::Value(3);
        data["kAppiraterRatedCurrentVersion"] = engine::Value(c.rated);
        // Exactly the distance between the two thresholds, so the new level is reached with no
        // points left over.
        uint64_t span = PopUps::levelThreshold(c.to) - PopUps::levelThreshold(c.from);
        popUps()->setLevel(c.from, span, nullptr);
        EXPECT_EQ(data["rating_shown_count"].asInt(), c.reset ? 0 : 3) << c.from;
        const std::vector<std::string> calls = serverCalls();
        // A level gain sends other calls too, so the update is searched for and not compared with
        // the whole list.
        bool sent = std::find(calls.begin(), calls.end(), "updateCustomDataOnServer") != calls.end();
        EXPECT_EQ(sent, c.reset) << c.from;
    }
}

TEST_F(PopUpsTest, MachineTopBarKeepsThePreviousLevelAndFillsTheBar) {
    engine::Layer* machine = nullptr;
    TopBarLayer* topBar = runMachine(&machine);
    QMUserDefault::getInstance()->setIntegerForKey("level", 1);
    QMUserDefault::getInstance()->setIntegerForKey("levelBar", 40);
    popUps()->setLevel(1, 400, machine);
    // The top bar has to keep the old 40 % and level 1 as the start of its animation, although the
    // stored values have moved on by now.
    EXPECT_EQ(topBar->getPrevLevelPercent(), 40);
    EXPECT_EQ(topBar->getPrevLevel(), 1);

    advance(1.05);
    EXPECT_EQ(topBar->levelLabel->getString(), "Level 2");
    advance(1.0);
    // Of the 400 points, 200 complete level 1 and the other 200 fill a quarter of level 2.
    EXPECT_FLOAT_EQ(topBar->levelProgress->getPercentage(), 25);

    // Without a gain the bar only moves, at 25 points a second.
    popUps()->setLevel(2, 600, machine);
    advance(1.0);
    // From 25, one second at that speed reaches 50. The bar is still on its way: 600 points are
    // three times the 200 that made 25 %, so its goal lies near 75.
    EXPECT_FLOAT_EQ(topBar->levelProgress->getPercentage(), 50);
    EXPECT_EQ(topBar->levelLabel->getString(), "Level 2");
}
