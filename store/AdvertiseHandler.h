#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {
class Node;
}

// The ad settings from the server and the placements of interstitials and rewarded videos.
class AdvertiseHandler {
  public:
    static AdvertiseHandler* getInstance();
    static void destroyInstance();

    void initDefaultValues();
    void setAdvVariablesFromJSON(engine::ValueMap appConfig);
    void checkVideoAdsLoaded(engine::Node* node, engine::Value value);
    void showInsideAdvertisement();
    bool checkGameRewardAdsAvailability(uint64_t win);
    bool checkGameRewardOutOfCreditAdsAvailability() const { return outOfCreditVideoLoaded; }
    bool isSpinButtonRewardVideoAvailable() const;
    int getDynamicRewardValueForSpinButton() const;
    void showMachineSpinRewardVideoAdvertisement();
    virtual int64_t getserver_inside_ads_frequency() const { return _server_inside_ads_frequency; }
    virtual void setserver_inside_ads_frequency(int64_t value) {
        _server_inside_ads_frequency = value;
    }

    // The popups' placements. No network plays them yet: each is kept in requestedAds.
    bool getcanShowCoverAd() const { return coverAdAllowed; }
    void showCoverAdvertisement();
    bool isMachineSwithRewardVideoAvailable() const { return machineSwitchVideoLoaded; }
    void showMachineSwitchAdvertisement();
    void showMachineSwitchRewardVideoAdvertisement();
    int getDynamicRewardValue() const { return dynamicRewardValue; }
    void showRewardVideoLobbyAdvertisement();
    // The interstitial after the hourly gift's flight, for non-buyers.
    void showHourlyBonusAdvertisement();
    void showRewardVideoOutOfCreditAdvertisement();
    void showRewardVideoInsideAdvertisement();
    // The lobby's reward-video network (empty while off), its frequency, this run's count and
    // whether a video is loaded: the bottom bar's free-coins button follows them.
    const std::string& getserver_reward_videos_lobby_network() const { return lobbyVideoNetwork; }
    int64_t getserver_reward_videos_lobby_network_frequency() const { return lobbyVideoFrequency; }
    std::string checkAdsPatternAccToServer(const std::string& code) const { return code; }
    // The out-of-coins video's networks; empty while off.
    const std::string& getserver_reward_videos_outofcredits() const { return outOfCreditNetwork; }
    // 1: the free-coins button plays its video at once; else the offer popup comes first.
    virtual int getserver_rewarded_premodal() const { return rewardedPremodal; }
    virtual void setserver_rewarded_premodal(int value) { rewardedPremodal = value; }
    // The lobby offers its reward video once a run when the server asks.
    virtual bool getadvertise_show_lobby_reward_popup() const { return showLobbyRewardPopup; }
    virtual void setadvertise_show_lobby_reward_popup(bool value) { showLobbyRewardPopup = value; }
    float getadvertise_coins_percentage() const { return advertiseCoinsPercentage; }
    int getadvertise_max_reward_coins() const { return advertiseMaxRewardCoins; }

    virtual ~AdvertiseHandler() = default;

    // Set when the machine offers the big-win video, cleared when it is left.
    bool bigWinVideoPending = false;
    // Set when the spin-ads button starts its video.
    bool spinButtonVideoPending = false;
    // Whether the networks report a video loaded for the big-win offer and for the spin-ads
    // button, and the coins that button's video pays.
    bool gameRewardVideoLoaded = false;
    bool spinButtonVideoLoaded = false;
    int spinButtonRewardValue = 0;
    // The reward-video offers' settings and state.
    bool coverAdAllowed = false;
    bool machineSwitchVideoLoaded = false;
    // Whether a video is loaded for the out-of-coins offer.
    bool outOfCreditVideoLoaded = false;
    std::string outOfCreditNetwork = "A";
    int dynamicRewardValue = 0;
    float advertiseCoinsPercentage = 0;
    int advertiseMaxRewardCoins = 0;
    // Set by the out-of-coins and deal offers and by the machine-switch offer before their
    // videos, so the finished video pays the right reward.
    bool outOfCreditVideoPending = false;
    bool machineSwitchVideoPending = false;
    std::vector<std::string> requestedAds;
    std::string lobbyVideoNetwork;
    int64_t lobbyVideoFrequency = 0;
    int64_t lobbyVideosShown = 0;
    bool lobbyVideoLoaded = false;
    int rewardedPremodal = 0;
    bool showLobbyRewardPopup = false;

  private:
    AdvertiseHandler() = default;

    int64_t _server_inside_ads_frequency = 1;
};
