/*
 * Holds the ad settings of a login and decides which network code a placement may use.
 * initDefaultValues gives a known start, then setAdvVariablesFromJSON replaces the settings from
 * the server's reply, or switches everything off for a buyer. For other players it also settles
 * the cover ad and tells the Java side which networks to start. checkAdsPatternAccToServer later
 * turns a configured code into one usable now, or into an empty string.
 */
#include "store/AdvertiseHandler.h"

#include "app/JavaBridge.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "server/AppConfigMiscData.h"
#include "server/ServerData.h"

namespace {

AdvertiseHandler* s_instance = nullptr;

// Any code containing this letter is refused by checkAdsPatternAccToServer.
const char* const kOff = "Z";
const char* const kOfferKey = "reward_videos_offer";

// A key the reply lacks reads as nothing.
const engine::Value& field(const engine::ValueMap& map, const char* key) {
    // Static, because the function returns a reference that must outlive the call. The other
    // result refers into the map, so the map has to stay alive while it is used.
    static const engine::Value none;
    auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

std::string textOf(const engine::ValueMap& map, const char* key) {
    const engine::Value& value = field(map, key);
    return value.isNull() ? std::string() : value.asString();
}

int64_t numberOf(const engine::ValueMap& map, const char* key) {
    return field(map, key).asCheckedInt64();
}

int32_t intOf(const engine::ValueMap& map, const char* key) {
    return field(map, key).asCheckedInt();
}

// The SDK keeps its own "U"; the placements play it as "UA".
void widen(std::string& code) {
    // Only the exact code "U" changes; "UA" and the rest pass through, so a second call does no
    // harm.
    if (code == "U") code = "UA";
}

}  // namespace

AdvertiseHandler::AdvertiseHandler() {
    initDefaultValues();
}

AdvertiseHandler* AdvertiseHandler::getInstance() {
    if (!s_instance) s_instance = new AdvertiseHandler();
    return s_instance;
}

void AdvertiseHandler::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// Reads the record at each call, so a changed flag takes effect at the next one.
bool AdvertiseHandler::isBuyer() {
    return QMUserDefault::getInstance()->getBoolForKey(RecordKey::is_buyer);
}

// Resets the settings and the counters kept per login. The pending flags, machineSwitchRewardCount
// and machineSpinRewardCount keep their values.
void AdvertiseHandler::initDefaultValues() {
    CoverAdvCalled = false;
    // Makes the next reply for a non-buyer count as the first, which decides canShowCoverAd.
    configCount = 0;
    server_reward_videos_lobby_network = "MM";
    server_reward_videos_lobby_network_frequency = 1;
    server_reward_videos_outofcredits = "MM";
    server_reward_videos_outofcredits_frequency = 1;
    server_cover_ads = server_inside_ads = server_machine_swtich_ads = server_hourly_bonus_ads =
        kOff;
    server_inside_ads_frequency = 1;
    insideAdCount = bigWinOfferCount = spinsSinceBigWinOffer = 0;
    lobbyVideoLoaded = outOfCreditVideoLoaded = false;
    lobbyVideoCount = outOfCreditVideoCount = bigWinVideoCount = 0;
    spinButtonVideosDone = machineSwitchVideosDone = false;
    server_rewarded_premodal = 0;
    advertise_show_lobby_reward_popup = 0;
    advertise_coins_percentage = 0;
    advertise_max_reward_coins = 0;
    advertise_win_gap = 0;
    advertise_inside_reward_frequency = 0;
    canShowCoverAd = shownCoverAd = false;
    MachineSwitchRewardAdsNetwork.clear();
    MachineSpinRewardAdsNetwork.clear();
    MachineSwitchRewadAdsFrq = MachineSpinRewardAdsFrq = 0;
    // A video asked for before this login pays nothing after it.
    rewardVideoRequested = false;
}

void AdvertiseHandler::setAdvVariablesFromJSON(engine::ValueMap appConfig) {
    // Cleared before anything else, so that a buyer, or a reply without an offer, leaves it false.
    rewardOfferLoaded = false;
    if (isBuyer()) {
        // The list holds pointers because a list of strings would hold copies, and the members
        // would stay unchanged.
        for (std::string* code : {&server_cover_ads, &server_reward_videos_lobby_network,
                                  &server_reward_videos_outofcredits, &server_inside_ads,
                                  &server_machine_swtich_ads, &server_hourly_bonus_ads,
                                  &MachineSwitchRewardAdsNetwork, &MachineSpinRewardAdsNetwork})
            *code = kOff;
        server_reward_videos_lobby_network_frequency = 0;
        server_reward_videos_outofcredits_frequency = 0;
        server_inside_ads_frequency = 0;
        MachineSwitchRewadAdsFrq = MachineSpinRewardAdsFrq = 0;
        advertise_show_lobby_reward_popup = 0;
        advertise_coins_percentage = 0;
        advertise_max_reward_coins = advertise_win_gap = advertise_inside_reward_frequency = 0;
        canShowCoverAd = false;
        // The path for other players does not clear these two, so they stay true until
        // initDefaultValues runs.
        spinButtonVideosDone = machineSwitchVideosDone = true;
        // Leaves before configCount is raised and before the networks are sent to the Java side.
        return;
    }
    // A key the reply lacks overwrites the default with an empty string rather than keeping "MM"
    // or "Z", and an empty code counts as off.
    server_cover_ads = textOf(appConfig, "cover_advertisement");
    server_machine_swtich_ads = textOf(appConfig, "machine_swtich_ads");
    server_hourly_bonus_ads = textOf(appConfig, "hourly_bonus_ads");
    server_reward_videos_lobby_network = textOf(appConfig, "reward_videos_lobby_network");
    server_reward_videos_lobby_network_frequency =
        numberOf(appConfig, "reward_videos_lobby_network_frequency");
    server_rewarded_premodal = intOf(appConfig, "rewarded_premodal_off");
    server_reward_videos_outofcredits = textOf(appConfig, "reward_videos_outofcredits");
    server_reward_videos_outofcredits_frequency =
        numberOf(appConfig, "reward_videos_outofcredits_frequency");
    server_inside_ads = textOf(appConfig, "inside_advertisement");
    server_inside_ads_frequency = numberOf(appConfig, "inside_ads_frequency");

    const engine::Value& offer = field(appConfig, kOfferKey);
    // Without an offer the fields read below keep their earlier values; only rewardOfferLoaded
    // tells that this reply brought none.
    if (offer.isMap() && !offer.asValueMap().empty()) {
        const engine::ValueMap& o = offer.asValueMap();
        advertise_show_lobby_reward_popup = intOf(o, "show_lobby_reward_popup");
        // Whole percents only: 2.5 pays as 2.
        advertise_coins_percentage = float(intOf(o, "coins_percentage"));
        advertise_max_reward_coins = intOf(o, "max_reward_coins");
        advertise_win_gap = intOf(o, "win_gap");
        // So the first big-win offer of the login may come at once.
        spinsSinceBigWinOffer = advertise_win_gap;
        advertise_inside_reward_frequency = intOf(o, "inside_reward_frequency");
        setMachineSwitchRewardAdsNetwork(textOf(o, "machine_switch_reward_ads"));
        setMachineSpinRewardAdsNetwork(textOf(o, "machine_spin_reward_ads"));
        setMachineSpinRewardAdsFrq(intOf(o, "machine_spin_reward_freq"));
        setMachineSwitchRewadAdsFrq(intOf(o, "machine_switch_reward_freq"));
        rewardOfferLoaded = true;
    }

    // The old count is tested, so only the first reply after a reset decides; later ones leave the
    // flag alone. It needs server_cover_ads already read. A code "M" gives true, "Z" gives false.
    if (configCount++ == 0) canShowCoverAd = !checkAdsPatternAccToServer(server_cover_ads).empty();

    engine::ValueMap networks;
    // The map's keys merge placements that share a network: "MM" and "M" both give the one key
    // "M". Switched-off placements are entered as well, under "Z".
    for (const std::string* code :
         {&server_cover_ads, &server_machine_swtich_ads, &server_hourly_bonus_ads,
          &server_reward_videos_lobby_network, &server_reward_videos_outofcredits,
          &server_inside_ads, &MachineSpinRewardAdsNetwork, &MachineSwitchRewardAdsNetwork})
        networks[letterAdsType(*code)] = engine::Value(1);
    const AppConfigMiscData* misc = ServerData::getInstance()->miscData.get();
    // Falls back to 0 when the server data holds no misc section.
    networks["showIDFA"] = engine::Value(misc ? misc->show_idfa_popup : 0);
    // The map is moved into the message, so networks must not be read after this.
    SendMessageWithParams("initialiseAllNetworkSdk", engine::Value(std::move(networks)));

    // Only the four rewarded-video codes are widened; cover, inside, machine-switch and
    // hourly-bonus codes stay as the server sent them.
    widen(server_reward_videos_lobby_network);
    widen(server_reward_videos_outofcredits);
    widen(MachineSwitchRewardAdsNetwork);
    widen(MachineSpinRewardAdsNetwork);
}

std::string AdvertiseHandler::checkAdsPatternAccToServer(const std::string& code) const {
    // One 'Z' anywhere is enough, so "MZ" is off too.
    if (code.find('Z') != std::string::npos) return "";
    // Two letters from the second session on; the count's fraction does not count.
    double sessions = QMUserDefault::getInstance()->getDoubleForKey(RecordKey::session_count);
    // With a session count of 1, "MM" falls through to the empty result; from 2 on it is returned
    // as it is.
    if (sessions >= 2 && code.size() == 2) return code;
    if (code.size() == 1) return code;
    // The one two-letter code allowed in the first session as well, so widening "U" does not delay
    // a placement.
    if (code == "UA") return code;
    // An empty code or one of three or more letters ends here.
    return "";
}

std::string AdvertiseHandler::letterAdsType(const std::string& code) {
    // An empty code stays empty and a single letter is its own key; "UA" is reported as "U".
    return code.size() < 2 ? code : code.substr(0, 1);
}
