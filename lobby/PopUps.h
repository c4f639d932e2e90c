#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Value.h"

class Lobby;

namespace engine {
class DrawNode;
class Node;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

// Popup ids; each is also, as a rule, the node tag of its popup.
enum PopUpId {
    POPUP_INSTANT_DEAL = 164,
    POPUP_UPDATE_AVAILABLE = 2601,
    POPUP_OFFER_SUCCESS = 2605,
    POPUP_DAILY_WHEEL = 2606,
    POPUP_DEAL = 2607,
    POPUP_HAPPY_HOURS = 2608,
    POPUP_NOTIFY_PERMISSION = 2611,
    POPUP_OFFER_FAILURE = 2612,
    POPUP_REWARD_VIDEO = 2613,
    POPUP_SPECIAL_OFFER = 2620,
    POPUP_ONBOARDING = 2627,
    POPUP_MACHINE_SWITCH_REWARD = 2628,
    POPUP_PROMOTION = 2629,
    POPUP_PRIVACY_POLICY = 2630,
    POPUP_ARREARS_COINS = 2801,
    POPUP_LOCAL_NOTIFICATION_REWARD = 2802,
    POPUP_PUSH_NOTIFICATION_REWARD = 2803,
    POPUP_MANDATORY_UPDATE_COINS = 2804,
};

// The coin-grant popups.
enum BonusTag {
    BONUS_ARREARS_COINS = POPUP_ARREARS_COINS,
    BONUS_LOCAL_NOTIFICATION = POPUP_LOCAL_NOTIFICATION_REWARD,
    BONUS_PUSH_NOTIFICATION = POPUP_PUSH_NOTIFICATION_REWARD,
    BONUS_MANDATORY_UPDATE = POPUP_MANDATORY_UPDATE_COINS,
};

// Marks both the connection-lost popup and the re-login overlay, so one stands at a time.
const int POPUP_INTERNET_LOST = 2355;
const int INTERNET_POPUP_TAG = POPUP_INTERNET_LOST;

// Nodes the popups and the lobby's back key find by tag; always on a named parent, since some
// numbers serve several nodes.
const int LOBBY_PAGE_TAG = 2319;        // the one full-screen lobby page, the VIP popup
const int DAILY_WHEEL_PAGE_TAG = 2311;  // the daily wheel's page on the lobby
const int BUSY_OVERLAY_TAG = 2324;      // a busy or purchase overlay
const int CLOSE_BUTTON_TAG = 2202;
const int SETTINGS_SUBPOPUP_TAG = 2325;  // the logout confirmation and the about-us popup
const int VIP_PANEL_TAG = 1001;          // the VIP popup's panel
const int ADS_CUSTOM_PANEL_TAG = 101;    // the plain video offer's panel

// Buttons.
const int UPDATE_BUTTON_TAG = 2237;
const int UPDATE_LATER_TAG = 2254;
const int ABOUT_PRIVACY_POLICY_TAG = 2244;
const int ABOUT_TERMS_TAG = 2245;
const int FACEBOOK_LOGOUT_CONFIRM_TAG = 2251;
const int FACEBOOK_LOGOUT_CANCEL_TAG = 2252;
const int PRIVACY_ACCEPT_TAG = 2263;
const int PRIVACY_GATE_POLICY_TAG = 2264;
const int PRIVACY_GATE_TERMS_TAG = 2265;

// The offer requests.
const int OFFER_VERIFY_CODE = 5001;
const int OFFER_COLLECT_CODE = 5002;

// The popup coordinator: the queue of pending popups whose head is on screen, the popups
// built from it, the gate, account and reward popups, and the level curve with its level-up
// rewards. Never added to a scene: every delay runs on a popup's own nodes, and a builder that
// adds to the running scene builds nothing without one.
class PopUps : public engine::LayerColor {
  public:
    static PopUps* getInstance();
    // The game keeps it for the whole run; tests start afresh.
    static void destroyInstance();

    // ----- The queue -----
    // The instant deal on an empty queue also shows at once; the id is appended in any case.
    void addPopUpIndex(int id);
    // Builds the popup of the id now on the running lobby or machine; the queue is untouched.
    void showPopUpAccToIndex(int id);
    // Erases every copy, then shows the new head or gives input back; the instant deal's
    // removal from the queue's end chooses the ad that follows it.
    void removePopUPIndex(int id);
    void removeOnlyIndex(int id);
    // Gives input back to the running lobby or machine after a popup closed.
    void enableUserIntraction();
    // The full-screen busy loader of the offer requests; removeLoader takes it away.
    void setLoader();
    void removeLoader();
    // The VIP popup's close.
    void menuCB(engine::Ref* sender);

    // ----- Level curve -----
    // Raises the level as far as the progress reaches, with its rewards, and moves the bar of
    // the layer's top bar.
    void setLevel(uint64_t level, uint64_t levelProgress, engine::Layer* layer);
    // The total bet at which a level begins, counted from the start of level 0.
    static uint64_t levelThreshold(uint64_t level);

