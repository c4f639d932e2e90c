#pragma once

#include <cstdint>
#include <string>

#include "engine/Value.h"

namespace engine {
class Node;
}

// The ad settings the server gives this player, the counters and ready flags of the run, and
// the nine placements of interstitials and rewarded videos with the Java side's answers.
// Buyers get no ads: for them every placement is off.
class AdvertiseHandler {
  public:
    // What showAdvertisement asks the Java side for.
    enum AdvCode { kRewardVideo = 0, kInterstitial = 1 };
    // The Java side's "AdsStatus".
    enum AdsStatus {
        kAdReady = 1,
        kAdNone = 2,
        kAdWatched = 3,
        kInterstitialShown = 4,
        kAdClosed = 5
    };

    static AdvertiseHandler* getInstance();
    static void destroyInstance();

    // ----- Settings and networks (AdvertiseHandler.cpp) -----
    void initDefaultValues();
    void setAdvVariablesFromJSON(engine::ValueMap appConfig);
    // The code a placement configured with `code` may use now; empty while it is off.
    std::string checkAdsPatternAccToServer(const std::string& code) const;
    // The key a code is reported under in "initialiseAllNetworkSdk".
    static std::string letterAdsType(const std::string& code);

    // ----- Placements (AdvertiseHandlerPlacements.cpp) -----
    void showCoverAdvertisement();
    void showMachineSwitchAdvertisement();
    void showHourlyBonusAdvertisement();
    void showInsideAdvertisement();
    void showRewardVideoOutOfCreditAdvertisement();
    void showRewardVideoInsideAdvertisement();
    void showRewardVideoLobbyAdvertisement();
    void showMachineSwitchRewardVideoAdvertisement();
    void showMachineSpinRewardVideoAdvertisement();
    void showAdvertisement(const std::string& network, const std::string& scene, int advCode);

    // Answers only: the out-of-coins popup asks while it is built and stays modal.
    bool checkGameRewardOutOfCreditAdsAvailability() const;
    bool isMachineSwithRewardVideoAvailable();
    // One call in three goes past the draw, which comes before the other tests.
    bool isSpinButtonRewardVideoAvailable();
    int getDynamicRewardValueForSpinButton() const;
    // Counts the offer when it answers true.
    bool checkGameRewardAdsAvailability(uint64_t win);
    void calculateDynamicRewardValue();
    void showingScreenOnFailed();

    // ----- The Java side's answer (AdvertiseHandlerAnswers.cpp) -----
    void checkVideoAdsLoaded(engine::Node* node, engine::Value value);

    // ----- Accessors of the settings -----
    virtual bool getCoverAdvCalled() const { return CoverAdvCalled; }
    virtual void setCoverAdvCalled(bool value) { CoverAdvCalled = value; }
    virtual const std::string& getserver_reward_videos_lobby_network() const {
        return server_reward_videos_lobby_network;
    }
    virtual void setserver_reward_videos_lobby_network(const std::string& value) {
        server_reward_videos_lobby_network = value;
    }
    virtual int64_t getserver_reward_videos_lobby_network_frequency() const {
        return server_reward_videos_lobby_network_frequency;
    }
    virtual void setserver_reward_videos_lobby_network_frequency(int64_t value) {
        server_reward_videos_lobby_network_frequency = value;
    }
    virtual const std::string& getserver_reward_videos_outofcredits() const {
        return server_reward_videos_outofcredits;
    }
    virtual void setserver_reward_videos_outofcredits(const std::string& value) {
        server_reward_videos_outofcredits = value;
    }
    virtual int64_t getserver_reward_videos_outofcredits_frequency() const {
        return server_reward_videos_outofcredits_frequency;
    }
    virtual void setserver_reward_videos_outofcredits_frequency(int64_t value) {
        server_reward_videos_outofcredits_frequency = value;
    }
    virtual const std::string& getserver_cover_ads() const { return server_cover_ads; }
    virtual void setserver_cover_ads(const std::string& value) { server_cover_ads = value; }
    virtual const std::string& getserver_inside_ads() const { return server_inside_ads; }
    virtual void setserver_inside_ads(const std::string& value) { server_inside_ads = value; }
    virtual int64_t getserver_inside_ads_frequency() const { return server_inside_ads_frequency; }
    virtual void setserver_inside_ads_frequency(int64_t value) {
        server_inside_ads_frequency = value;
    }
    virtual const std::string& getserver_machine_swtich_ads() const {
        return server_machine_swtich_ads;
    }
    virtual void setserver_machine_swtich_ads(const std::string& value) {
        server_machine_swtich_ads = value;
    }
    virtual const std::string& getserver_hourly_bonus_ads() const {
        return server_hourly_bonus_ads;
    }
    virtual void setserver_hourly_bonus_ads(const std::string& value) {
        server_hourly_bonus_ads = value;
    }
    // 1: a video button plays its video at once; else the offer popup comes first.
    virtual int32_t getserver_rewarded_premodal() const { return server_rewarded_premodal; }
    virtual void setserver_rewarded_premodal(int32_t value) { server_rewarded_premodal = value; }
    // Not 0: the lobby offers its video once when one becomes ready, then sets it to 0.
    virtual int32_t getadvertise_show_lobby_reward_popup() const {
        return advertise_show_lobby_reward_popup;
    }
    virtual void setadvertise_show_lobby_reward_popup(int32_t value) {
        advertise_show_lobby_reward_popup = value;
    }
    virtual float getadvertise_coins_percentage() const { return advertise_coins_percentage; }
    virtual void setadvertise_coins_percentage(float value) { advertise_coins_percentage = value; }
    virtual int32_t getadvertise_max_reward_coins() const { return advertise_max_reward_coins; }
    virtual void setadvertise_max_reward_coins(int32_t value) {
        advertise_max_reward_coins = value;
    }
    virtual int32_t getadvertise_win_gap() const { return advertise_win_gap; }
    virtual void setadvertise_win_gap(int32_t value) { advertise_win_gap = value; }
    virtual int32_t getadvertise_inside_reward_frequency() const {
        return advertise_inside_reward_frequency;
    }
    virtual void setadvertise_inside_reward_frequency(int32_t value) {
        advertise_inside_reward_frequency = value;
    }
    virtual bool getcanShowCoverAd() const { return canShowCoverAd; }
    virtual void setcanShowCoverAd(bool value) { canShowCoverAd = value; }
    virtual bool getshownCoverAd() const { return shownCoverAd; }
    virtual void setshownCoverAd(bool value) { shownCoverAd = value; }
    virtual const std::string& getMachineSwitchRewardAdsNetwork() const {
        return MachineSwitchRewardAdsNetwork;
    }
    virtual void setMachineSwitchRewardAdsNetwork(const std::string& value) {
        MachineSwitchRewardAdsNetwork = value;
    }
    virtual int32_t getMachineSwitchRewadAdsFrq() const { return MachineSwitchRewadAdsFrq; }
    virtual void setMachineSwitchRewadAdsFrq(int32_t value) { MachineSwitchRewadAdsFrq = value; }
    virtual const std::string& getMachineSpinRewardAdsNetwork() const {
        return MachineSpinRewardAdsNetwork;
    }
    virtual void setMachineSpinRewardAdsNetwork(const std::string& value) {
        MachineSpinRewardAdsNetwork = value;
    }
    virtual int32_t getMachineSpinRewardAdsFrq() const { return MachineSpinRewardAdsFrq; }
    virtual void setMachineSpinRewardAdsFrq(int32_t value) { MachineSpinRewardAdsFrq = value; }
    // The coins the next machine-switch video pays.
    virtual int32_t getDynamicRewardValue() const { return DynamicRewardValue; }
    virtual void setDynamicRewardValue(int32_t value) { DynamicRewardValue = value; }

