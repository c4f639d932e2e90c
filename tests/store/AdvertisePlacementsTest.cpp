/*
 * Drives AdvertiseHandler from both ends: the show calls that ask a network for an ad, and
 * checkVideoAdsLoaded, through which the network's reports come back. Requests are recorded in
 * adMessages, while the answer helper plays the network. Reports mark videos as ready or missing,
 * pay for a watched one, or close a placement by raising its count or flag. The outcome depends on
 * state shared with the rest of the app, namely the running scene, the pending flags,
 * showingScreen and is_buyer, so tests set these up before the call. The later tests cover the
 * availability checks and the size of the reward.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"
#include "store/InsufficientPop.h"
#include "tests/support/PopUpsTestBase.h"

namespace {

using Requests = std::vector<std::string>;

class AdvertisePlacements : public testing_support::PopUpsTestBase {
  protected:
    static AdvertiseHandler* ads() { return AdvertiseHandler::getInstance(); }
    // Plays a network's report. In these tests status 1 says that a video is ready, 2 that there
    // is none, 3 that a rewarded one was watched, 4 that an interstitial has ended and 5 that the
    // video was closed. For 1 and 2 the name is matched against the placements' codes.
    static void answer(const std::string& name, int status) {
        ads()->checkVideoAdsLoaded(
            nullptr, engine::Value(engine::ValueMap{{"AdsName", engine::Value(name)},
                                                    {"AdsStatus", engine::Value(status)}}));
    }
    static uint64_t chips() { return GameManager::getInstance()->getChips(); }
    static void setChips(uint64_t chips) {
        GameManager::getInstance()->chipsAccount().setChips(chips, ChipsSource::Set);
    }
    // The videos counted for the server so far.
    static int videosCounted() {
        // Sums booleans over the log of sent calls. The size test stands before the indexing so
        // that args is not read past its end, and the third argument is left unchecked. The log
        // can already hold calls, so the payment test takes a count first and compares with that.
        int n = 0;
        for (const auto& call : ServerData::getInstance()->sentCallsForTest())
            n += call.name == "updateData" && call.args.size() == 4 &&
                 call.args[0] == "reward_videos_see_count" && call.args[1] == "1" &&
                 call.args[3] == "singleincrement";
        return n;
    }
    // Collects the earned-coins popup, as its OK button does.
    void collect() {
        // ASSERT_NE leaves only this helper, not the calling test. Without the popup the OK
        // callback is skipped, the failure is recorded and the caller's own checks still run.
        ASSERT_NE(onScene(POPUP_REWARD_VIDEO), nullptr) << "no earned-coins popup";
        popUps()->adsEarnCoinsOkCB();
    }
    // Every placement's network set to its own letter.
    static void letters() {
        // Distinct letters let a request show whose code it used; that is how the big-win video is
        // seen to share O with the out-of-credit one. One-letter codes are also allowed from the
        // first session, so none of these is refused for the session count.
        AdvertiseHandler* a = ads();
        a->setserver_cover_ads("C");
        a->setserver_machine_swtich_ads("S");
        a->setserver_hourly_bonus_ads("H");
        a->setserver_inside_ads("I");
        a->setserver_reward_videos_outofcredits("O");
        a->setserver_reward_videos_lobby_network("L");
        a->setMachineSwitchRewardAdsNetwork("W");
        a->setMachineSpinRewardAdsNetwork("P");
    }
};

}  // namespace

// Each row is shown with its gate open, which must send exactly one request, then with its gate
// closed if it has one, and last with codes that are off.
TEST_F(AdvertisePlacements, EachPlacementAsksItsNetworkForItsSceneBehindItsGate) {
    struct Case {
        const char* name;
        std::function<void()> show;
        std::function<void()> closeGate;  // null: the placement has no gate of its own
        const char* request;
        // A refused rewarded video sets showingScreen back to false, so the press does not leave
        // the screen marked as taken. A refused interstitial leaves the flag as it was.
        bool clearsScreenWhenRefused;
    };
    AdvertiseHandler* a = ads();
    const Case cases[] = {
        {"cover", [a] { a->showCoverAdvertisement(); }, [a] { a->setcanShowCoverAd(false); },
         "showIntertentialAdNative C Lobby", false},
        {"machine switch", [a] { a->showMachineSwitchAdvertisement(); },
         [a] { a->lobbyInterstitialShown = true; }, "showIntertentialAdNative S Lobby", false},
        {"hourly bonus", [a] { a->showHourlyBonusAdvertisement(); },
         [a] { a->lobbyInterstitialShown = true; }, "showIntertentialAdNative H Lobby", false},
        {"inside", [a] { a->showInsideAdvertisement(); }, [a] { a->insideAdCount = 1; },
         "showIntertentialAdNative I Game", false},
        {"out of credit", [a] { a->showRewardVideoOutOfCreditAdvertisement(); },
         [a] { a->outOfCreditVideoCount = 1; }, "showRewardVideoAdNative O Game", true},
        {"big win", [a] { a->showRewardVideoInsideAdvertisement(); }, nullptr,
         "showRewardVideoAdNative O Game", true},
        {"lobby free coins", [a] { a->showRewardVideoLobbyAdvertisement(); },
         [a] { a->lobbyVideoCount = 1; }, "showRewardVideoAdNative L Lobby", true},
        {"machine-switch video", [a] { a->showMachineSwitchRewardVideoAdvertisement(); }, nullptr,
         "showRewardVideoAdNative W Lobby", true},
        {"spin button", [a] { a->showMachineSpinRewardVideoAdvertisement(); }, nullptr,
         "showRewardVideoAdNative P Game", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The letters come after initDefaultValues so that they are the last codes written.
        // lobbyInterstitialShown is the gate of both the machine-switch and the hourly-bonus row,
        // so a true left by one would refuse the other.
        a->initDefaultValues();
        a->lobbyInterstitialShown = false;
        letters();
        a->setcanShowCoverAd(true);
        adMessages.requests.clear();
        c.show();
        EXPECT_EQ(adMessages.requests, Requests{c.request});
        if (c.closeGate) {
            adMessages.requests.clear();
            // Raising the flag first makes both outcomes visible: a rewarded row has to lower it,
            // an interstitial row has to leave it up.
            app->setshowingScreen(true);
            c.closeGate();
            c.show();
            EXPECT_TRUE(adMessages.requests.empty());
            EXPECT_EQ(app->getshowingScreen(), !c.clearsScreenWhenRefused);
            // Opens the gate again, so that a refusal below can come only from the code.
            a->initDefaultValues();
            a->lobbyInterstitialShown = false;
            a->setcanShowCoverAd(true);
        }
        // Off codes: two letters in the first session, a Z anywhere.
        for (const char* off : {"QQ", "QZ"}) {
            // All the codes are switched off together, so a row cannot pass by reading another
            // placement's code.
            AdvertiseHandler* h = ads();
            for (auto set : {&AdvertiseHandler::setserver_cover_ads,
                             &AdvertiseHandler::setserver_machine_swtich_ads,
                             &AdvertiseHandler::setserver_hourly_bonus_ads,
                             &AdvertiseHandler::setserver_inside_ads,
                             &AdvertiseHandler::setserver_reward_videos_outofcredits,
                             &AdvertiseHandler::setserver_reward_videos_lobby_network,
                             &AdvertiseHandler::setMachineSwitchRewardAdsNetwork,
                             &AdvertiseHandler::setMachineSpinRewardAdsNetwork})
                (h->*set)(off);
            adMessages.requests.clear();
            app->setshowingScreen(true);
            c.show();
            // The ungated three were tested by their offers' availability checks.
            bool sends = !c.closeGate;
            EXPECT_EQ(adMessages.requests.size(), sends ? 1u : 0u) << off;
            if (!sends) {
                EXPECT_EQ(app->getshowingScreen(), !c.clearsScreenWhenRefused) << off;
            }
        }
    }
}

TEST_F(AdvertisePlacements, ABuyersPressSendsNothingAndGivesTheScreenBack) {
    letters();
    QMUserDefault::getInstance()->setBoolForKey("is_buyer", true);
    // Being a buyer stops all five rewarded placements, including the three that ignore an off
    // code. The buyer test therefore belongs in the show calls themselves and not only in the
    // availability checks.
    for (auto show : {&AdvertiseHandler::showRewardVideoLobbyAdvertisement,
                      &AdvertiseHandler::showRewardVideoOutOfCreditAdvertisement,
                      &AdvertiseHandler::showRewardVideoInsideAdvertisement,
                      &AdvertiseHandler::showMachineSwitchRewardVideoAdvertisement,
                      &AdvertiseHandler::showMachineSpinRewardVideoAdvertisement}) {
        app->setshowingScreen(true);
        (ads()->*show)();
        EXPECT_FALSE(app->getshowingScreen());
    }
    EXPECT_TRUE(adMessages.requests.empty());
    // A request left open here would let a later watched report pay for a video that was never
    // shown.
    EXPECT_FALSE(ads()->rewardVideoRequested);
}

TEST_F(AdvertisePlacements, ReadyAndNoneReportsMatchTheCodesByTheirLetters) {
    struct Case {
        const char* outOfCredit;
        std::vector<std::string> readyNames;
        const char* noneName;  // null: no "none" report
        bool loadedAfterReady, loadedAfterNone;
    };
    // A match works in either direction: the name "A" is found in the code "AB", and the code "AB"
    // is found in the collected names "ABX" although "BX" alone is not in it. "CD" fails both
    // ways, and "AZ" is out for its Z. In the last row a none report for "C" leaves the ready mark
    // of "AB" alone.
    const Case cases[] = {
        {"AB", {"A"}, "A", true, false},
        {"AB", {"C"}, nullptr, false, false},
        // The names collected, "ABX", hold the code "AB".
        {"AB", {"A", "BX"}, nullptr, true, true},
        {"CD", {"A", "BX"}, nullptr, false, false},
        {"AZ", {"A"}, nullptr, false, false},
        {"AB", {""}, "", true, false},
        {"AB", {"AB"}, "C", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outOfCredit);
        // Names collect in the handler from report to report. Without a new instance for each row,
        // an "A" from an earlier row could complete a match in a later one.
        AdvertiseHandler::destroyInstance();
        ads()->setserver_reward_videos_outofcredits(c.outOfCredit);
        ads()->setserver_reward_videos_lobby_network("QZ");
        for (const std::string& name : c.readyNames) answer(name, 1);
        EXPECT_EQ(ads()->outOfCreditVideoLoaded, c.loadedAfterReady);
        EXPECT_FALSE(ads()->lobbyVideoLoaded) << "a Z never marks ready";
        if (c.noneName) answer(c.noneName, 2);
        EXPECT_EQ(ads()->outOfCreditVideoLoaded, c.loadedAfterNone);
    }
    // An empty name marks every placement whose code holds no Z; an empty code matches too.
    AdvertiseHandler::destroyInstance();
    letters();
    ads()->setMachineSpinRewardAdsNetwork("");
    answer("", 1);
    EXPECT_TRUE(ads()->outOfCreditVideoLoaded && ads()->lobbyVideoLoaded &&
                ads()->machineSwitchVideoLoaded && ads()->machineSpinVideoLoaded);
    // Empty names add nothing to the collected text, so they cannot help a later code to match.
    EXPECT_EQ(ads()->loadedAdNames, "");
    // A payload that is not a map carries no name or status. No expectation follows: the check is
    // that the call returns.
    ads()->checkVideoAdsLoaded(nullptr, engine::Value("not a map"));
}

TEST_F(AdvertisePlacements, TheLobbysFreeCoinsButtonFollowsTheReadyReports) {
    testing_support::PopUpTestLobby* lobby = runLobby();
    engine::MenuItem* button = engine::MenuItem::create();
    lobby->addChild(button);
    // The reports reach the button through the running lobby's freeCoinsItem, so it has to be set
    // before the first answer. It is cleared again at the end of the test.
    lobby->freeCoinsItem = button;
    ads()->setserver_reward_videos_lobby_network("L");
    button->setEnabled(false);
    answer("L", 1);
    EXPECT_TRUE(button->isEnabled());
    // The lobby frequency is still its default of 1, so a count of 1 makes even a ready report
    // disable the button. The count then goes back to 0 so that the none report finds an enabled
    // button to switch off.
    ads()->lobbyVideoCount = 1;
    answer("L", 1);
    EXPECT_FALSE(button->isEnabled()) << "the login's videos are used up";
    ads()->lobbyVideoCount = 0;
    answer("L", 1);
    app->setshowingScreen(true);
    answer("L", 2);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(app->getshowingScreen());
    lobby->freeCoinsItem = nullptr;
}

TEST_F(AdvertisePlacements, AWatchedVideoPaysByItsSceneAndPendingFlagOnce) {
    struct Case {
        const char* name;
        bool inMachine;
        std::function<void()> start;
        uint64_t paid;
        // Names the count that the finished video has to raise, so one loop can check a different
        // field for each row.
        int AdvertiseHandler::*counter;
    };
    PopUps* p = popUps();
    // In the lobby the popup's amount is paid when rewardVideoFromPopup is set; the row without it
    // pays 500. In a machine the pending flag goes with the amount in rewardVideoCoins and picks
    // the count. With no flag and a dynamic reward of 0 the payment is 1000, and it counts as an
    // out-of-credit video.
    const Case cases[] = {
        {"lobby without an amount", false, [] { ads()->showRewardVideoLobbyAdvertisement(); }, 500,
         &AdvertiseHandler::lobbyVideoCount},
        {"lobby offer", false,
         [p] {
             p->rewardVideoFromPopup = true;
             p->rewardVideoCoins = 4200;
             ads()->showRewardVideoLobbyAdvertisement();
         },
         4200, &AdvertiseHandler::lobbyVideoCount},
        {"machine switch", false,
         [p] {
             p->rewardVideoFromPopup = true;
             p->rewardVideoCoins = 3000;
             ads()->machineSwitchVideoPending = true;
             ads()->showMachineSwitchRewardVideoAdvertisement();
         },
         3000, &AdvertiseHandler::machineSwitchRewardCount},
        {"big win", true,
         [p] {
             ads()->bigWinVideoPending = true;
             p->rewardVideoCoins = 7000;
             ads()->showRewardVideoInsideAdvertisement();
         },
         7000, &AdvertiseHandler::bigWinVideoCount},
        {"out of credit", true,
         [p] {
             ads()->outOfCreditVideoPending = true;
             p->rewardVideoCoins = 2500;
             ads()->showRewardVideoOutOfCreditAdvertisement();
         },
         2500, &AdvertiseHandler::outOfCreditVideoCount},
        {"machine without a flag", true,
         [] {
             ads()->setDynamicRewardValue(0);
             ads()->showRewardVideoOutOfCreditAdvertisement();
         },
         1000, &AdvertiseHandler::outOfCreditVideoCount},
        {"spin button", true,
         [p] {
             ads()->spinButtonVideoPending = true;
             p->rewardVideoCoins = 1800;
             ads()->showMachineSpinRewardVideoAdvertisement();
         },
         1800, &AdvertiseHandler::machineSpinRewardCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler is replaced for each row, which is why the lambdas above call ads() afresh:
        // a pointer captured before the loop would dangle here.
        AdvertiseHandler::destroyInstance();
        AdvertiseHandler* a = ads();
        letters();
        // With limits of 5 and one video watched, a used-up frequency cannot be what stops the
        // repeated report at the end of the row.
        a->setserver_reward_videos_lobby_network_frequency(5);
        a->setserver_reward_videos_outofcredits_frequency(5);
        a->setMachineSwitchRewadAdsFrq(5);
        a->setMachineSpinRewardAdsFrq(5);
        // The scene has to be running before the report arrives, because the same status is paid
        // differently in the lobby and in a machine.
        if (c.inMachine) {
            runMachine();
        } else {
            runLobby();
        }
        setChips(10000);
        int counted = videosCounted();
        c.start();
        ASSERT_TRUE(a->rewardVideoRequested);
        // "X" is none of the letters set above, so the network's name cannot decide the payment;
        // the scene and the pending flags do.
        answer("X", 3);
        collect();
        // The popup's OK has been pressed by now: the big win, for example, goes from 10000 to
        // 17000. One video raises its own count and the server's count by one each.
        EXPECT_EQ(chips(), 10000 + c.paid);
        EXPECT_EQ(a->*c.counter, 1);
        EXPECT_EQ(videosCounted(), counted + 1);
        EXPECT_FALSE(a->spinButtonVideoPending || a->bigWinVideoPending ||
                     a->outOfCreditVideoPending || a->machineSwitchVideoPending);
        // The network telling the end twice, or a video nobody asked for, pays nothing.
        answer("X", 3);
        EXPECT_EQ(onScene(POPUP_REWARD_VIDEO), nullptr);
        EXPECT_EQ(chips(), 10000 + c.paid);
        EXPECT_EQ(videosCounted(), counted + 1);
    }
}

TEST_F(AdvertisePlacements, AClosedOrMissingVideoPaysNothingAndClearsTheFlags) {
    // A missing video and a closed one have to unwind in the same way. Two flags are raised
    // although one video is requested, so clearing only the requested placement's flag would fail.
    for (int status : {2, 5}) {
        runMachine();
        letters();
        ads()->spinButtonVideoPending = ads()->bigWinVideoPending = true;
        ads()->showRewardVideoInsideAdvertisement();
        // Raised after the show call, so the false below is the report's doing.
        app->setshowingScreen(true);
        answer("O", status);
        EXPECT_FALSE(app->getshowingScreen());
        EXPECT_FALSE(ads()->spinButtonVideoPending || ads()->bigWinVideoPending);
        EXPECT_FALSE(ads()->rewardVideoRequested);
        // A watched report that comes after the end finds no open request, so no popup appears and
        // nothing can be collected.
        answer("O", 3);
        EXPECT_EQ(onScene(POPUP_REWARD_VIDEO), nullptr) << status;
    }
    EXPECT_EQ(videosCounted(), 0);
}

// With the premodal switch at 1 the earned-coins popup is skipped. The chips go from 10000 to
// 10500 inside the report itself, and the screen is given back in the same call.
TEST_F(AdvertisePlacements, ThePremodalLobbyVideoPaysAtOnce) {
    runLobby();
    letters();
    ads()->setserver_rewarded_premodal(1);
    setChips(10000);
    ads()->showRewardVideoLobbyAdvertisement();
    app->setshowingScreen(true);
    answer("L", 3);
    EXPECT_EQ(chips(), 10500u);
    EXPECT_EQ(onScene(POPUP_REWARD_VIDEO), nullptr);
    EXPECT_FALSE(app->getshowingScreen());
}

TEST_F(AdvertisePlacements, TheOutOfCoinsPopupsVideoPaysFiveHundredUpToItsFrequency) {
    engine::Layer* machine = runMachine();
    // No pending flag and no amount are set in this test; the payment of 500 comes with this popup
    // open in the machine.
    InsufficientPop* popup = InsufficientPop::create(151);
    ASSERT_NE(popup, nullptr);
    machine->addChild(popup, 75, 2614);
    letters();
    // With a limit of 1 the first collected video closes the placement. The button, enabled by the
    // ready report, has to be disabled by the payment, since no none report follows.
    ads()->setserver_reward_videos_outofcredits_frequency(1);
    answer("O", 1);
    ASSERT_NE(popup->getWatchVideoButton(), nullptr);
    EXPECT_TRUE(popup->getWatchVideoButton()->isEnabled());
    setChips(20000);
    ads()->showRewardVideoOutOfCreditAdvertisement();
    answer("O", 3);
    collect();
    EXPECT_EQ(chips(), 20500u);
    EXPECT_EQ(ads()->outOfCreditVideoCount, 1);
    EXPECT_FALSE(popup->getWatchVideoButton()->isEnabled()) << "the frequency is reached";
    EXPECT_EQ(videosCounted(), 1);
}

TEST_F(AdvertisePlacements, AnInterstitialsEndDisarmsTheCoverOrBlocksTheNextLobbyOnes) {
    runLobby();
    letters();
    ads()->setcanShowCoverAd(true);
    answer("C", 4);
    EXPECT_FALSE(ads()->getcanShowCoverAd());
    EXPECT_FALSE(ads()->lobbyInterstitialShown);
    answer("S", 4);
    EXPECT_TRUE(ads()->lobbyInterstitialShown);
    adMessages.requests.clear();
    ads()->showMachineSwitchAdvertisement();
    ads()->showHourlyBonusAdvertisement();
    EXPECT_TRUE(adMessages.requests.empty());
    runMachine();
    // Armed again because the first report cleared it; otherwise the last expectation would hold
    // without the inside ad doing anything.
    ads()->setcanShowCoverAd(true);
    answer("I", 4);
    EXPECT_EQ(ads()->insideAdCount, 1);
    EXPECT_FALSE(ads()->getcanShowCoverAd());
}

TEST_F(AdvertisePlacements, TheBigWinOfferWaitsItsGapAndCountsPerLogin) {
    AdvertiseHandler* a = ads();
    letters();
    a->outOfCreditVideoLoaded = true;
    a->setadvertise_max_reward_coins(5000);
    a->setadvertise_win_gap(2);
    a->setadvertise_inside_reward_frequency(2);
    a->spinsSinceBigWinOffer = 2;
    double played = 10;
    // The handler tells a new spin by a changed totalplayed. With newSpin false the same total is
    // stored again, and asking twice about one spin must not shorten the gap.
    auto check = [&](uint64_t win, bool newSpin = true) {
        if (newSpin) played += 1;
        QMUserDefault::getInstance()->setDoubleForKey("totalplayed", played);
        return a->checkGameRewardAdsAvailability(win);
    };
    // Play 11 is offered, its win being equal to the cap of 5000. Plays 12 and 13 fall inside the
    // gap, 14 is refused for its win of 5001, and 15 is offered. Plays 16 and 17 are inside the
    // gap again, and 18 meets the limit of two offers.
    EXPECT_TRUE(check(5000)) << "at once after the login";
    EXPECT_FALSE(check(100, false)) << "no spin since";
    EXPECT_FALSE(check(100));
    EXPECT_FALSE(check(100));
    EXPECT_FALSE(check(5001)) << "above the cap";
    EXPECT_TRUE(check(100)) << "two spins after the offer";
    EXPECT_FALSE(check(100));
    EXPECT_FALSE(check(100));
    EXPECT_FALSE(check(100)) << "two offers a login";
    EXPECT_EQ(a->bigWinOfferCount, 2);
    // After the new login the codes, the ready mark, the cap and the limit are set again, but not
    // the gap, and the first win is still offered at once.
    a->initDefaultValues();
    letters();
    a->outOfCreditVideoLoaded = true;
    a->setadvertise_max_reward_coins(5000);
    a->setadvertise_inside_reward_frequency(2);
    EXPECT_TRUE(check(100)) << "a new login offers again";
    QMUserDefault::getInstance()->setBoolForKey("is_buyer", true);
    EXPECT_FALSE(check(100));
}

TEST_F(AdvertisePlacements, TheDynamicRewardsLeastAndCap) {
    struct Case {
        uint64_t chips;
        float percentage;
        int cap;
        int dynamic, spinButton;
    };
    // The amount is a percentage of the chips: 50050 at 2 percent gives 1001, and 5000000 gives
    // 100000, cut to the cap of 20000. 40000 gives 800, which is raised to 1000 and not cut to 500
    // afterwards. With a cap of 0 the 100000 is above it and becomes 0. A negative percentage ends
    // at the least amount.
    const Case cases[] = {
        {100000, 2, 20000, 2000, 2000},
        {50000, 2, 20000, 1000, 1000},
        {50050, 2, 20000, 1001, 1001},
        {5000000, 2, 20000, 20000, 20000},
        // The least wins over a cap below it; a missing cap gives the spin button 0.
        {40000, 2, 500, 1000, 1000},
        {5000000, 2, 0, 0, 0},
        {100000, -3, 20000, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chips);
        setChips(c.chips);
        ads()->setadvertise_coins_percentage(c.percentage);
        ads()->setadvertise_max_reward_coins(c.cap);
        // The calculation uses the chips, percentage and cap as they stand at the call, so it has
        // to follow all three settings.
        ads()->calculateDynamicRewardValue();
        EXPECT_EQ(ads()->getDynamicRewardValue(), c.dynamic);
        EXPECT_EQ(ads()->getDynamicRewardValueForSpinButton(), c.spinButton);
    }
}

// The conditions are opened one at a time: offer settings and frequency, then a ready video. The
// check also works out the reward, 3 percent of 100000, so the amount is 3000 without a separate
// call to calculateDynamicRewardValue.
TEST_F(AdvertisePlacements, TheMachineSwitchVideoIsOfferedWhileItsCountAllows) {
    AdvertiseHandler* a = ads();
    letters();
    setChips(100000);
    a->setadvertise_coins_percentage(3);
    a->setadvertise_max_reward_coins(20000);
    EXPECT_FALSE(a->isMachineSwithRewardVideoAvailable()) << "no offer settings yet";
    a->rewardOfferLoaded = true;
    a->setMachineSwitchRewadAdsFrq(1);
    EXPECT_FALSE(a->isMachineSwithRewardVideoAvailable()) << "no video ready";
    a->machineSwitchVideoLoaded = true;
    EXPECT_TRUE(a->isMachineSwithRewardVideoAvailable());
    EXPECT_EQ(a->getDynamicRewardValue(), 3000);
    a->machineSwitchRewardCount = 1;
    EXPECT_FALSE(a->isMachineSwithRewardVideoAvailable());
}

// Both lists start from the same seed, so they agree only if each question takes exactly one draw
// and lets through the value 2 out of 0, 1 and 2. An extra draw inside the check would shift the
// sequence.
TEST_F(AdvertisePlacements, TheSpinButtonLetsOneDrawInThreeThroughBeforeItsTests) {
    AdvertiseHandler* a = ads();
    letters();
    a->rewardOfferLoaded = true;
    a->setMachineSpinRewardAdsFrq(2);
    a->machineSpinVideoLoaded = true;
    engine::Random::seed(7);
    std::vector<bool> expected;
    for (int i = 0; i < 12; ++i) expected.push_back(engine::Random::uniformInt(0, 2) == 2);
    engine::Random::seed(7);
    std::vector<bool> offered;
    for (int i = 0; i < 12; ++i) offered.push_back(a->isSpinButtonRewardVideoAvailable());
    EXPECT_EQ(offered, expected);
    // Guards against a seed that lets nothing through, with which a check that always refused
    // would pass too.
    EXPECT_NE(std::count(offered.begin(), offered.end(), true), 0);
    // A refused test still takes its draw.
    a->machineSpinVideoLoaded = false;
    engine::Random::seed(7);
    // This refused call has used the first draw, so the next number has to match the second
    // expected result.
    a->isSpinButtonRewardVideoAvailable();
    EXPECT_EQ(engine::Random::next31() % 3 == 2, expected[1]);
    // spinButtonVideosDone is looked at before the draw and machineSpinVideoLoaded after it.
    // Swapping them would change the numbers that later users of the shared generator receive.
    a->spinButtonVideosDone = true;
    engine::Random::seed(7);
    EXPECT_FALSE(a->isSpinButtonRewardVideoAvailable());
    EXPECT_EQ(engine::Random::next31() % 3 == 2, expected[0]) << "a closed placement draws nothing";
}

// Unlike the show call, which lowers showingScreen when it refuses, this check leaves the flag
// alone. The frequency is the default 1, so one watched video is enough to close the placement.
TEST_F(AdvertisePlacements, TheOutOfCreditTestOnlyAnswers) {
    letters();
    ads()->outOfCreditVideoLoaded = false;
    app->setshowingScreen(true);
    EXPECT_FALSE(ads()->checkGameRewardOutOfCreditAdsAvailability());
    EXPECT_TRUE(app->getshowingScreen());
    ads()->outOfCreditVideoLoaded = true;
    EXPECT_TRUE(ads()->checkGameRewardOutOfCreditAdsAvailability());
    ads()->outOfCreditVideoCount = 1;
    EXPECT_FALSE(ads()->checkGameRewardOutOfCreditAdsAvailability());
}
