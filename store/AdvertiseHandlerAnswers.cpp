// The Java side's "checkVideoAdsLoaded": videos ready or not, interstitials shown, and the
// rewarded videos watched to their end, paid by the screen that asked for them.

#include "app/GameApplication.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "store/AdvertiseHandler.h"
#include "store/InsufficientPop.h"

namespace {

// The out-of-coins popup over a machine.
const int kOutOfCoinsTag = 2614;
// What a video pays where no amount was promised.
const uint64_t kPlainVideoCoins = 500;
// Stands in when DynamicRewardValue is below 1, as it is after a paid video in a machine has set
// it back to 0.
const int32_t kLeastMachineVideoCoins = 1000;

// An empty part is found at position 0, so it counts as contained in any text. The kAdNone case
// below relies on this for a report that carries no name.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One capital Z anywhere in the code is enough, so "AZ" counts as off too. The test in
// showAdvertisement is narrower: it compares the whole code.
bool hasOff(const std::string& code) {
    return contains(code, "Z");
}

}  // namespace

// Works in three steps: the switch updates the loaded flags or the interstitial state, then the
// pending video request is checked and used up, then the status goes to one answering method. The
// flags must be written before that last step, because answerInLobby and answerOverOutOfCoins read
// them to enable or disable their buttons.
void AdvertiseHandler::checkVideoAdsLoaded(engine::Node*, engine::Value value) {
    if (!value.isMap()) return;
    const engine::ValueMap& params = value.asValueMap();
    auto nameIt = params.find("AdsName");
    auto statusIt = params.find("AdsStatus");
    // A missing key is tolerated: the name becomes empty and the status 0, and the report still
    // goes through the switch.
    std::string name = nameIt == params.end() ? std::string() : nameIt->second.asString();
    int status = statusIt == params.end() ? 0 : statusIt->second.asCheckedInt();

    // Pairs a placement's network code with its loaded flag. Both are references into data held
    // elsewhere, so the table is built anew for each report and must not outlive this call.
    struct Placement {
        const std::string& code;
        bool& loaded;
    };
    // The const covers the references, not what they refer to, so p.loaded still writes the
    // handler's own flag.
    const Placement rewarded[] = {{server_reward_videos_outofcredits, outOfCreditVideoLoaded},
                                  {server_reward_videos_lobby_network, lobbyVideoLoaded},
                                  {MachineSwitchRewardAdsNetwork, machineSwitchVideoLoaded},
                                  {MachineSpinRewardAdsNetwork, machineSpinVideoLoaded}};
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* lobby = scene ? scene->getChildByTag(LOBBY_LAYER_TAG) : nullptr;
    engine::Node* machine = scene ? scene->getChildByTag(MACHINE_LAYER_TAG) : nullptr;
    switch (status) {
        case kAdReady:
            loadedAdNames += name;
            // Names are matched as parts of the codes and of every name reported so far.
            for (const Placement& p : rewarded) {
                // The two contains tests look in opposite directions. With code "AB" and name "A"
                // the first one matches; with code "A" and name "AB" it fails, but the gathered
                // names contain "A" and the second matches.
                bool matches = name.empty() || p.code.empty() || contains(p.code, name) ||
                               contains(loadedAdNames, p.code);
                // A report that does not match leaves the flag as it was; flags are lowered under
                // kAdNone.
                if (matches && !hasOff(p.code)) p.loaded = true;
            }
            break;
        case kAdNone:
            for (const Placement& p : rewarded) {
                // Only the name of this report is looked at here, not the gathered names. An empty
                // name is part of each code and so lowers all four flags.
                if (contains(p.code, name)) p.loaded = false;
            }
            break;
        case kInterstitialShown:
            // The first interstitial over the lobby uses up the cover ad. A later one finds
            // canShowCoverAd already false and raises lobbyInterstitialShown, which closes the
            // gate of the machine switch and hourly bonus interstitials.
            if (lobby) {
                if (canShowCoverAd)
                    canShowCoverAd = false;
                else
                    lobbyInterstitialShown = true;
            }
            // The count is compared with server_inside_ads_frequency in showInsideAdvertisement,
            // so it rises when an ad was really shown, not when one was requested.
            if (machine) {
                insideAdCount += 1;
                canShowCoverAd = false;
            }
            return;
        default:
            break;
    }
    bool ends = status == kAdNone || status == kAdWatched || status == kAdClosed;
    // Must stand before the flag is lowered below; the other way round, each watched report would
    // be refused. showAdvertisement raises the flag when it sends a rewarded request.
    if (status == kAdWatched && !rewardVideoRequested) {
        // Not a video of ours, or its end told twice: nothing is paid.
        log_printf("checkVideoAdsLoaded: a watched video nobody asked for (%s)", name.c_str());
        return;
    }
    // A ready report leaves the request open. After a close or a none report, a watched report
    // pays nothing until a new video is requested.
    if (ends) rewardVideoRequested = false;
    // The lobby goes first if the scene holds both layers; a machine is asked only when there is
    // no lobby.
    if (lobby) return answerInLobby(status);
    if (!machine) return;
    if (engine::Node* popup = machine->getChildByTag(kOutOfCoinsTag))
        return answerOverOutOfCoins(popup, status);
    answerInMachine(machine, status);
}