    // ----- Gates -----
    // The update popup on the lobby layer: optional while the later status is 1 or more,
    // mandatory otherwise.
    void setupNewUpdateBuildpop(engine::Node* node);
    void appUpdatormenuCB(engine::Ref* sender);
    // Whether the update popup offers "later".
    static bool updateIsOptional(int32_t laterStatus);
    // The maintenance notice on the given node; it never closes.
    void setServerMaintenancePopUp(engine::Node* node);
    static std::string maintenanceText(int64_t seconds);
    // The privacy popup on the lobby layer; its buttons reach settingMenuCB.
    void setupNewPrivacyPolicypop(engine::Node* node);
    // On the running scene, else on the notification node, once; Retry only on a scene.
    void showInternetLostPopUp();
    void deactivateInternetPopup();
    void internetRetryCB();

    // ----- Account, support and notification popups -----
    void setupfbLogoutPopup();
    void setupAboutUsPop();
    // The press handler of the logout, about-us and privacy buttons, by tag.
    void settingMenuCB(engine::Ref* sender);
    void setUpNotifyControlPopUp();
    void setUpNotifyCSettingPopUp();
    // The notification popups' buttons; 2611 leaves the queue only when the path ends.
    void notifyAllowCB();
    void notifyLaterCB();
    void notifyCloseCB();
    void notifyGoToSettingsCB();
    void notifySettingsCloseCB();

    // ----- VIP -----
    void setUpVipPopUp();

    // ----- Reward and video popups -----
    void setupArearsCoinsPop(BonusTag id);
    void rewardCoinmenuCB(engine::Ref* sender);
    // The reward-video offer (2613, or 2628 for the machine switch).
    void setupRewardsPopUp(bool inMachine, bool machineSwitch);
    // The lobby offer's coins: a share of the chips, cut to the maximum, at least 1,000.
    static uint64_t rewardOfferCoins(uint64_t chips, float percentage, int64_t maxCoins);
    void rewardsWatchCB();
    void rewardsCloseCB();
    // The plain offer to watch a video; not queued.
    void setUpAdsCustomPop();
    void adsCustomWatchCB();
    void adsCustomNoThanksCB();
    // The coins a finished video earned; its OK credits them.
    void adsEarnCoins(uint64_t coins);
    void adsEarnCoinsOkCB();
    // What the back key does on the running scene's 2613: the open popup's own close, so
    // its id leaves the queue and earned coins are credited.
    void closeRewardVideoPopUp();

    // ----- Offers -----
    void checkAndAssignOffer(engine::Node* node, engine::Value value);
    void offerVerified(const engine::Value& reply);
    void setOfferPopUp(double coins);
    void offerMenuCB(engine::Ref* sender);
    void offerCollected(const engine::Value& reply);
    void setOfferFilurePopUp();
    void offerFailureOkCB();
    void setupSpecialOfferPop(int inMachine);
    // The store page of the special offer for the server's buy-page setting.
    static int specialOfferPageId(int buyPage, bool buyer);

    // ----- Lobby pages the queue opens -----
    // The timed deal over the lobby (2607).
    void dealPopUpShow(Lobby* lobby);
    // The daily wheel's page (2606); nothing while an instant deal is open. The callback
    // runs once the spin starts.
    void setDailyBonusPage(Lobby* lobby, std::function<void()> callback);
    // Closes the running lobby's daily page at once.
    void dailyBonusPageCB();
    // Happy hours start and their popup shows when they are due; otherwise 2608 leaves the
    // queue so the next popup shows.
    void setHappyHoursPop(Lobby* lobby);
    void happyPopCB(engine::Ref* sender);
    // The back key on an instant deal: closed, its open flag cleared, 164 dequeued.
    void closeInstantDeal();

    // The host of the legal pages and the store listing: settings with these defaults.
    std::string webSite = "www.slotsgame.example";
    std::string storeListingUrl = "market://details?id=com.slotsgame.example";

    std::vector<int> popupQueue;
    // A queued popup has shown in the lobby and the queue has not run empty since.
    bool popupQueueBusy = false;
    bool isLevelUp = false;
    uint64_t levelUpVipPoints = 0;
    uint64_t levelUpCoins = 0;
    uint64_t levelBeforeUpdate = 0;
    int levelAfterUpdate = 0;
    uint64_t rewardVideoWin = 0;
    uint64_t rewardVideoCoins = 0;
    // A video was asked for from a reward popup: the ad handler pays rewardVideoCoins.
    bool rewardVideoFromPopup = false;
    bool rewardInMachine = false;
    bool rewardForMachineSwitch = false;
    bool isLobbyRewardPopup = false;
    bool machineSwitchRewardQueued = false;
    // Coins of the coming spin-ads video.
    int spinAdsReward = 0;
    std::string offerMessage;
    // 0 none, 1 the verify call refused the offer, 2 the collect call did.
    int offerFailureKind = 0;
    // Not owned: on the running scene while it shows.
    engine::DrawNode* loaderNode = nullptr;
    // Which of the popups tagged 2613 is open, for the back key.
    enum class RewardPopUpKind { None, Offer, Plain, EarnedCoins };
    RewardPopUpKind openRewardPopUp = RewardPopUpKind::None;
    // The coins the open earned-coins popup credits on OK.
    uint64_t earnedCoins = 0;

  private:
    bool showInLobby(int id, Lobby* lobby);
    void showInMachine(int id, engine::Node* machine);
    bool skipRewardVideoForBuyer(int id);
    // The id the open reward-video offer removes when it closes.
    int openOfferId() const;
    void chooseAdAfterInstantDeal();
    void animateLevelBar(engine::Layer* layer, uint64_t level, uint64_t percent,
                         uint64_t oldPercent, bool levelGained);
};
