/*
 * Checks what a slot machine does once a spin's result is settled: it reports the spin, applies
 * the reply, queues offers and shows pop-ups, banners and the video button. Most tests open a
 * machine, write a result into it with finishResult() and look at the outcome, which skips the
 * reels and their timing. Requests go to a scripted transport and wait there until answerAll()
 * replies. Random draws are steered by seeding the shared generator right before the step that
 * draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/network/ScriptedTransport.h"
#include "engine/ui/Button.h"
#include "lobby/LayerTags.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"
#include "store/InsufficientPop.h"
#include "tests/support/MachineTest.h"
#include "tests/support/ServerJavaSide.h"

namespace {

const char* const kBaseUrl = "http://127.0.0.1:9/api/";

// Seeds the shared generator so that its next draw is, or is not, a multiple of the divisor.
void seedNextDraw(bool multiple, uint32_t divisor) {
    // There is no upper limit: the search ends at the first seed that fits, so the divisor must
    // allow both outcomes. A divisor of 1 with `multiple` false would never end.
    for (uint32_t seed = 1;; ++seed) {
        engine::Random::seed(seed);
        bool isMultiple = engine::Random::next31() % divisor == 0;
        if (isMultiple == multiple) {
            // The trial draw used up a number, so the same seed is set again to make that number
            // come next.
            engine::Random::seed(seed);
            return;
        }
    }
}

class AfterSpin : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        // Takes the address of `online`, so a test can change the network later just by setting
        // the flag.
        testing_support::installServerJavaSide(&online);
        script = engine::network::ScriptedTransport::install();
        ServerData::getInstance()->serverBaseUrl = kBaseUrl;
        ServerData::getInstance()->sessionToken = "token-1";
        userDataInfo::getInstance()->setuser_id("u7");
    }
    void TearDown() override {
        // The video settings live in a singleton; without this a video armed in one test would
        // still be ready in the next.
        AdvertiseHandler::destroyInstance();
        MachineTest::TearDown();
    }
    // The big-win video ready on the out-of-credit network "A", for any win up to a million.
    static void armBigWinVideo(bool loaded) {
        AdvertiseHandler* ads = AdvertiseHandler::getInstance();
        ads->setserver_reward_videos_outofcredits("A");
        ads->setadvertise_max_reward_coins(1000000);
        ads->setadvertise_inside_reward_frequency(100);
        ads->outOfCreditVideoLoaded = loaded;
    }
    // The spin-button video ready on "A", paying 1 % of the chips up to the cap, with the
    // next one-in-three draw letting it through.
    static void armSpinButtonVideo(int cap) {
        AdvertiseHandler* ads = AdvertiseHandler::getInstance();
        ads->rewardOfferLoaded = true;
        ads->setMachineSpinRewardAdsNetwork("A");
        ads->setMachineSpinRewardAdsFrq(5);
        ads->setadvertise_coins_percentage(1);
        ads->setadvertise_max_reward_coins(cap);
        ads->machineSpinVideoLoaded = true;
        // Looks for a seed whose first draw leaves a remainder of 2 when divided by 3, then seeds
        // again so that the code under test gets that draw. Anything else that draws first would
        // use it up.
        for (uint32_t seed = 1;; ++seed) {
            engine::Random::seed(seed);
            if (engine::Random::next31() % 3 == 2) return engine::Random::seed(seed);
        }
    }

    testing_support::ProbeMachine* open(int code = 2001) {
        openMachine(code, 1000000);
        // Answers what opening the machine sent, so that a later reply meets only the test's own
        // requests.
        answerAll("{}");
        // Drops the calls made while opening, so that reports() starts empty.
        ServerData::getInstance()->clearSentCallsForTest();
        return machine;
    }
    // Answers every waiting exchange in order: the spin report with the given reply.
    void answerAll(const std::string& spinReply) {
        const auto& sent = script->exchanges();
        // Index of the oldest exchange without a reply: with 5 sent and 2 waiting it is 3. Replies
        // are matched by order, so queueing must start exactly there.
        size_t first = sent.size() - script->unanswered();
        for (size_t i = first; i < sent.size(); ++i) {
            bool spin = sent[i].url == std::string(kBaseUrl) + "game_user/spin";
            script->queueResponse(200, spin ? spinReply : "{}");
        }
        script->deliverAll();
        // Callbacks run on the main loop, so the replies take effect only after this frame.
        frame();
    }
    std::vector<std::vector<std::string>> reports() const {
        std::vector<std::vector<std::string>> out;
        // Picks the spin reports out of the recorded calls; one inner list holds the arguments of
        // one spin.
        for (const ServerData::SentCall& call : ServerData::getInstance()->sentCallsForTest())
            if (call.name == "updateReelSpin") out.push_back(call.args);
        return out;
    }
    // A result as the machine's payment leaves it, then the after-spin step.
    // A result after its spin, which counted into the lifetime spins.
    void finishResult(uint64_t win, int bet, int slots) {
        // No reel turns here, so the lifetime count that a real spin would have raised is raised
        // by hand.
        record()->setDoubleForKey("totalplayed", record()->getDoubleForKey("totalplayed") + 1);
        // Both bets are the stake of one reel set; with two sets at 100 the whole stake is 200.
        machine->currentBet = machine->totalBet = bet;
        machine->totalSlots = slots;
        machine->currentWin = win;
        machine->checkAndSetAPopUp();
    }
    // A piggy item with its animation on the top bar, as the real bar has.
    engine::GAFObject* addPiggy() {
        engine::MenuItem* item = engine::MenuItem::create();
        engine::GAFObject* animation = engine::GAFAsset::create("piggy/piggy.gaf")->createObject();
        item->addChild(animation, 0, 1);
        machine->topBar->addChild(item);
        machine->topBar->piggyButton = item;
        return animation;
    }
    QMUserDefault* record() const { return QMUserDefault::getInstance(); }

    bool online = true;
    engine::network::ScriptedTransport* script = nullptr;
};

TEST_F(AfterSpin, EverySpinIsReportedAndItsReplyApplied) {
    open();
    machine->currentBet = 100;
    scriptLine(3);  // ten times the bet
    tap();
    runUntilSettled();
    advance(4);     // the win counts up
    scriptLine(4);  // twice the bet
    tap();
    runUntilSettled();
    // The first column is the win, the third tells whether it reached ten times the bet, and the
    // fourth is the bet. 1000 on 100 is exactly ten times and gives "1"; 200 gives "0".
    const std::vector<std::vector<std::string>> expected = {{"1000", "2", "1", "100", "0"},
                                                            {"200", "2", "0", "100", "0"}};
    EXPECT_EQ(reports(), expected);
    // Both spins are still unanswered, so each report gets this reply.
    answerAll(R"({"result": 1, "machine_tuning": 3})");
    EXPECT_EQ(record()->getIntegerForKey("machine_tunning"), 3);
    // Two spins take the count from -1 to 1.
    EXPECT_EQ(machine->spinCount, 1);  // -1 before the first spin
}

TEST_F(AfterSpin, ABetOfZeroReportsNoTenTimesWin) {
    open();
    // Ten times a bet of 0 is 0, so a bare comparison would call any win a tenfold one; a zero bet
    // has to give "0".
    finishResult(500, 0, 1);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0][2], "0");
}

TEST_F(AfterSpin, TheReplyReachesOnlyTheVisitThatSentIt) {
    struct Case {
        const char* name;
        int shownAtReply;  // 0 the same visit, 1 a new visit of the machine, 2 no machine
        int tuning;
    };
    // Only the visit that sent the report may take the tuning. A new visit of the same machine
    // code is a different visit, so the stored value stays 0 there.
    const Case cases[] = {{"same visit", 0, 4}, {"new visit", 1, 0}, {"no machine", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // Set to 0 first, so that a reply which was wrongly applied would show as 4.
        record()->setIntegerForKey("machine_tunning", 0);
        finishResult(0, 100, 1);
        if (c.shownAtReply == 1) {
            engine::Scene* again = testing_support::ProbeMachine::createScene(2001);
            director()->replaceScene(again);
            frame();
            engine::Node* visit = again->getChildren().front();
            // The scene's first child gets the machine's tag only when it has loaded, so frames
            // are run until then, for 10 seconds at most.
            for (int i = 0; i < 600 && visit->getTag() != MACHINE_LAYER_TAG; ++i) advance(1.0 / 60);
            ASSERT_EQ(visit->getTag(), MACHINE_LAYER_TAG);
        } else if (c.shownAtReply == 2) {
            // An empty scene: the reply now arrives with no machine on the screen at all.
            director()->replaceScene(engine::Scene::create());
            frame();
        }
        answerAll(R"({"result": 1, "machine_tuning": 4})");
        EXPECT_EQ(record()->getIntegerForKey("machine_tunning"), c.tuning);
    }
}

TEST_F(AfterSpin, ThePiggyTakesOnlyPresentNumericAmounts) {
    struct Case {
        const char* reply;
        const char* coins;
        const char* most;
        bool full;
    };
    // Amounts may come as text or as numbers. An absent, empty or non-numeric amount leaves the
    // seeded 10 or 20 alone, and a result of 0 changes nothing. The animation turns full when the
    // coins reach the maximum, as with 900 of 900. Coins of 30 sent without a maximum don't make
    // it full, although 30 is above the stored 20.
    const Case cases[] = {
        {R"({"result":1,"piggy_bank":{"product_id":"p2","coins":"500","max_coins":"900"}})", "500",
         "900", false},
        {R"({"result":1,"piggy_bank":{"product_id":"p2","coins":"900","max_coins":"900"}})", "900",
         "900", true},
        {R"({"result":1,"piggy_bank":{"coins":950,"max_coins":900}})", "950", "900", true},
        {R"({"result":1,"piggy_bank":{"product_id":"p2"}})", "10", "20", false},
        {R"({"result":1,"piggy_bank":{"coins":"","max_coins":"x9"}})", "10", "20", false},
        {R"({"result":1,"piggy_bank":{"coins":"30"}})", "30", "20", false},
        {R"({"result":0,"piggy_bank":{"coins":"30","max_coins":"30"}})", "10", "20", false},
        {R"({"result":1,"piggy_bank":{}})", "10", "20", false},
    };
    open();
    engine::GAFObject* piggy = addPiggy();
    userDataInfo* info = userDataInfo::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Amounts and animation are put back for every row, so a full piggy from one row can't
        // pass for the next row's result.
        info->setpiggy_bank_coins("10");
        info->setpiggy_bank_max_coins("20");
        piggy->playSequence("piggy_save", true);
        // The handler is called directly, so these rows need no spin and no exchange.
        machine->spinReportReply(GameManager::convertStringToValue(c.reply));
        EXPECT_EQ(info->getpiggy_bank_coins(), c.coins);
        EXPECT_EQ(info->getpiggy_bank_max_coins(), c.most);
        EXPECT_EQ(piggy->getCurrentSequenceName() == "piggy_full", c.full);
    }
}

TEST_F(AfterSpin, AReplyWithoutTuningSetsItToZero) {
    open();
    // Starts from 2, so that the 0 below must come from the reply lacking the key.
    record()->setIntegerForKey("machine_tunning", 2);
    machine->spinReportReply(GameManager::convertStringToValue(R"({"result": 1})"));
    EXPECT_EQ(record()->getIntegerForKey("machine_tunning"), 0);
}

TEST_F(AfterSpin, OffersAreQueuedFromTenTimesTheStakeOfAllSets) {
    struct Case {
        uint64_t win;
        bool autoSpin;
        bool offered;
    };
    // Two reel sets at 100: the stake of all sets is 200.
    const Case cases[] = {{1999, false, false}, {2000, false, true}, {2000, true, false}};
    open();
    // The level, the sale frequency and the video are all made favourable, which leaves the win
    // and auto-spin as the only things that decide.
    record()->setIntegerForKey("level", 5);
    ServerData::getInstance()->setserver_salepopup_frequency(10);
    armBigWinVideo(true);
    // Ten times the stake of 200 is 2000: a win of 1999 gets nothing, 2000 gets both offers, and
    // the same 2000 during auto-spin gets nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        PopUps::getInstance()->popupQueue.clear();
        record()->setIntegerForKey("showSaleViewCount", 0);
        // Seeded right before the result, since any draw in between would use up the wanted
        // number.
        seedNextDraw(true, 5);
        machine->isAutoSpinning = c.autoSpin;
        finishResult(c.win, 100, 2);
        std::vector<int> queued;
        // The order is part of the check, because the queue is shown from its front.
        if (c.offered) queued = {POPUP_SPECIAL_OFFER, POPUP_REWARD_VIDEO};
        EXPECT_EQ(PopUps::getInstance()->popupQueue, queued);
        EXPECT_EQ(record()->getIntegerForKey("showSaleViewCount"), c.offered ? 1 : 0);
        EXPECT_EQ(PopUps::getInstance()->rewardVideoWin, c.offered ? c.win : 0u);
        // Emptied again, since a row without an offer expects to find 0 and not the win of the row
        // before.
        PopUps::getInstance()->rewardVideoWin = 0;
    }
}

TEST_F(AfterSpin, ASpecialOfferDrawnOnlyOnAMultipleOfFive) {
    open();
    record()->setIntegerForKey("level", 5);
    ServerData::getInstance()->setserver_salepopup_frequency(10);
    seedNextDraw(false, 5);
    // 1000 is ten times 100 and so large enough; only the draw, which is no multiple of 5, keeps
    // the offer out.
    finishResult(1000, 100, 1);
    EXPECT_TRUE(PopUps::getInstance()->popupQueue.empty());
}

TEST_F(AfterSpin, TheQueueShowsAfterTheDelayOnlyBelowTwentyFiveTimes) {
    struct Case {
        uint64_t win;
        bool videoOffered;
        double shownAfter;  // 0: not shown
    };
    // Ten times the bet shows the queue after 0.6 s, or after 1.3 s when a reward video is offered
    // as well. 2500 is 25 times the bet, from which on the queue isn't shown here.
    const Case cases[] = {{1000, false, 0.6}, {1000, true, 1.3}, {2500, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        open();
        // The flag says that a pop-up is on the screen and has to be down, or a flag left from the
        // row before would be mistaken for this one.
        app->setshowingScreen(false);
        PopUps::getInstance()->popupQueue = {POPUP_SPECIAL_OFFER};
        armBigWinVideo(c.videoOffered);
        finishResult(c.win, 100, 1);
        // The flag goes up at once, although the pop-up itself comes only after the delay; it
        // marks the screen as taken in the meantime.
        EXPECT_EQ(app->getshowingScreen(), c.shownAfter > 0);
        // Stops 0.05 s before the expected moment, and the next step goes 0.05 s past it: 0.55 and
        // 0.65 s in the first row. Where nothing should show, two seconds are waited instead.
        advance(c.shownAfter > 0 ? c.shownAfter - 0.05 : 2.0);
        EXPECT_EQ(machine->getChildByTag(POPUP_SPECIAL_OFFER), nullptr);
        advance(0.1);
        EXPECT_EQ(machine->getChildByTag(POPUP_SPECIAL_OFFER) != nullptr, c.shownAfter > 0);
    }
}

TEST_F(AfterSpin, TheLevelUpBannerCreditsItsReward) {
    open();
    PopUps* popups = PopUps::getInstance();
    popups->isLevelUp = true;
    popups->levelUpCoins = 5000;
    popups->levelUpVipPoints = 7;
    uint64_t before = machine->totalScore;
    size_t children = machine->getChildren().size();
    finishResult(0, 100, 1);
    // The flag is used up, so the next result doesn't credit the same level again.
    EXPECT_FALSE(popups->isLevelUp);
    EXPECT_EQ(machine->totalScore, before + 5000);
    // The reward has to reach the stored chips as well as the machine's own score, or the two
    // would drift apart.
    EXPECT_EQ(GameManager::getInstance()->getChips(), before + 5000);
    // The shown score jumps to the new total at once and doesn't count up.
    EXPECT_EQ(machine->displayedScore, machine->totalScore);
    // The banner is the one added child, and it is gone again within 1.3 seconds.
    EXPECT_EQ(machine->getChildren().size(), children + 1);
    advance(1.3);
    EXPECT_EQ(machine->getChildren().size(), children);
}

TEST_F(AfterSpin, TheSpinAdsButtonIsForNonBuyersAfterALoss) {
    struct Case {
        bool buyer;
        uint64_t win;
        bool shown;
    };
    const Case cases[] = {{false, 0, true}, {true, 0, false}, {false, 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buyer << " " << c.win);
        open();
        // Armed again for every row, because the draw for the button uses up the seeded number.
        armSpinButtonVideo(1500);
        record()->setBoolForKey("is_buyer", c.buyer);
        finishResult(c.win, 100, 1);
        ASSERT_EQ(machine->spinAdsButton != nullptr, c.shown);
        if (!c.shown) continue;
        auto* label = dynamic_cast<engine::Label*>(machine->spinAdsButton->getChildByTag(101));
        ASSERT_NE(label, nullptr);
        // The label shows the cap with a thousands separator, since 1 % of the chips is more than
        // 1,500 here.
        EXPECT_EQ(label->getString(), "1,500");
        // A win later refreshes the reward of the button that stands.
        AdvertiseHandler::getInstance()->setadvertise_max_reward_coins(2500);
        finishResult(200, 100, 1);
        EXPECT_EQ(label->getString(), "2,500");
        // The sum to be paid has to change together with the label, or the player would get
        // another amount than the one shown.
        EXPECT_EQ(machine->spinRewardCoins, 2500u);
        machine->resetSpinRewards();
        EXPECT_EQ(machine->spinAdsButton, nullptr);
    }
}

// The paid spin-ads video takes the button away; with a frequency of 1 the placement stays
// open, as the count only equals it, yet offers nothing more.
TEST_F(AfterSpin, APaidSpinAdsVideoRemovesTheButtonAndUsesUpItsFrequency) {
    open();
    armSpinButtonVideo(1500);
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    // Set after arming, which would put the frequency back to 5.
    ads->setMachineSpinRewardAdsFrq(1);
    finishResult(0, 100, 1);
    ASSERT_NE(machine->spinAdsButton, nullptr);
    auto* button = dynamic_cast<engine::ui::Button*>(machine->spinAdsButton);
    // Calls the button's own listener, so the click takes the same path as a real one.
    button->getClickEventListener()(button);
    ASSERT_TRUE(ads->rewardVideoRequested);
    const uint64_t before = GameManager::getInstance()->getChips();
    // Stands in for the network's message that the video on "A" ended with a reward.
    ads->checkVideoAdsLoaded(nullptr,
                             engine::Value(engine::ValueMap{{"AdsName", engine::Value("A")},
                                                            {"AdsStatus", engine::Value(3)}}));
    EXPECT_EQ(machine->spinAdsButton, nullptr);
    EXPECT_EQ(ads->machineSpinRewardCount, 1);
    EXPECT_FALSE(ads->spinButtonVideosDone);
    EXPECT_FALSE(ads->spinButtonVideoPending);
    // The chips come with the OK of the reward pop-up and not with the video's end, so the balance
    // is compared only after this call.
    PopUps::getInstance()->adsEarnCoinsOkCB();
    EXPECT_EQ(GameManager::getInstance()->getChips(), before + 1500);
    // Loaded video and lucky draw are set up once more, so that the used-up frequency of 1 is the
    // only reason left to refuse.
    armSpinButtonVideo(1500);
    ads->setMachineSpinRewardAdsFrq(1);
    EXPECT_FALSE(ads->isSpinButtonRewardVideoAvailable());
}

TEST_F(AfterSpin, TheOutOfCoinsPageFollowsTheBuyPage) {
    struct Case {
        int64_t buyPage;
        bool buyer;
        int page;
    };
    // Buy page 2 is the one that depends on the player: a buyer gets 151 and a non-buyer 152. In
    // the other rows 4 gives 153, 3 gives 152, and 1 and 0 give 151.
    const Case cases[] = {{4, false, 153}, {3, true, 152},  {2, true, 151},
                          {2, false, 152}, {1, false, 151}, {0, true, 151}};
    for (const Case& c : cases)
        EXPECT_EQ(GameScene::insufficientPageFor(c.buyPage, c.buyer), c.page)
            << c.buyPage << " " << c.buyer;

    open();
    ServerData::getInstance()->setserver_buy_page(2);
    machine->setInsufficientPage();
    // The second call must find the pop-up already there and add nothing, as the count at the end
    // checks.
    machine->setInsufficientPage();
    auto* popup = dynamic_cast<InsufficientPop*>(machine->getChildByTag(2614));
    ASSERT_NE(popup, nullptr);
    // Page 152 for buy page 2 shows that the opened machine's player counts as a non-buyer.
    EXPECT_EQ(popup->getPageId(), 152);
    EXPECT_TRUE(popup->openedInMachine);
    // The machine stops listening to keys, so the back key belongs to the pop-up above it.
    EXPECT_FALSE(machine->keyboardListener->isEnabled());
    int popups = 0;
    // The comparison adds 1 for a child with this tag and 0 for any other.
    for (engine::Node* child : machine->getChildren()) popups += child->getTag() == 2614;
    EXPECT_EQ(popups, 1);
}

TEST_F(AfterSpin, TheGaugeOpensTheChallengePopupUnlessAPopupShows) {
    for (bool popupShowing : {false, true}) {
        SCOPED_TRACE(popupShowing);
        open();
        ASSERT_NE(machine->challengeButton, nullptr);
        // A full gauge makes the reset visible: opening the pop-up empties it, while a refused
        // touch leaves it at 100.
        machine->challengeProgress->setPercentage(100);
        app->setshowingScreen(popupShowing);
        // Hands the listener a finished touch directly, so no position on the screen has to be
        // hit.
        machine->challengeButton->getTouchEventListener()(
            machine->challengeButton, engine::ui::Widget::TouchEventType::ENDED);
        engine::Node* popup = machine->getChildByTag(2616);
        EXPECT_EQ(popup != nullptr, !popupShowing);
        if (popup) {
            EXPECT_EQ(popup->getLocalZOrder(), 400);
        }
        EXPECT_FLOAT_EQ(machine->challengeProgress->getPercentage(), popupShowing ? 100 : 0);
        // The flag belongs to the app and not to the machine, so it is lowered before anything
        // else opens.
        app->setshowingScreen(false);
    }
}

TEST_F(AfterSpin, TheTimedDealIsAddedOnceAndTakesTheBackKey) {
    open();
    machine->showDealPopUp();
    // Asked for twice, yet only one deal may be there; a second would lie over the first and need
    // closing as well.
    machine->showDealPopUp();
    int deals = 0;
    for (engine::Node* child : machine->getChildren()) deals += child->getTag() == POPUP_DEAL;
    EXPECT_EQ(deals, 1);
    EXPECT_FALSE(machine->keyboardListener->isEnabled());
    // The session remembers that the deal has been shown.
    EXPECT_TRUE(app->getDealShownInSession());
}

TEST_F(AfterSpin, TheSpinAdsClickStartsTheVideoOnlyInAQuietMachine) {
    struct Case {
        const char* name;
        bool autoSpin, reversal, freeSpins, wildRoll;
        bool started;
    };
    // Each row after the first turns on one state only, so a video that starts wrongly points to
    // the check that failed.
    const Case cases[] = {{"quiet", false, false, false, false, true},
                          {"auto-spin", true, false, false, false, false},
                          {"reversal", false, true, false, false, false},
                          {"free spins", false, false, true, false, false},
                          {"rolling wild", false, false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        AdvertiseHandler* ads = AdvertiseHandler::getInstance();
        armSpinButtonVideo(800);
        // The handler outlives the machine, so the pending video and the reward of the started row
        // are cleared before the next one.
        ads->spinButtonVideoPending = false;
        PopUps::getInstance()->rewardVideoCoins = 0;
        // A loss brings up the button while the machine is still quiet. The states are set
        // afterwards, so that the click is what gets refused and not the button's appearance.
        finishResult(0, 100, 1);
        ASSERT_NE(machine->spinAdsButton, nullptr);
        machine->isAutoSpinning = c.autoSpin;
        machine->haveReversal = c.reversal;
        machine->freeSpinMode = c.freeSpins;
        machine->wildRollActive = c.wildRoll;
        auto* button = dynamic_cast<engine::ui::Button*>(machine->spinAdsButton);
        button->getClickEventListener()(button);
        EXPECT_EQ(ads->spinButtonVideoPending, c.started);
        // 800 is the cap given when arming; a refused click must not leave a reward behind either.
        EXPECT_EQ(PopUps::getInstance()->rewardVideoCoins, c.started ? 800u : 0u);
        // Puts the machine back to rest, so that the next row's open() doesn't replace it in the
        // middle of a mode.
        machine->isAutoSpinning = machine->haveReversal = machine->freeSpinMode = false;
        machine->wildRollActive = false;
    }
}

}  // namespace