// The running scene is used unchecked, which holds because checkVideoAdsLoaded comes here only
// after finding the lobby layer in it. The cast may still give null, so the button calls are
// guarded while the bookkeeping runs regardless.
void AdvertiseHandler::answerInLobby(int status) {
    auto* lobby = dynamic_cast<Lobby*>(
        engine::Director::getInstance()->getRunningScene()->getChildByTag(LOBBY_LAYER_TAG));
    switch (status) {
        case kAdReady:
            // With the placement switched off by its frequency or by the pattern rule, the button
            // is left as it is, neither enabled nor disabled.
            if (!lobby || server_reward_videos_lobby_network_frequency < 1 ||
                checkAdsPatternAccToServer(server_reward_videos_lobby_network).empty())
                return;
            if (lobbyVideoCount < server_reward_videos_lobby_network_frequency && lobbyVideoLoaded)
                lobby->enableWatchAndEarn(nullptr, engine::Value());
            else
                lobby->disableWatchAndEarn(nullptr, engine::Value());
            return;
        case kAdNone:
            if (lobby) lobby->disableWatchAndEarn(nullptr, engine::Value());
            showingScreenOnFailed();
            spinButtonVideoPending = false;
            return;
        case kAdWatched:
            return payLobbyVideo();
        case kAdClosed:
            showingScreenOnFailed();
            spinButtonVideoPending = false;
            return;
        default:
            return;
    }
}

// Pays through exactly one of three ways: the amount promised by a popup, assignRewards, or a
// plain adsEarnCoins. Afterwards the video is counted either for the machine switch or for the
// lobby, never for both.
void AdvertiseHandler::payLobbyVideo() {
    PopUps* popups = PopUps::getInstance();
    GameApplication* app = GameApplication::running();
    if (popups->rewardVideoFromPopup) {
        popups->rewardVideoFromPopup = false;
        popups->adsEarnCoins(popups->rewardVideoCoins == 0 ? kPlainVideoCoins
                                                           : popups->rewardVideoCoins);
        // The promise is good for one video. With its flag and amount cleared, the next lobby
        // video pays kPlainVideoCoins unless a popup promises again.
        popups->rewardVideoCoins = 0;
    } else if (server_rewarded_premodal != 0) {
        if (app) app->assignRewards(kPlainVideoCoins, true, BUTTON_CLICK_DEFAULT, false);
        showingScreenOnFailed();
    } else {
        popups->adsEarnCoins(kPlainVideoCoins);
    }
    if (machineSwitchVideoPending) {
        int32_t before = machineSwitchRewardCount++;
        if (before >= MachineSwitchRewadAdsFrq) machineSwitchVideosDone = true;
    } else {
        lobbyVideoCount += 1;
        // With a frequency of 2, the second video brings the count to 2 and disables the button.
        // The gate in showRewardVideoLobbyAdvertisement, 2 < 2, is closed from then on as well.
        if (lobbyVideoCount >= server_reward_videos_lobby_network_frequency) {
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            if (auto* lobby = dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)))
                lobby->disableWatchAndEarn(nullptr, engine::Value());
        }
    }
    machineSwitchVideoPending = false;
    countVideoForServer();
    DynamicRewardValue = 0;
}

