// The lobby's start-up popups: the record brought up to date, the due popups queued in their
// order, the ads and offers asked for, then the head of the queue shown; and the timed deal
// over the lobby. The order itself is StartUpPlan's.

#include <cstdio>

#include "app/BonusTimer.h"
#include "app/GameApplication.h"
#include "app/JavaNativeCalls.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/userDataInfo.h"
#include "engagement/JXNotificationsHandler.h"
#include "engagement/QMOnBoarding.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/NumberConvert.h"
#include "engine/UserDefault.h"
#include "lobby/JXSlidingModule.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "lobby/StartUpPlan.h"
#include "server/AppConfigMiscData.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"
#include "store/InstantDealPopup.h"
#include "store/PromotionalHandler.h"
#include "store/ZXKDeal.h"

namespace {

// Above the machine list at 1 and below the coming-soon page at 7.
const int kDealZ = 6;
// The local credit, the coin animation and the server update all use this one amount, so they
// can't drift apart.
const uint64_t kSocialLoginReward = 1000;
const float kSocialLoginRewardDelay = 1.0f;

engine::UserDefault* device() {
    return engine::UserDefault::getInstance();
}

}  // namespace

// Collects the state of many singletons into one struct, so StartUpPlan can decide without asking
// them itself. With no application, the inputs that depend on it are false. It must run after
// setSomeScreen has refreshed the bonus timer and the first-launch settings.
StartUpInputs Lobby::startUpInputs() {
    StartUpInputs in;
    ServerData* server = ServerData::getInstance();
    QMOnBoarding* onBoarding = QMOnBoarding::getInstance();
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    ZXKDeal* deal = ZXKDeal::getInstance();
    in.firstLobby = application && application->firstLobbyOfLaunch;
    in.buyer = record->getBoolForKey("is_buyer");
    in.sessionCount = userDataInfo::getInstance()->session_count;
    in.recordSessionCount = record->getDoubleForKey("session_count");
    in.totalPlayed = record->getDoubleForKey("totalplayed");
    in.level = record->getIntegerForKey("level");
    // Onboarding counts as disabled when the misc data has not been set.
    in.onBoardingEnabled = server->miscData && server->miscData->is_app_onboarding_enabled != 0;
    in.onBoardingDone = onBoarding->is_done;
    in.welcomeBonusCollected = onBoarding->is_welcome_bonus_collected;
    in.onBoardingStarted = onBoarding->is_started;
    std::string version = device()->getStringForKey("app_version");
    // An empty version becomes 0 without going through the parser.
    in.appVersion = version.empty() ? 0 : engine::NumberConvert::textToFloat(version.c_str());
    in.versionCheck = server->getserver_show_version_check_popup();
    in.serverVersion = server->getserver_current_version();
    in.arrearsCoins = record->getStringForKey("arear_coins");
    in.localNotificationCoins = device()->getStringForKey("user_Local_info");
    in.pushNotificationCoins = device()->getStringForKey("user_info");
    in.mandatoryCoinsStored = device()->getBoolForKey("recivedMandatoryCoins");
    in.dailyBonusReady = BonusTimer::getInstance()->getHaveDailyBonus();
    in.rewardsNotificationCoins = record->getIntegerForKey("RewardsNotificationCoins");
    in.dealCanBeSet = deal->getCanSetDeal();
    // Only a close under way holds the deal back; the carousel's ask may have opened it.
    in.dealRunsActions = deal->getNumberOfRunningActions() > 0 && deal->isClosing();
    in.dealShownInSession = application && application->getDealShownInSession();
    // Passed as a function, so the deal is flushed only if the plan calls it; merely gathering the
    // inputs does not flush it.
    in.flushDeal = [deal] { return deal->flushDeal(true); };
    in.showHappyHours = application && application->getShowHappyHoursPop();
    in.specialOfferDue = doShowSpecialOfferPop();
    in.lastOfferId = device()->getStringForKey("offer_id");
    in.notifyControl = server->getserver_notify_control();
    in.storedNotify = device()->getIntegerForKey("notify");
    // Tells the plan that an earlier popup is still waiting; new ids are queued behind it.
    in.queueHeld = !PopUps::getInstance()->popupQueue.empty();
    in.coverAdAllowed = ads->getcanShowCoverAd();
    // The series drawn from the deals, which an ad would otherwise cover.
    in.instantDealsListed = !InstantDealPopup::getInstance()->getDealGroup().empty();
    in.machineSwitchVideoAvailable = ads->isMachineSwithRewardVideoAvailable();
    in.socialLogin = server->isFacebookLogin;
    in.socialRewardGiven = server->facebookRewardGiven;
    in.hasInstantDeals = !server->instantDeals.empty();
    in.lobbyVideoNetwork =
        ads->checkAdsPatternAccToServer(ads->getserver_reward_videos_lobby_network());
    in.lobbyVideoFrequency = ads->getserver_reward_videos_lobby_network_frequency();
    in.lobbyVideosShown = ads->lobbyVideoCount;
    in.lobbyVideoLoaded = ads->lobbyVideoLoaded;
    in.hasPromotions = !PromotionalHandler::getInstance()->getPromotions().empty();
    in.daysSinceCreated = userDataInfo::getInstance()->getDaysSinceCreated();
    return in;
}