    // ----- State of the login and of the run -----
    bool rewardOfferLoaded = false;
    // Set by the callers before a video, so that its end pays the right placement.
    bool bigWinVideoPending = false;
    bool outOfCreditVideoPending = false;
    bool machineSwitchVideoPending = false;
    bool spinButtonVideoPending = false;
    // A video is ready for that placement's network.
    bool machineSwitchVideoLoaded = false;
    bool machineSpinVideoLoaded = false;
    bool lobbyVideoLoaded = false;
    bool outOfCreditVideoLoaded = false;
    bool spinButtonVideosDone = false;
    bool machineSwitchVideosDone = false;
    // Paid for the whole run.
    int32_t machineSwitchRewardCount = 0;
    int32_t machineSpinRewardCount = 0;
    // Shown or paid since the login.
    int32_t insideAdCount = 0;
    int32_t lobbyVideoCount = 0;
    int32_t outOfCreditVideoCount = 0;
    int32_t bigWinVideoCount = 0;
    int32_t configCount = 0;
    bool lobbyInterstitialShown = false;
    std::string loadedAdNames;
    float lastTotalPlayed = 0;
    int32_t spinsSinceBigWinOffer = 0;
    int32_t bigWinOfferCount = 0;
    // A rewarded video asked for and not yet answered with 2, 3 or 5: only such a video pays.
    bool rewardVideoRequested = false;

    virtual ~AdvertiseHandler() = default;

  private:
    AdvertiseHandler();

    // Asks for the ad when the placement's gate holds and its code is on; false when not.
    bool showGated(bool gate, const std::string& code, const char* scene, int advCode);
    // The screen step of an answer, by what the running scene holds.
    void answerInLobby(int status);
    void answerOverOutOfCoins(engine::Node* popup, int status);
    void answerInMachine(engine::Node* machine, int status);
    void payLobbyVideo();
    // One more video for the server's count.
    void countVideoForServer();
    // The same share of the chips both dynamic rewards start from.
    int64_t rewardShareOfChips() const;
    static bool isBuyer();

    bool CoverAdvCalled = false;
    std::string server_reward_videos_lobby_network;
    int64_t server_reward_videos_lobby_network_frequency = 0;
    std::string server_reward_videos_outofcredits;
    int64_t server_reward_videos_outofcredits_frequency = 0;
    std::string server_cover_ads;
    std::string server_inside_ads;
    int64_t server_inside_ads_frequency = 0;
    std::string server_machine_swtich_ads;
    std::string server_hourly_bonus_ads;
    int32_t server_rewarded_premodal = 0;
    int32_t advertise_show_lobby_reward_popup = 0;
    float advertise_coins_percentage = 0;
    int32_t advertise_max_reward_coins = 0;
    int32_t advertise_win_gap = 0;
    int32_t advertise_inside_reward_frequency = 0;
    bool canShowCoverAd = false;
    bool shownCoverAd = false;
    std::string MachineSwitchRewardAdsNetwork;
    int32_t MachineSwitchRewadAdsFrq = 0;
    std::string MachineSpinRewardAdsNetwork;
    int32_t MachineSpinRewardAdsFrq = 0;
    int32_t DynamicRewardValue = 0;
};