// The coins and the counts do not depend on the cast: a node that is not an InsufficientPop only
// loses its button updates.
void AdvertiseHandler::answerOverOutOfCoins(engine::Node* node, int status) {
    auto* popup = dynamic_cast<InsufficientPop*>(node);
    engine::Value none;
    switch (status) {
        case kAdReady:
            if (!popup || server_reward_videos_outofcredits_frequency < 1 ||
                checkAdsPatternAccToServer(server_reward_videos_outofcredits).empty())
                return;
            if (outOfCreditVideoCount < server_reward_videos_outofcredits_frequency &&
                outOfCreditVideoLoaded)
                popup->enablewatchVideo(nullptr, none);
            else
                popup->disablewatchVideo(nullptr, none);
            return;
        case kAdNone:
            if (popup) popup->disablewatchVideo(nullptr, none);
            showingScreenOnFailed();
            return;
        case kAdWatched:
            if (server_rewarded_premodal != 0) {
                if (GameApplication* app = GameApplication::running())
                    app->assignRewards(kPlainVideoCoins, true, BUTTON_CLICK_DEFAULT, false);
            } else {
                PopUps::getInstance()->adsEarnCoins(kPlainVideoCoins);
            }
            countVideoForServer();
            outOfCreditVideoCount += 1;
            if (popup && outOfCreditVideoCount >= server_reward_videos_outofcredits_frequency)
                popup->disablewatchVideo(nullptr, none);
            return;
        case kAdClosed:
            showingScreenOnFailed();
            return;
        default:
            return;
    }
}

// The pending flags tell which offer the finished video belongs to and so which counter it uses. A
// ready report needs nothing here, since the availability tests read the loaded flags when a
// machine next asks.
void AdvertiseHandler::answerInMachine(engine::Node* node, int status) {
    PopUps* popups = PopUps::getInstance();
    if (status == kAdNone || status == kAdClosed) {
        showingScreenOnFailed();
        // Dropped along with the failed video; a flag left standing would charge the next watched
        // video to the wrong offer.
        spinButtonVideoPending = bigWinVideoPending = outOfCreditVideoPending = false;
        return;
    }
    if (status != kAdWatched) return;
    if (spinButtonVideoPending) {
        machineSpinRewardCount += 1;
        popups->adsEarnCoins(popups->rewardVideoCoins);
        log_printf("machineSpinRewardAdsFrq %d", MachineSpinRewardAdsFrq);
        if (MachineSpinRewardAdsFrq >= 1) {
            if (auto* machine = dynamic_cast<GameScene*>(node)) machine->resetSpinRewards();
        }
        if (machineSpinRewardCount > MachineSpinRewardAdsFrq) spinButtonVideosDone = true;
    } else {
        // The first two offers pay the amount already held in rewardVideoCoins. With no flag
        // raised, the amount is taken from DynamicRewardValue: 2500 pays 2500, while 0 pays 1000.
        if (outOfCreditVideoPending) {
            outOfCreditVideoCount += 1;
        } else if (bigWinVideoPending) {
            bigWinVideoCount += 1;
        } else {
            outOfCreditVideoCount += 1;
            popups->rewardVideoCoins =
                uint64_t(DynamicRewardValue < 1 ? kLeastMachineVideoCoins : DynamicRewardValue);
        }
        popups->adsEarnCoins(popups->rewardVideoCoins);
        bigWinVideoPending = outOfCreditVideoPending = false;
    }
    countVideoForServer();
    spinButtonVideoPending = false;
    // Cleared only after the amount was read above, so an old share of the chips is not paid a
    // second time.
    DynamicRewardValue = 0;
}

// Raises the local count and sends the step "1" rather than the new total, so the two are kept in
// line by calling this once for each paid video.
void AdvertiseHandler::countVideoForServer() {
    ServerData* server = ServerData::getInstance();
    server->reward_videos_see_count += 1;
    server->updateData("reward_videos_see_count", "1", "", "singleincrement");
}