// Works in three steps: refresh the stored state, make the plan from it, then carry the plan out.
// The plan is a snapshot, so anything changed after it is made does not alter what gets queued.
void Lobby::setSomeScreen() {
    ServerData* server = ServerData::getInstance();
    YQUtils::getInstance()->setLobbyBtnClicked(false);
    ZXKDeal::getInstance();
    // Must come before the inputs are gathered, because they ask the timer whether the daily bonus
    // is ready.
    BonusTimer::getInstance()->updateTimeForDaliyBonus();
    server->lastOfferId = device()->getStringForKey("offer_id");
    bool first = application && application->firstLobbyOfLaunch;
    // Runs for the first lobby of a launch only; the flag is lowered near the end, once the plan
    // has read it too.
    if (first) {
        QMCAppHelper::getInstance()->setisNotificationOnSetting(
            JavaNativeCalls::notifyControlStatus());
        JXNotificationsHandler* notifications = JXNotificationsHandler::getInstance();
        // Skipped when the notifications were already scheduled in this session.
        if (!notifications->getDailyBonusNoticationSchedForThisSession())
            notifications->scheduleLocalNotifications(false);
        server->setNewBuyPageStrategy();
    }
    server->mandatoryUpdateRewardFlag = device()->getBoolForKey("recivedMandatoryCoins");

    StartUpPlan plan = StartUpPlan::make(startUpInputs());
    QMOnBoarding* onBoarding = QMOnBoarding::getInstance();
    onBoarding->is_started = plan.onBoardingStarted;
    onBoarding->is_done = plan.onBoardingDone;
    for (const RecordUpdate& update : plan.updates)
        server->updateData(update.column, update.value, update.data, update.action);
    // Lowered both in memory and on the device; the stored flag alone would raise the one in
    // memory again at the next lobby.
    if (plan.clearMandatoryCoins) {
        server->mandatoryUpdateRewardFlag = false;
        device()->setBoolForKey("recivedMandatoryCoins", false);
    }
    // Marked when the deal is queued, not when it appears, so another lobby built before it is
    // shown already sees it as used.
    if (plan.dealQueued && application) application->setDealShownInSession(true);
    PopUps* popups = PopUps::getInstance();
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    // The queue takes the ids in the plan's order behind any it held; the offer check's
    // reply queues its own popup later.
    for (int id : plan.queue) popups->addPopUpIndex(id);
    if (plan.startOfferCheck) popups->checkAndAssignOffer(nullptr, engine::Value());
    // Raises the stored count by one, from 2 to 3 for example. The plan was made with the count
    // from before.
    if (plan.addNotify)
        device()->setIntegerForKey("notify", device()->getIntegerForKey("notify") + 1);
    if (plan.coverAd) ads->showCoverAdvertisement();
    popups->machineSwitchRewardQueued = plan.machineSwitchRewardQueued;
    if (plan.machineSwitchAd) ads->showMachineSwitchAdvertisement();
    if (plan.socialLoginReward) {
        // The action belongs to the lobby and goes with it, which keeps the captured pointer
        // valid; a lobby destroyed within the second pays nothing.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kSocialLoginRewardDelay), engine::CallFunc::create([this] {
                 ServerData* data = ServerData::getInstance();
                 // Paid once, even when a second lobby was built in the second before.
                 if (data->facebookRewardGiven) return;
                 // Raised before the coins are credited, so another lobby's delayed action finds
                 // it set and stops.
                 data->facebookRewardGiven = true;
                 // The result decides only whether the coins fly. The server update below is sent
                 // either way, and carries the 1000 to add, not the new total.
                 if (creditCoins(kSocialLoginReward, ChipsSource::Reward,
                                 CountUpCaller::SocialLogin))
                     coinsAnimation(BUTTON_CLICK_FREE_COINS, kSocialLoginReward, false);
                 data->updateData("coins", std::to_string(kSocialLoginReward), "",
                                  "singleincrement");
             })}));
    }
    if (plan.showInstantDeals) InstantDealPopup::getInstance()->showInstantDeal();
    // Any other value leaves watch-and-earn as it is.
    if (plan.watchAndEarn == StartUpPlan::WatchAndEarn::Enable) {
        enableWatchAndEarn();
    } else if (plan.watchAndEarn == StartUpPlan::WatchAndEarn::Disable) {
        disableWatchAndEarn();
    }
    if (plan.playingDays > 0 && application) application->callPlayingDysEvents(plan.playingDays);
    // Lowered only after the inputs were read; earlier, the plan would take this for a later
    // lobby.
    if (application) application->firstLobbyOfLaunch = false;
    // Shows only the head, which may be an id queued before this call. It comes after the plan's
    // flags and record updates, so the popup finds them in place.
    if (!popups->popupQueue.empty()) popups->showPopUpAccToIndex(popups->popupQueue.front());
    if (carousel) carousel->addStartUpSlides();
}

// Puts the shared deal popup on this lobby. Because it is a singleton and a node can have one
// parent only, it is first taken off any earlier lobby, without cleanup so that its actions and
// callbacks survive the move. A second call while it is up does nothing.
void Lobby::dealPopUpShow() {
    if (getChildByTag(POPUP_DEAL)) return;
    ZXKDeal* deal = ZXKDeal::getInstance();
    // The singleton holds itself; an earlier lobby may still hold it.
    if (deal->getParent()) deal->removeFromParentAndCleanup(false);
    setTouchSwallowing(deal);
    addChild(deal, kDealZ, POPUP_DEAL);
    if (application) application->setDealShownInSession(true);
    // With this flag up and the key listener off, the lobby ignores coming-soon taps and the back
    // key. commonReset undoes both.
    setShowingScreen(true);
    setKeyboardEnabled(false);
}
