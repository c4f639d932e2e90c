// The placements: what each may request, and the tests a machine or the lobby asks before it
// offers a rewarded video.

#include <algorithm>
#include <cstdint>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/JavaBridge.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "engine/Random.h"
#include "store/AdvertiseHandler.h"

namespace {

// These two names travel to the Java side under the "Scene" key.
const char* const kLobbyScene = "Lobby";
const char* const kGameScene = "Game";
// The least a dynamic reward pays.
const int64_t kLeastReward = 1000;

}  // namespace

// Lowers the application's showing-screen flag. Despite the name it also runs on ordinary ends,
// such as a closed video or a lobby reward paid through assignRewards.
void AdvertiseHandler::showingScreenOnFailed() {
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
}

// The last gate before the Java side. Some placements call it directly without showGated, so the
// tests for buyers and switched-off codes have to be made here.
void AdvertiseHandler::showAdvertisement(const std::string& network, const std::string& scene,
                                         int advCode) {
    if (isBuyer() || network.empty() || network == "Z" || network == "ZZ") {
        // A refused video brings no answer from the Java side that could lower the showing-screen
        // flag, so it is lowered at once. Refused interstitials leave it alone.
        if (advCode == kRewardVideo) showingScreenOnFailed();
        return;
    }
    engine::ValueMap params{{"Adnetwork", engine::Value(network)}, {"Scene", engine::Value(scene)}};
    // Raised before the message goes out, so that even an immediate answer finds it;
    // checkVideoAdsLoaded refuses a watched video without it.
    if (advCode == kRewardVideo) rewardVideoRequested = true;
    SendMessageWithParams(
        advCode == kInterstitial ? "showIntertentialAdNative" : "showRewardVideoAdNative",
        engine::Value(std::move(params)));
}

// True means that the request was passed on, not that an ad was sent: showAdvertisement may still
// refuse it for a buyer, and then lowers the showing-screen flag for a video itself. False leaves
// that to the caller.
bool AdvertiseHandler::showGated(bool gate, const std::string& code, const char* scene,
                                 int advCode) {
    // The configured code is sent, not the one the rule answers.
    if (!gate || checkAdsPatternAccToServer(code).empty()) return false;
    showAdvertisement(code, scene, advCode);
    return true;
}

void AdvertiseHandler::showCoverAdvertisement() {
    showGated(canShowCoverAd, server_cover_ads, kLobbyScene, kInterstitial);
}

// Shares its gate with the hourly bonus, so one raised lobbyInterstitialShown stops both.
void AdvertiseHandler::showMachineSwitchAdvertisement() {
    showGated(!lobbyInterstitialShown, server_machine_swtich_ads, kLobbyScene, kInterstitial);
}

void AdvertiseHandler::showHourlyBonusAdvertisement() {
    showGated(!lobbyInterstitialShown, server_hourly_bonus_ads, kLobbyScene, kInterstitial);
}

// With a frequency of 2 the gate is open at counts 0 and 1. The count moves when the shown report
// arrives over a machine.
void AdvertiseHandler::showInsideAdvertisement() {
    showGated(insideAdCount < server_inside_ads_frequency, server_inside_ads, kGameScene,
              kInterstitial);
}

void AdvertiseHandler::showRewardVideoOutOfCreditAdvertisement() {
    if (!showGated(outOfCreditVideoCount < server_reward_videos_outofcredits_frequency,
                   server_reward_videos_outofcredits, kGameScene, kRewardVideo))
        showingScreenOnFailed();
}

// Has no gate on the count or the pattern rule, so the decision to offer must have been made
// before the call.
void AdvertiseHandler::showRewardVideoInsideAdvertisement() {
    showAdvertisement(server_reward_videos_outofcredits, kGameScene, kRewardVideo);
}

void AdvertiseHandler::showRewardVideoLobbyAdvertisement() {
    if (!showGated(lobbyVideoCount < server_reward_videos_lobby_network_frequency,
                   server_reward_videos_lobby_network, kLobbyScene, kRewardVideo))
        showingScreenOnFailed();
}

void AdvertiseHandler::showMachineSwitchRewardVideoAdvertisement() {
    showAdvertisement(MachineSwitchRewardAdsNetwork, kLobbyScene, kRewardVideo);
}

void AdvertiseHandler::showMachineSpinRewardVideoAdvertisement() {
    showAdvertisement(MachineSpinRewardAdsNetwork, kGameScene, kRewardVideo);
}

