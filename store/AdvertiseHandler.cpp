#include "store/AdvertiseHandler.h"

namespace {
AdvertiseHandler* s_instance = nullptr;
}

AdvertiseHandler* AdvertiseHandler::getInstance() {
    if (!s_instance) s_instance = new AdvertiseHandler();
    return s_instance;
}

void AdvertiseHandler::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void AdvertiseHandler::initDefaultValues() {
    _server_inside_ads_frequency = 1;
    bigWinVideoPending = false;
    spinButtonVideoPending = false;
    gameRewardVideoLoaded = spinButtonVideoLoaded = false;
    spinButtonRewardValue = 0;
}

void AdvertiseHandler::setAdvVariablesFromJSON(engine::ValueMap) {}

void AdvertiseHandler::checkVideoAdsLoaded(engine::Node*, engine::Value) {}

void AdvertiseHandler::showInsideAdvertisement() {}

// No network is wired yet: a video counts as loaded only when the flag says so.
bool AdvertiseHandler::checkGameRewardAdsAvailability(uint64_t) {
    return gameRewardVideoLoaded;
}

bool AdvertiseHandler::isSpinButtonRewardVideoAvailable() const {
    return spinButtonVideoLoaded;
}

int AdvertiseHandler::getDynamicRewardValueForSpinButton() const {
    return spinButtonRewardValue;
}

void AdvertiseHandler::showMachineSpinRewardVideoAdvertisement() {}

void AdvertiseHandler::showCoverAdvertisement() {
    requestedAds.push_back("cover");
}

void AdvertiseHandler::showMachineSwitchAdvertisement() {
    requestedAds.push_back("machine_switch");
}

void AdvertiseHandler::showMachineSwitchRewardVideoAdvertisement() {
    requestedAds.push_back("machine_switch_reward_video");
}

void AdvertiseHandler::showRewardVideoLobbyAdvertisement() {
    requestedAds.push_back("reward_video_lobby");
}

void AdvertiseHandler::showHourlyBonusAdvertisement() {
    requestedAds.push_back("hourly_bonus");
}

void AdvertiseHandler::showRewardVideoOutOfCreditAdvertisement() {
    requestedAds.push_back("reward_video_out_of_credit");
}

void AdvertiseHandler::showRewardVideoInsideAdvertisement() {
    requestedAds.push_back("reward_video_inside");
}
