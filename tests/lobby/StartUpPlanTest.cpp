/*
 * Checks the decision about what a lobby shows on entry, with no scene involved. A StartUpInputs
 * is filled with facts, StartUpPlan::make turns it into a queue of popup numbers, ad choices,
 * flags and record updates, and the result is compared. Queues are compared whole, so order and
 * repeats count. Several tests change a field and call make again on the same inputs, so values
 * set earlier in a test still apply further down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/PopUps.h"
#include "lobby/StartUpPlan.h"

namespace {

using Queue = std::vector<int>;

// Everything due that a lobby can show.
StartUpInputs allDue(bool first) {
    StartUpInputs in;
    in.firstLobby = first;
    in.sessionCount = 2;
    in.level = 5;
    in.versionCheck = true;
    // The app is ahead of the server, 3 against 2, which is the case where stored mandatory coins
    // can be rewarded. An equal version gives no reward, and a lower one asks for an update.
    in.appVersion = 3.0f;
    in.serverVersion = 2.0f;
    // The amounts are held as text, and text that is no usable amount queues nothing, so all three
    // get plain positive numbers here.
    in.arrearsCoins = "500";
    in.localNotificationCoins = "250";
    in.pushNotificationCoins = "100";
    in.mandatoryCoinsStored = true;
    in.dailyBonusReady = true;
    in.rewardsNotificationCoins = 5;
    in.dealCanBeSet = true;
    in.flushDeal = [] { return true; };
    in.showHappyHours = true;
    in.specialOfferDue = true;
    in.notifyControl = 2;
    in.machineSwitchVideoAvailable = true;
    in.hasPromotions = true;
    in.onBoardingDone = true;
    return in;
}

}  // namespace

// First or later lobby x buyer: the exact order the queue takes.
TEST(StartUpPlan, TheQueueTakesItsFixedOrder) {
    struct Case {
        const char* name;
        bool first;
        bool buyer;
        bool arrears;
        Queue queue;
    };
    // 2802 stands twice in each row, so the queue can't be treated as a set. Taking the arrears
    // away drops 2801 and brings in 2804 after 2803. A later lobby has 2607 and, for a non-buyer,
    // 2628 at the end; a first lobby has 2611 and 2629 instead, buyer or not.
    const Case cases[] = {
        // Arrears held: no mandatory-update reward.
        {"first, arrears",
         true,
         false,
         true,
         {2801, 2802, 2803, 2606, 2802, 2608, 2620, 2611, 2629}},
        {"first, no arrears",
         true,
         false,
         false,
         {2802, 2803, 2804, 2606, 2802, 2608, 2620, 2611, 2629}},
        {"later", false, false, true, {2801, 2802, 2803, 2606, 2802, 2607, 2608, 2620, 2628}},
        {"later buyer", false, true, true, {2801, 2802, 2803, 2606, 2802, 2607, 2608, 2620}},
        {"first buyer", true, true, true, {2801, 2802, 2803, 2606, 2802, 2608, 2620, 2611, 2629}},
    };
    for (const Case& c : cases) {
        StartUpInputs in = allDue(c.first);
        in.buyer = c.buyer;
        // This one change has two effects: 2801 leaves the queue and the mandatory-coins reward
        // 2804 may enter it.
        if (!c.arrears) in.arrearsCoins.clear();
        StartUpPlan plan = StartUpPlan::make(in);
        EXPECT_EQ(plan.queue, c.queue) << c.name;
        // The stored coins are cleared in the same plan that queues their reward. While arrears
        // hold the reward back, the flag stays down so the coins are kept for a later plan.
        EXPECT_EQ(plan.clearMandatoryCoins, !c.arrears) << c.name;
        // This flag goes with 2628 in the queue, which the table has in the later, non-buyer row
        // alone.
        EXPECT_EQ(plan.machineSwitchRewardQueued, !c.first && !c.buyer) << c.name;
        EXPECT_EQ(plan.addNotify, c.first) << c.name;
        EXPECT_FALSE(plan.coverAd) << c.name;
    }
    // The update popup comes first on a first lobby behind its version.
    StartUpInputs old = allDue(true);
    old.appVersion = 1.0f;
    EXPECT_EQ(StartUpPlan::make(old).queue.front(), POPUP_UPDATE_AVAILABLE);
}

TEST(StartUpPlan, StoredValuesQueueOnlyWhatTheyHold) {
    StartUpInputs in;
    in.arrearsCoins = "5";  // one character
    in.localNotificationCoins = "-5";
    in.pushNotificationCoins = "abc";
    // Three ways for stored text not to count: too short, negative, and not a number.
    StartUpPlan plan = StartUpPlan::make(in);
    EXPECT_TRUE(plan.queue.empty());
    // Mandatory coins stored while arrears are held: no 2804, the flag stays.
    in = StartUpInputs();
    in.versionCheck = true;
    in.appVersion = 3;
    in.serverVersion = 2;
    in.mandatoryCoinsStored = true;
    in.arrearsCoins = "12";
    plan = StartUpPlan::make(in);
    // Two characters are enough for arrears, where the single 5 above was not.
    EXPECT_EQ(plan.queue, Queue{POPUP_ARREARS_COINS});
    EXPECT_FALSE(plan.clearMandatoryCoins);
    // Exactly the server's version: kept as it is, no reward.
    in.arrearsCoins.clear();
    in.appVersion = 2;
    EXPECT_TRUE(StartUpPlan::make(in).queue.empty());
}

TEST(StartUpPlan, OnBoardingStartsOrEndsWithItsUpdates) {
    StartUpInputs fresh;
    fresh.onBoardingEnabled = true;
    fresh.sessionCount = 1;
    fresh.firstLobby = true;
    StartUpPlan plan = StartUpPlan::make(fresh);
    ASSERT_EQ(plan.updates.size(), 1u);
    // A single replace carries one key and its value and leaves the third field empty. The
    // multiple replace further down carries its pairs as JSON text in data, compared character by
    // character, spaces included.
    EXPECT_EQ(plan.updates[0],
              (RecordUpdate{"app_onboarding.is_started", "1", "", "singlereplace"}));
    EXPECT_EQ(plan.queue, Queue{POPUP_ONBOARDING});
    EXPECT_TRUE(plan.onBoardingStarted);

    // onBoardingEnabled keeps its default here. With 4 sessions and 10 played, onboarding is
    // closed instead of started, and both of its keys go out in one update.
    StartUpInputs off;
    off.sessionCount = 4;
    off.totalPlayed = 10;
    plan = StartUpPlan::make(off);
    ASSERT_EQ(plan.updates.size(), 1u);
    EXPECT_EQ(plan.updates[0].action, "multiplereplace");
    EXPECT_EQ(plan.updates[0].data,
              "{ \"app_onboarding.is_started\" : \"0\", \"app_onboarding.is_done\" : \"1\" }");
    EXPECT_TRUE(plan.onBoardingDone);
    // The next lobby finds it done and sends nothing.
    off.onBoardingDone = true;
    EXPECT_TRUE(StartUpPlan::make(off).updates.empty());
    // Level exactly 10 neither starts nor ends it.
    StartUpInputs ten;
    ten.onBoardingEnabled = true;
    ten.totalPlayed = 3;
    ten.level = 10;
    plan = StartUpPlan::make(ten);
    EXPECT_FALSE(plan.onBoardingDone);
    EXPECT_FALSE(plan.onBoardingStarted);
}

// The deal is built only when every other condition holds.
TEST(StartUpPlan, TheDealIsFlushedOnlyWhenItMayShow) {
    // The first row meets all the conditions and each later row changes one field of it. A deal
    // that is not ready still costs one flush but is not queued; the other four rows stop before
    // the flush.
    const struct {
        bool first, canSet, runs, shown, ready;
        int flushes;
        bool queued;
    } cases[] = {
        {false, true, false, false, true, 1, true}, {false, true, false, false, false, 1, false},
        {true, true, false, false, true, 0, false}, {false, false, false, false, true, 0, false},
        {false, true, true, false, true, 0, false}, {false, true, false, true, true, 0, false},
    };
    for (const auto& c : cases) {
        int flushes = 0;
        StartUpInputs in;
        in.firstLobby = c.first;
        in.buyer = true;
        in.dealCanBeSet = c.canSet;
        in.dealRunsActions = c.runs;
        in.dealShownInSession = c.shown;
        bool ready = c.ready;
        // The counter is captured by reference so that calls made inside make can be counted.
        // ready is copied to a local first, because a member such as c.ready can't be named
        // directly in a capture list.
        in.flushDeal = [&flushes, ready] {
            ++flushes;
            return ready;
        };
        StartUpPlan plan = StartUpPlan::make(in);
        EXPECT_EQ(flushes, c.flushes);
        EXPECT_EQ(plan.dealQueued, c.queued);
        EXPECT_EQ(plan.queue, c.queued ? Queue{POPUP_DEAL} : Queue{});
    }
}

TEST(StartUpPlan, AdsOnlyWhenDue) {
    StartUpInputs in;
    // Buyer, held queue and listed instant deals each stop the cover ad. They are tried one at a
    // time and put back after, so that one can't hide another. A first lobby stops the
    // machine-switch ad but leaves the cover ad on.
    in.coverAdAllowed = true;
    EXPECT_TRUE(StartUpPlan::make(in).coverAd);
    EXPECT_TRUE(StartUpPlan::make(in).machineSwitchAd);
    in.buyer = true;
    EXPECT_FALSE(StartUpPlan::make(in).coverAd);
    EXPECT_FALSE(StartUpPlan::make(in).machineSwitchAd);
    in.buyer = false;
    in.queueHeld = true;
    EXPECT_FALSE(StartUpPlan::make(in).coverAd);
    in.queueHeld = false;
    in.instantDealsListed = true;
    EXPECT_FALSE(StartUpPlan::make(in).coverAd);
    in.instantDealsListed = false;
    in.firstLobby = true;
    EXPECT_TRUE(StartUpPlan::make(in).coverAd);
    EXPECT_FALSE(StartUpPlan::make(in).machineSwitchAd);
    // The free-coins button: on with a loaded video below the frequency, off otherwise,
    // untouched for buyers.
    in.lobbyVideoNetwork = "net";
    in.lobbyVideoFrequency = 2;
    in.lobbyVideoLoaded = true;
    EXPECT_EQ(StartUpPlan::make(in).watchAndEarn, StartUpPlan::WatchAndEarn::Enable);
    // The count must stay below the frequency, so 2 shown against a frequency of 2 is already too
    // many.
    in.lobbyVideosShown = 2;
    EXPECT_EQ(StartUpPlan::make(in).watchAndEarn, StartUpPlan::WatchAndEarn::Disable);
    // The count still stands at its limit, so this also shows the buyer rule coming first: the
    // answer is Untouched, not Disable.
    in.buyer = true;
    EXPECT_EQ(StartUpPlan::make(in).watchAndEarn, StartUpPlan::WatchAndEarn::Untouched);
}

TEST(StartUpPlan, TheSocialLoginRewardComesInTheFirstSessionOnce) {
    StartUpInputs in;
    in.socialLogin = true;
    // recordSessionCount is a separate field from the sessionCount that the onboarding test sets.
    in.recordSessionCount = 1;
    EXPECT_TRUE(StartUpPlan::make(in).socialLoginReward);
    in.socialRewardGiven = true;
    EXPECT_FALSE(StartUpPlan::make(in).socialLoginReward);
    // Put back so that the second session alone has to refuse the reward.
    in.socialRewardGiven = false;
    in.recordSessionCount = 2;
    EXPECT_FALSE(StartUpPlan::make(in).socialLoginReward);
}