// Takes the configured percentage of the chips: 50000 chips at 10 percent give 5000. A float holds
// about seven digits, so large balances give a rounded share.
int64_t AdvertiseHandler::rewardShareOfChips() const {
    // Single precision throughout, as the offers were tuned with.
    float share =
        float(GameManager::getInstance()->getChips()) * advertise_coins_percentage / 100.0f;
    // A negative percentage pays nothing; a share past any balance is held at the largest.
    if (!(share > 0)) return 0;
    // The limit lies just under 2^63, about 9.22e18. Converting a float at or above that to
    // int64_t is undefined, so the test must come before the cast.
    if (share >= 9.2e18f) return INT64_MAX;
    return int64_t(share);
}

// Stores its result in DynamicRewardValue for the payment to read later. With a cap of 5000, a
// share of 7000 gives 5000, 3000 stays 3000 and 800 is lifted to 1000.
void AdvertiseHandler::calculateDynamicRewardValue() {
    int64_t r = rewardShareOfChips();
    // Held to the int32_t range so that the narrowing at the end cannot wrap when the cap does not
    // apply.
    int64_t value = std::min<int64_t>(r, INT32_MAX);
    if (r >= advertise_max_reward_coins) value = advertise_max_reward_coins;
    // The least wins over the cap.
    if (r <= kLeastReward) value = kLeastReward;
    DynamicRewardValue = int32_t(value);
}

// Returns the amount without touching DynamicRewardValue, so showing it on the button does not
// change what another offer will pay.
int AdvertiseHandler::getDynamicRewardValueForSpinButton() const {
    int64_t r = rewardShareOfChips();
    if (r < kLeastReward + 1) return int(kLeastReward);
    return int(std::min<int64_t>(r, advertise_max_reward_coins));
}

bool AdvertiseHandler::checkGameRewardOutOfCreditAdsAvailability() const {
    return !isBuyer() && outOfCreditVideoCount < server_reward_videos_outofcredits_frequency &&
           !checkAdsPatternAccToServer(server_reward_videos_outofcredits).empty() &&
           outOfCreditVideoLoaded;
}

// More than a test: a yes also recalculates DynamicRewardValue from the current chips, while a no
// leaves the earlier amount in place.
bool AdvertiseHandler::isMachineSwithRewardVideoAvailable() {
    if (machineSwitchVideosDone || isBuyer() || !rewardOfferLoaded ||
        MachineSwitchRewadAdsFrq < 1 ||
        checkAdsPatternAccToServer(MachineSwitchRewardAdsNetwork).empty() ||
        machineSwitchRewardCount >= MachineSwitchRewadAdsFrq || !machineSwitchVideoLoaded)
        return false;
    calculateDynamicRewardValue();
    return true;
}

bool AdvertiseHandler::isSpinButtonRewardVideoAvailable() {
    if (spinButtonVideosDone) return false;
    // Drawn anew on each call, so two calls in a row may differ though nothing else has changed.
    // Ask once per offer and keep the answer.
    if (engine::Random::uniformInt(0, 2) != 2) return false;
    return !isBuyer() && rewardOfferLoaded && MachineSpinRewardAdsFrq >= 1 &&
           !checkAdsPatternAccToServer(MachineSpinRewardAdsNetwork).empty() &&
           machineSpinRewardCount < MachineSpinRewardAdsFrq && machineSpinVideoLoaded;
}

// Changes state even when it answers no: once the played total has moved, the look is recorded and
// the gap grows.
bool AdvertiseHandler::checkGameRewardAdsAvailability(uint64_t win) {
    if (isBuyer()) return false;
    float played = float(QMUserDefault::getInstance()->getDoubleForKey(RecordKey::totalplayed));
    // No spin since the last look.
    if (played == lastTotalPlayed) return false;
    // The gap is read before it grows. With advertise_win_gap at 5, the five looks after an offer
    // see 0 to 4 and are refused; the sixth sees 5 and may pass.
    int32_t gap = spinsSinceBigWinOffer;
    lastTotalPlayed = played;
    spinsSinceBigWinOffer += 1;
    // The negative test has to come first, because the cast would turn -1 into a huge unsigned
    // limit that no win exceeds.
    if (advertise_max_reward_coins < 0 || win > uint64_t(advertise_max_reward_coins) ||
        gap < advertise_win_gap || bigWinOfferCount >= advertise_inside_reward_frequency)
        return false;
    if (checkAdsPatternAccToServer(server_reward_videos_outofcredits).empty() ||
        !outOfCreditVideoLoaded)
        return false;
    // Reached only when an offer is made. A refusal for want of a loaded video keeps the gap, so
    // the offer can come at a later look.
    spinsSinceBigWinOffer = 0;
    bigWinOfferCount += 1;
    return true;
}
