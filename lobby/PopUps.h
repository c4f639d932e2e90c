#pragma once

#include <cstdint>
#include <vector>

#include "engine/Layer.h"
#include "engine/Value.h"

namespace engine {
class Node;
}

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

// Marks both the connection-lost popup and the re-login overlay, so one stands at a time.
const int INTERNET_POPUP_TAG = 2355;

// The popup coordinator: the queue of pending popups whose head is on screen, the popups
// built from it, and the level curve with its level-up rewards. Never added to a scene.
class PopUps : public engine::LayerColor {
  public:
    static PopUps* getInstance();
    // The game keeps it for the whole run; tests start afresh.
    static void destroyInstance();

    // The instant deal on an empty queue also shows at once; the id is appended in any case.
    void addPopUpIndex(int id);
    // Builds the popup of the id now on the running lobby or machine; the queue is untouched.
    void showPopUpAccToIndex(int id);
    // Erases every copy, then shows the new head or gives input back.
    void removePopUPIndex(int id);
    void removeOnlyIndex(int id);
    void enableUserIntraction();
    void checkAndAssignOffer(engine::Node* node, engine::Value value);

    // Raises the level as far as the progress reaches, with its rewards, and moves the bar of
    // the layer's top bar.
    void setLevel(uint64_t level, uint64_t levelProgress, engine::Layer* layer);
    // The total bet at which a level begins, counted from the start of level 0.
    static uint64_t levelThreshold(uint64_t level);

    // On the running scene, else on the notification node, once.
    void showInternetLostPopUp();
    void deactivateInternetPopup();
    void internetRetryCB();
    void setServerMaintenancePopUp(engine::Node* parent);

    std::vector<int> popupQueue;
    bool popupQueueBusy = false;
    bool isLevelUp = false;
    uint64_t levelUpVipPoints = 0;
    uint64_t levelUpCoins = 0;
    uint64_t levelBeforeUpdate = 0;
    int levelAfterUpdate = 0;
    uint64_t rewardVideoWin = 0;
    uint64_t rewardVideoCoins = 0;
    bool rewardVideoFromPopup = false;
    bool rewardInMachine = false;
    bool rewardForMachineSwitch = false;
    bool isLobbyRewardPopup = false;
    bool machineSwitchRewardQueued = false;
    engine::Node* loaderNode = nullptr;

  private:
    bool showInLobby(int id, engine::Node* lobby);
    void showInMachine(int id, engine::Node* machine);
    // Stands for the popups whose builders come with their own screens.
    void addPlaceholderPopUp(engine::Node* parent, int id);
    bool skipRewardVideoForBuyer(int id);
    void animateLevelBar(engine::Layer* layer, uint64_t level, uint64_t percent,
                         uint64_t oldPercent, bool levelGained);
};
