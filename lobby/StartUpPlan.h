#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The lobby's start-up sequence as data: what a lobby knows when its build ends goes in,
// the popups to queue in order, the record updates and the other steps to take come out.
// The lobby gathers the inputs and carries the plan out.
struct StartUpInputs {
    bool firstLobby = false;
    bool buyer = false;
    double sessionCount = 0;        // the login's session count
    double recordSessionCount = 0;  // the record's, for the social-login reward
    double totalPlayed = 0;
    int level = 0;
    bool onBoardingEnabled = false;
    bool onBoardingDone = false;
    bool welcomeBonusCollected = false;
    bool onBoardingStarted = false;
    float appVersion = 0;
    bool versionCheck = false;
    float serverVersion = 0;
    std::string arrearsCoins;
    std::string localNotificationCoins;
    std::string pushNotificationCoins;
    bool mandatoryCoinsStored = false;
    bool dailyBonusReady = false;
    int rewardsNotificationCoins = 0;
    bool dealCanBeSet = false;
    bool dealRunsActions = false;
    bool dealShownInSession = false;
    // Builds the timed deal; asked only when every other condition of the deal holds.
    std::function<bool()> flushDeal;
    bool showHappyHours = false;
    bool specialOfferDue = false;
    std::string lastOfferId;
    int64_t notifyControl = 0;
    int storedNotify = 0;
    bool notificationsAllowed = false;
    bool coverAdAllowed = false;
    bool instantDealsListed = false;
    // The popup queue held ids before the sequence ran.
    bool queueHeld = false;
    bool machineSwitchVideoAvailable = false;
    bool socialLogin = false;
    bool socialRewardGiven = false;
    bool hasInstantDeals = false;
    std::string lobbyVideoNetwork;  // empty when the network is off
    int64_t lobbyVideoFrequency = 0;
    int64_t lobbyVideosShown = 0;
    bool lobbyVideoLoaded = false;
    bool hasPromotions = false;
    int daysSinceCreated = 0;
};

struct RecordUpdate {
    std::string column;
    std::string value;
    std::string data;
    std::string action;
    bool operator==(const RecordUpdate& other) const {
        return column == other.column && value == other.value && data == other.data &&
               action == other.action;
    }
};

struct StartUpPlan {
    enum class WatchAndEarn { Untouched, Enable, Disable };

    std::vector<int> queue;
    std::vector<RecordUpdate> updates;
    // The on-boarding record after the sequence.
    bool onBoardingStarted = false;
    bool onBoardingDone = false;
    bool clearMandatoryCoins = false;
    bool dealQueued = false;
    bool startOfferCheck = false;
    bool addNotify = false;
    bool coverAd = false;
    bool machineSwitchRewardQueued = false;
    bool machineSwitchAd = false;
    bool socialLoginReward = false;
    bool showInstantDeals = false;
    WatchAndEarn watchAndEarn = WatchAndEarn::Untouched;
    // Days for the playing-days event, 0 for none.
    int playingDays = 0;

    static StartUpPlan make(const StartUpInputs& in);
    // The text's leading digits as a number; a sign or nothing reads 0.
    static uint64_t leadingDigits(const std::string& text);
};
