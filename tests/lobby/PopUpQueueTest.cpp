/*
 * Drives the popup queue against running lobby and machine screens and checks what a popup id
 * builds, where the node hangs and what becomes of the queue. Tests mostly fill popupQueue by
 * hand, call showPopUpAccToIndex or removePopUPIndex, and then look for a child by tag on the
 * lobby layer, the machine layer or the running scene. Showing a popup leaves its id queued;
 * removing the id is what brings up the next head. Flags such as popupQueueBusy and
 * openRewardPopUp live in shared instances and outlast a loop pass, so the loops put them back by
 * hand where a later pass depends on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engagement/QMOnBoardingUI.h"
#include "engine/Clock.h"
#include "engine/DrawNode.h"
#include "engine/JsonTree.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "server/InstantDealVar.h"
#include "store/PromotionalHandler.h"
#include "store/SpecialOffers.h"
#include "tests/engine/SpriteAssets.h"
#include "tests/support/PopUpsTestBase.h"

namespace {

using Queue = std::vector<int>;
using testing_support::PopUpTestLobby;

// The base supplies the screens and the recorded ad requests; this fixture adds the deal and the
// promotion that some ids need before they have something to build.
class PopUpQueue : public testing_support::PopUpsTestBase {
  protected:
    // A deal the device may show, its picture cached already.
    void addInstantDeal() {
        engine::JsonTree tree = engine::JsonTree::parse(
            R"({"_id": 5, "product_id": "4.99", "max_view_count": 9, "max_buy_count": 1})");
        ServerData::getInstance()->instantDeals.push_back(
            std::make_unique<InstantDealVar>(tree.root()));
        // The file name is derived from id 5, the same _id as in the JSON above. The two have to
        // change together, or the deal would look for a picture that was not written.
        sprite_assets::writeFile(InstantDealPopup::picturePath(5), sprite_assets::pngOfSize(8, 8));
        // Index 0 is the deal just pushed as long as the list was empty before, so call this once
        // per test.
        ServerData::getInstance()->instantDealIndex = 0;
    }
    void addPromotion() {
        engine::JsonTree tree = engine::JsonTree::parse("{\"_id\": 7, \"template_type\": 1}");
        PromotionalHandler* promotions = PromotionalHandler::getInstance();
        // The model is picked up through back() below, so nothing else may be added between this
        // call and that read.
        promotions->createAndAddPromotionalObject(tree.root());
        // Its picture is in: a promotion without one is passed over.
        PromotionalModel* model = promotions->getPromotions().back();
        model->setImageTexture(engine::TextureCache::getInstance()->addImage("promotion.png"));
        model->setPromotionalImageAvailable(true);
    }
    // Returns the recorder's own list by reference, so a test can clear it as well as compare it.
    std::vector<std::string>& ads() { return adMessages.requests; }
};

// Where a shown id's popup stands: on the lobby layer or on the running scene.
enum class Where { Lobby, Scene, Machine };

// The id is what gets queued, and the tag is what the built node carries. They can differ: 2606 is
// found under tag 2311, and 2628 under 2613, the tag that id 2613 uses too.
struct Row {
    int id;
    Where where;
    int tag;
};

}  // namespace

TEST_F(PopUpQueue, EveryLobbyRowBuildsItsPopup) {
    const Row rows[] = {
        {164, Where::Lobby, 164},   {2601, Where::Lobby, 2601}, {2605, Where::Scene, 2605},
        {2606, Where::Lobby, 2311}, {2607, Where::Lobby, 2607}, {2608, Where::Lobby, 2319},
        {2611, Where::Scene, 2611}, {2612, Where::Scene, 2612}, {2613, Where::Scene, 2613},
        {2620, Where::Lobby, 2620}, {2627, Where::Lobby, 2627}, {2628, Where::Scene, 2613},
        {2629, Where::Scene, 2629}, {2630, Where::Lobby, 2630}, {2801, Where::Scene, 2801},
        {2802, Where::Scene, 2802}, {2803, Where::Scene, 2803}, {2804, Where::Scene, 2804},
    };
    // A promotion id with no promotion behind it drops out of the queue without building, so the
    // data has to be in place before the first row runs.
    addInstantDeal();
    addPromotion();
    for (const Row& row : rows) {
        // A new lobby for each row keeps a popup left by an earlier row from satisfying this row's
        // lookup.
        PopUpTestLobby* lobby = runLobby();
        // Cleared first, so that the busy check below proves this row set the flag and not the row
        // before it.
        popUps()->popupQueueBusy = false;
        InstantDealPopup::getInstance()->setopen_instant_deal(false);
        popUps()->popupQueue = {row.id};
        popUps()->showPopUpAccToIndex(row.id);
        engine::Node* parent =
            row.where == Where::Lobby ? static_cast<engine::Node*>(lobby) : scene();
        EXPECT_NE(parent->getChildByTag(row.tag), nullptr) << row.id;
        EXPECT_TRUE(popUps()->popupQueueBusy) << row.id;
        // Showing does not consume the id. It stays at the head until the popup closes and
        // removePopUPIndex takes it out.
        EXPECT_EQ(popUps()->popupQueue, Queue{row.id}) << row.id;
        // The rows that hold the lobby's input while they show.
        if (row.id == 2620) {
            // Three separate switches are thrown for 2620: the machine list, the keyboard and the
            // lobby's showing flag. Emptying the queue is what restores them, as a later test
            // checks.
            EXPECT_FALSE(lobby->machineListEnabled);
            EXPECT_FALSE(lobby->keyboardEnabled);
            EXPECT_TRUE(lobby->getShowingScreen());
        }
        if (row.id == 2607) {
            EXPECT_FALSE(lobby->keyboardEnabled);
        }
        if (row.id == 2613) {
            EXPECT_TRUE(popUps()->isLobbyRewardPopup);
        }
        // Ids 2613 and 2628 both end up under tag 2613, so the tag cannot tell them apart; this
        // flag does.
        if (row.id == 2628) {
            EXPECT_TRUE(popUps()->rewardForMachineSwitch);
        }
        // Marks the reward popup as closed, since rows 2613 and 2628 both open one and the second
        // must not find the first still recorded as open.
        popUps()->openRewardPopUp = PopUps::RewardPopUpKind::None;
        // This is a shared instance and not a node made for the row, so it is taken off its parent
        // before the next lobby starts.
        ZXKDeal::getInstance()->removeFromParentAndCleanup(false);
    }
}

TEST_F(PopUpQueue, TheOnBoardingHintGoesBesideTheMachineOnceTheLayoutIsBuilt) {
    // The hint is built in both passes with the same tag and order; only its placement depends on
    // layoutBuilt.
    for (bool built : {false, true}) {
        PopUpTestLobby* lobby = runLobby();
        lobby->layoutBuilt = built;
        popUps()->showPopUpAccToIndex(POPUP_ONBOARDING);
        // The cast gives null both when the child is missing and when another type holds the tag,
        // so the assertion below covers the two cases.
        auto* onBoarding = dynamic_cast<QMOnBoardingUI*>(lobby->getChildByTag(POPUP_ONBOARDING));
        ASSERT_NE(onBoarding, nullptr);
        EXPECT_EQ(onBoarding->getLocalZOrder(), 10);
        EXPECT_EQ(onBoarding->placeBesideMachine, built);
    }
}

TEST_F(PopUpQueue, EveryMachineRowBuildsItsPopupAndTheOthersNothing) {
    // The tags match the lobby table. What changes is the parent of 2620, which hangs on the
    // machine layer here, while the other five go on the scene in both places.
    const Row rows[] = {
        {2605, Where::Scene, 2605},   {2612, Where::Scene, 2612}, {2613, Where::Scene, 2613},
        {2620, Where::Machine, 2620}, {2802, Where::Scene, 2802}, {2803, Where::Scene, 2803},
    };
    for (const Row& row : rows) {
        engine::Layer* machine = runMachine();
        popUps()->showPopUpAccToIndex(row.id);
        engine::Node* parent =
            row.where == Where::Machine ? static_cast<engine::Node*>(machine) : scene();
        EXPECT_NE(parent->getChildByTag(row.tag), nullptr) << row.id;
        if (row.id == 2613) {
            // The same id sets the opposite pair of flags here: in the lobby 2613 turns
            // isLobbyRewardPopup on.
            EXPECT_FALSE(popUps()->isLobbyRewardPopup);
            EXPECT_TRUE(popUps()->rewardInMachine);
        }
        // Unlike in the lobby, showing a popup in a machine leaves the queue unmarked.
        EXPECT_FALSE(popUps()->popupQueueBusy);
        popUps()->openRewardPopUp = PopUps::RewardPopUpKind::None;
    }
    // Ids of the lobby alone build nothing in a machine and stay queued.
    for (int id : {2601, 2606, 2607, 2608, 2611, 2627, 2628, 2629, 2630, 2801, 2804}) {
        engine::Layer* machine = runMachine();
        popUps()->popupQueue = {id};
        popUps()->showPopUpAccToIndex(id);
        EXPECT_EQ(machine->getChildren().size(), 0u) << id;
        // The one child counted is the machine layer itself, so a popup placed on the scene would
        // make it two.
        EXPECT_EQ(scene()->getChildren().size(), 1u) << id;
        EXPECT_EQ(popUps()->popupQueue, Queue{id});
    }
}

TEST_F(PopUpQueue, ABuyerNeverSeesTheVideoOffersAndTheNextHeadShows) {
    QMUserDefault::getInstance()->setBoolForKey("is_buyer", true);
    for (int id : {POPUP_REWARD_VIDEO, POPUP_MACHINE_SWITCH_REWARD}) {
        PopUpTestLobby* lobby = runLobby();
        // The second id is there to show that dropping the video offer moves straight on: 2630
        // becomes the head and is built within the same call.
        popUps()->popupQueue = {id, 2630};
        popUps()->showPopUpAccToIndex(id);
        EXPECT_EQ(popUps()->popupQueue, Queue{2630}) << id;
        EXPECT_EQ(onScene(POPUP_REWARD_VIDEO), nullptr) << id;
        EXPECT_NE(lobby->getChildByTag(2630), nullptr) << id;
    }
    engine::Layer* machine = runMachine();
    // With nothing behind the offer the queue simply runs empty, and neither the scene nor the
    // machine layer receives a popup.
    popUps()->popupQueue = {POPUP_REWARD_VIDEO};
    popUps()->showPopUpAccToIndex(POPUP_REWARD_VIDEO);
    EXPECT_TRUE(popUps()->popupQueue.empty());
    EXPECT_EQ(onScene(POPUP_REWARD_VIDEO), nullptr);
    EXPECT_EQ(machine->getChildByTag(POPUP_REWARD_VIDEO), nullptr);
}

TEST_F(PopUpQueue, WithoutARunningSceneNothingIsBuiltAndEveryIdWaits) {
    const int ids[] = {164,  2601, 2605, 2606, 2607, 2608, 2611, 2612, 2613,
                       2620, 2627, 2628, 2629, 2630, 2801, 2802, 2803, 2804};
    // The notification node is a possible parent when no scene runs, and the internet notice does
    // use it. Queue popups must not, which is why the node is set up and then checked for
    // children.
    engine::Node* bridge = engine::Node::create();
    director()->setNotificationNode(bridge);
    for (int id : ids) {
        // 9999 matches none of the ids listed above and stands behind each one, so a wrong removal
        // or reordering shows up in the comparison.
        popUps()->popupQueue = {id, 9999};
        popUps()->showPopUpAccToIndex(id);
        EXPECT_EQ(popUps()->popupQueue, (Queue{id, 9999})) << id;
        EXPECT_TRUE(bridge->getChildren().empty()) << id;
        // Removal works without a scene as well: the id goes, and 9999 moves to the head with
        // nothing built for it.
        popUps()->removePopUPIndex(id);
        EXPECT_EQ(popUps()->popupQueue, Queue{9999}) << id;
    }
    EXPECT_FALSE(app->getshowingScreen());
}

TEST_F(PopUpQueue, APromotionsFeatureBlocksEveryPopupUntilItCloses) {
    PopUpTestLobby* lobby = runLobby();
    app->promotionOpenedFeature = true;
    popUps()->popupQueue = {POPUP_PROMOTION, 2601};
    popUps()->showPopUpAccToIndex(2601);
    // Unlike removePopUPIndex, this takes the id out without showing the new head, so the explicit
    // call on the next line is what tries 2601 again.
    popUps()->removeOnlyIndex(POPUP_PROMOTION);
    popUps()->showPopUpAccToIndex(popUps()->popupQueue.front());
    EXPECT_EQ(lobby->getChildByTag(2601), nullptr);
    EXPECT_FALSE(popUps()->popupQueueBusy);

    // The feature clears the flag and removes the promotion's id as it closes.
    app->promotionOpenedFeature = false;
    // The promotion's id left the queue earlier, so nothing matches here. The call still shows the
    // current head, 2601, now that the flag is down.
    popUps()->removePopUPIndex(POPUP_PROMOTION);
    EXPECT_NE(lobby->getChildByTag(2601), nullptr);
}

TEST_F(PopUpQueue, APromotionIdWithoutAPromotionLeavesWithoutShowingTheNext) {
    PopUpTestLobby* lobby = runLobby();
    popUps()->popupQueue = {POPUP_PROMOTION, 2601};
    popUps()->showPopUpAccToIndex(POPUP_PROMOTION);
    // The id leaves, but 2601 is not built in the same call. That differs from a video offer
    // skipped for a buyer, where the next head shows at once.
    EXPECT_EQ(popUps()->popupQueue, Queue{2601});
    EXPECT_EQ(lobby->getChildByTag(2601), nullptr);
    EXPECT_EQ(onScene(POPUP_PROMOTION), nullptr);
}

TEST_F(PopUpQueue, TheLastInstantDealChoosesTheAdThatFollowsIt) {
    // The five flags are the inputs. The outcome is either an ad request, listed in ads, or the
    // switch reward popup, marked by switchOffer, or neither.
    struct Case {
        const char* name;
        bool cover, firstLobby, machineOpened, switchQueued, switchVideo;
        std::vector<std::string> ads;
        bool switchOffer;
    };
    const std::string kCover = "showIntertentialAdNative K Lobby";
    const std::string kSwitch = "showIntertentialAdNative S Lobby";
    // The cover ad comes first whenever it may be shown. Otherwise a first lobby, or a launch with
    // no machine opened, gives nothing. After that the switch video is offered, unless it is
    // already queued or not loaded, in which case the switch ad is requested instead.
    const Case cases[] = {
        {"cover ad", true, false, true, false, true, {kCover}, false},
        {"switch offer", false, false, true, false, true, {}, true},
        {"switch queued", false, false, true, true, true, {kSwitch}, false},
        {"no switch video", false, false, true, false, false, {kSwitch}, false},
        {"first lobby", false, true, true, false, true, {}, false},
        {"no machine yet", false, false, false, false, true, {}, false},
    };
    for (const Case& c : cases) {
        runLobby();
        AdvertiseHandler* handler = AdvertiseHandler::getInstance();
        // Requests pile up across passes, so the list is emptied to hold this case's requests
        // alone.
        ads().clear();
        handler->setserver_cover_ads("K");
        handler->setserver_machine_swtich_ads("S");
        handler->setcanShowCoverAd(c.cover);
        // A switch video of 1 % of 300,000 chips.
        handler->rewardOfferLoaded = true;
        handler->setMachineSwitchRewardAdsNetwork("C");
        handler->setMachineSwitchRewadAdsFrq(1);
        handler->setadvertise_coins_percentage(1);
        handler->setadvertise_max_reward_coins(5000);
        GameManager::getInstance()->chipsAccount().setChips(300000, ChipsSource::Set);
        handler->machineSwitchVideoLoaded = c.switchVideo;
        app->firstLobbyOfLaunch = c.firstLobby;
        app->machineOpened = c.machineOpened;
        popUps()->machineSwitchRewardQueued = c.switchQueued;
        popUps()->openRewardPopUp = PopUps::RewardPopUpKind::None;
        // The deal is the sole entry, so removing it empties the queue, which is the condition for
        // choosing what follows.
        popUps()->popupQueue = {POPUP_INSTANT_DEAL};
        popUps()->removePopUPIndex(POPUP_INSTANT_DEAL);
        EXPECT_EQ(ads(), c.ads) << c.name;
        EXPECT_EQ(onScene(POPUP_REWARD_VIDEO) != nullptr, c.switchOffer) << c.name;
        if (c.switchOffer) {
            // 300,000 chips at 1 % come to 3,000 coins, below the 5,000 set as the maximum, so
            // that limit does not alter the result.
            EXPECT_EQ(popUps()->rewardVideoCoins, 3000u);
            EXPECT_TRUE(popUps()->rewardForMachineSwitch);
        }
    }
    // A deal leaving with others behind it, or from an empty queue, chooses no ad.
    runLobby();
    // The cover ad is made available again so that an empty list below comes from the state of the
    // queue and not from a lack of ads.
    AdvertiseHandler::getInstance()->setserver_cover_ads("K");
    AdvertiseHandler::getInstance()->setcanShowCoverAd(true);
    ads().clear();
    popUps()->popupQueue = {POPUP_INSTANT_DEAL, 2630};
    popUps()->removePopUPIndex(POPUP_INSTANT_DEAL);
    popUps()->popupQueue.clear();
    popUps()->removePopUPIndex(POPUP_INSTANT_DEAL);
    EXPECT_TRUE(ads().empty());
}

TEST_F(PopUpQueue, AnEmptyQueueGivesTheLobbyItsInputBack) {
    PopUpTestLobby* lobby = runLobby();
    app->setshowingScreen(true);
    lobby->setShowingScreen(true);
    lobby->machineListEnabled = lobby->keyboardEnabled = false;
    popUps()->popupQueueBusy = true;
    // 2601 was not queued. Input comes back because the queue is empty after the call, whether or
    // not an id was found to remove.
    popUps()->removePopUPIndex(2601);
    EXPECT_FALSE(app->getshowingScreen());
    EXPECT_FALSE(lobby->getShowingScreen());
    EXPECT_TRUE(lobby->machineListEnabled);
    EXPECT_TRUE(lobby->keyboardEnabled);
    // One toggle exactly: a second would be counted as well and fail the test.
    EXPECT_EQ(lobby->animationToggles, 1);
    EXPECT_FALSE(popUps()->popupQueueBusy);
}

TEST_F(PopUpQueue, HappyHoursNotDueLeaveTheQueueSoTheNextPopupShows) {
    PopUpTestLobby* lobby = runLobby();
    int64_t now = engine::Clock::time();
    // An hour ahead of now, so the happy hours are not due although the show flag below is set.
    app->setTime("next_happy_hour_in", now + 3600);
    app->setShowHappyHoursPop(true);
    popUps()->popupQueue = {POPUP_HAPPY_HOURS, 2630};
    popUps()->showPopUpAccToIndex(POPUP_HAPPY_HOURS);
    EXPECT_EQ(popUps()->popupQueue, Queue{2630});
    EXPECT_EQ(lobby->getChildByTag(LOBBY_PAGE_TAG), nullptr);
    EXPECT_NE(lobby->getChildByTag(2630), nullptr);
    // The request to show is dropped along with the id, not kept for when the hour arrives.
    EXPECT_FALSE(app->getShowHappyHoursPop());
    EXPECT_FALSE(lobby->haveHappyHours);
}

TEST_F(PopUpQueue, DueHappyHoursStartForTheServersHours) {
    PopUpTestLobby* lobby = runLobby();
    ServerData::getInstance()->setserver_happy_hours(2);
    int64_t now = engine::Clock::time();
    popUps()->showPopUpAccToIndex(POPUP_HAPPY_HOURS);
    EXPECT_NE(lobby->getChildByTag(LOBBY_PAGE_TAG), nullptr);
    EXPECT_TRUE(lobby->haveHappyHours);
    EXPECT_TRUE(lobby->getShowingScreen());
    // Two server hours make 7,200 seconds. The comparison is exact, so the clock must stand still
    // between reading now and the call above.
    EXPECT_EQ(app->getTime("happy_hours"), now + 2 * 3600);
    EXPECT_EQ(app->getTime("next_happy_hour_in"), now + 2 * 86400);
}

TEST_F(PopUpQueue, TheDailyWheelWaitsForAnOpenInstantDeal) {
    PopUpTestLobby* lobby = runLobby();
    InstantDealPopup::getInstance()->setopen_instant_deal(true);
    int runs = 0;
    // With a deal open this call builds nothing and does not store the callback: after the second
    // call the count is 1, not 2.
    popUps()->setDailyBonusPage(lobby, [&runs] { ++runs; });
    EXPECT_EQ(lobby->getChildByTag(DAILY_WHEEL_PAGE_TAG), nullptr);
    InstantDealPopup::getInstance()->setopen_instant_deal(false);
    popUps()->setDailyBonusPage(lobby, [&runs] { ++runs; });
    EXPECT_NE(lobby->getChildByTag(DAILY_WHEEL_PAGE_TAG), nullptr);
    EXPECT_EQ(runs, 1);
}

TEST_F(PopUpQueue, TheLoaderCoversTheSceneOnceAndGoesWhenAsked) {
    engine::Scene* running = runScene();
    popUps()->setLoader();
    // The repeated call must not stack a second overlay, as the child count of one confirms.
    popUps()->setLoader();
    ASSERT_EQ(running->getChildren().size(), 1u);
    engine::Node* loader = running->getChildren().front();
    EXPECT_EQ(loader, static_cast<engine::Node*>(popUps()->loaderNode));
    EXPECT_EQ(loader->getLocalZOrder(), 500);
    EXPECT_NE(loader->getChildByTag(BUSY_OVERLAY_TAG), nullptr);
    popUps()->removeLoader();
    EXPECT_TRUE(running->getChildren().empty());
    // The pointer is cleared together with the node, so it does not go on referring to a removed
    // loader.
    EXPECT_EQ(popUps()->loaderNode, nullptr);
}

TEST_F(PopUpQueue, TheSpecialOfferPageFollowsTheBuyPageSetting) {
    struct Case {
        int buyPage;
        bool buyer;
        int page;
    };
    // Setting 4 gives page 160 and setting 3 gives 159. At 2 the buyer flag decides: 158 for a
    // buyer, 159 otherwise. Settings 1 and 7 both give 158.
    const Case cases[] = {{4, false, 160}, {3, true, 159},  {2, true, 158},
                          {2, false, 159}, {1, false, 158}, {7, true, 158}};
    for (const Case& c : cases) {
        EXPECT_EQ(PopUps::specialOfferPageId(c.buyPage, c.buyer), c.page) << c.buyPage;
    }
    engine::Layer* machine = runMachine();
    ServerData::getInstance()->setserver_buy_page(4);
    // The argument arrives on the page as openedInMachine, and the page id follows from setting 4,
    // the first row of the table above.
    popUps()->setupSpecialOfferPop(1);
    auto* page = dynamic_cast<SpecialOffers*>(machine->getChildByTag(POPUP_SPECIAL_OFFER));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPageId(), 160);
    EXPECT_EQ(page->getLocalZOrder(), 75);
    EXPECT_EQ(page->openedInMachine, 1);
    EXPECT_TRUE(app->getshowingScreen());
}
