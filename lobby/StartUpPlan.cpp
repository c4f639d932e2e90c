/*
 * Turns what a lobby knows at start-up into an ordered queue of popup ids, a list of record
 * updates and a set of flags, and leaves carrying them out to the caller. StartUpPlan::make
 * settles the on-boarding state first, because later conditions read it from the plan, and then
 * tests one condition after another, appending to the same queue. The order of the tests is
 * therefore the order of the popups. It also decides the ads, which are allowed only if the queue
 * is still empty when their turn comes.
 */
#include "lobby/StartUpPlan.h"

#include <cctype>
#include <limits>

#include "lobby/PopUps.h"

namespace {

const int kOnBoardingSessions = 3;
const int kOnBoardingLevel = 10;
const int kPlayingDaysEvent = 7;

// Starts from the stored state and changes it only where a rule applies. Level 10 itself matches
// neither level rule: starting needs a level below 10, finishing one above it.
void onBoarding(const StartUpInputs& in, StartUpPlan& plan) {
    plan.onBoardingStarted = in.onBoardingStarted;
    plan.onBoardingDone = in.onBoardingDone;
    if (in.onBoardingEnabled) {
        if (!in.welcomeBonusCollected && !in.onBoardingDone &&
            in.sessionCount <= kOnBoardingSessions && in.totalPlayed == 0 &&
            in.level < kOnBoardingLevel) {
            plan.onBoardingStarted = true;
            plan.updates.push_back({"app_onboarding.is_started", "1", "", "singlereplace"});
        } else if (in.level > kOnBoardingLevel) {
            plan.onBoardingDone = true;
        }
        return;
    }
    // With on-boarding switched off, a player with more than three sessions and some play has it
    // closed in the record too. The level rule below sets the plan's flag without a record update.
    if (!in.onBoardingDone && in.sessionCount > kOnBoardingSessions && in.totalPlayed > 0) {
        plan.onBoardingStarted = false;
        plan.onBoardingDone = true;
        plan.updates.push_back(
            {"", "",
             "{ \"app_onboarding.is_started\" : \"0\", \"app_onboarding.is_done\" : \"1\" }",
             "multiplereplace"});
    } else if (in.level > kOnBoardingLevel) {
        plan.onBoardingDone = true;
    }
}

}  // namespace

uint64_t StartUpPlan::leadingDigits(const std::string& text) {
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    uint64_t value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        unsigned digit = unsigned(c - '0');
        // Tests before multiplying, so a number too large sticks at the maximum instead of
        // wrapping round. "250abc" gives 250 and "-5" gives 0.
        value = value > (max - digit) / 10 ? max : value * 10 + digit;
    }
    return value;
}

StartUpPlan StartUpPlan::make(const StartUpInputs& in) {
    StartUpPlan plan;
    std::vector<int>& queue = plan.queue;
    onBoarding(in, plan);
    if (in.firstLobby && in.versionCheck && in.appVersion < in.serverVersion)
        queue.push_back(POPUP_UPDATE_AVAILABLE);
    if (in.arrearsCoins.size() >= 2) queue.push_back(POPUP_ARREARS_COINS);
    if (leadingDigits(in.localNotificationCoins) >= 1)
        queue.push_back(POPUP_LOCAL_NOTIFICATION_REWARD);
    if (leadingDigits(in.pushNotificationCoins) >= 1)
        queue.push_back(POPUP_PUSH_NOTIFICATION_REWARD);
    // Needs an app version above the server's, while the update popup needs one below it, so one
    // plan cannot hold both.
    if (in.versionCheck && in.mandatoryCoinsStored && in.arrearsCoins.empty() &&
        in.appVersion > in.serverVersion) {
        queue.push_back(POPUP_MANDATORY_UPDATE_COINS);
        plan.clearMandatoryCoins = true;
    }
    if (in.dailyBonusReady) queue.push_back(POPUP_DAILY_WHEEL);
    if (in.rewardsNotificationCoins >= 1) queue.push_back(POPUP_LOCAL_NOTIFICATION_REWARD);
    if (in.onBoardingEnabled && !in.welcomeBonusCollected && plan.onBoardingStarted)
        queue.push_back(POPUP_ONBOARDING);
    // The deal is built only when everything else says it may show.
    if (in.dealCanBeSet && !in.dealRunsActions && !in.firstLobby && !in.dealShownInSession &&
        in.flushDeal && in.flushDeal()) {
        plan.dealQueued = true;
        queue.push_back(POPUP_DEAL);
    }
    if (in.showHappyHours) queue.push_back(POPUP_HAPPY_HOURS);
    if (in.specialOfferDue) queue.push_back(POPUP_SPECIAL_OFFER);
    plan.startOfferCheck = !in.lastOfferId.empty();
    if (in.firstLobby && in.sessionCount > 1 && in.notifyControl != 0 &&
        in.storedNotify < in.notifyControl && !in.notificationsAllowed) {
        queue.push_back(POPUP_NOTIFY_PERMISSION);
        plan.addNotify = true;
    }
    // Looks at the queue as it stands here: a popup queued above rules the ad out, one appended
    // below does not.
    plan.coverAd =
        in.coverAdAllowed && !in.buyer && queue.empty() && !in.queueHeld && !in.instantDealsListed;
    if (!in.firstLobby && !in.buyer) {
        if (in.machineSwitchVideoAvailable) {
            plan.machineSwitchRewardQueued = true;
            queue.push_back(POPUP_MACHINE_SWITCH_REWARD);
        } else if (queue.empty() && !in.queueHeld && !in.instantDealsListed) {
            plan.machineSwitchAd = true;
        }
    }
    plan.socialLoginReward = in.socialLogin && !in.socialRewardGiven && in.recordSessionCount == 1;
    plan.showInstantDeals = in.hasInstantDeals;
    // For a buyer the value stays Untouched, which differs from Disable.
    if (!in.buyer) {
        bool on = !in.lobbyVideoNetwork.empty() && in.lobbyVideoFrequency != 0 &&
                  in.lobbyVideosShown < in.lobbyVideoFrequency && in.lobbyVideoLoaded;
        plan.watchAndEarn = on ? WatchAndEarn::Enable : WatchAndEarn::Disable;
    }
    if (in.firstLobby) {
        if (in.hasPromotions && (plan.onBoardingDone || in.welcomeBonusCollected))
            queue.push_back(POPUP_PROMOTION);
        if (in.daysSinceCreated >= kPlayingDaysEvent) plan.playingDays = in.daysSinceCreated;
    }
    return plan;
}
