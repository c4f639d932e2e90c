/*
 * Checks how AdvertiseHandler turns the server's ad configuration into network codes, frequencies,
 * reward settings and the message that initialises the ad networks. A test either leaves the
 * defaults or sends JSON through setAdvVariablesFromJSON, then reads the getters back. The
 * handler's answers also depend on session_count and is_buyer in QMUserDefault, so these are set
 * before the call they should affect. The AdMessages member records the outgoing message, and
 * initDefaultValues plays the part of a new login.
 */
#include "store/AdvertiseHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "app/QMUserDefault.h"
#include "engine/JsonConvert.h"
#include "server/AppConfigMiscData.h"
#include "server/ServerData.h"
#include "tests/support/AdMessages.h"
#include "tests/support/EngineTest.h"

namespace {

class AdvertiseHandlerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        messages.install();
    }
    // The handler, the server data and the settings are singletons. Left alive, a buyer flag or a
    // raised counter could reach the next test, so they go before the engine's own teardown.
    void TearDown() override {
        AdvertiseHandler::destroyInstance();
        ServerData::destroyInstance();
        QMUserDefault::destroyInstance();
        EngineTest::TearDown();
    }
    static AdvertiseHandler* ads() { return AdvertiseHandler::getInstance(); }
    // The count is stored as a double, which lets a test try a fractional value such as 1.9.
    static void sessions(double count) {
        QMUserDefault::getInstance()->setDoubleForKey("session_count", count);
    }
    static engine::ValueMap config(const std::string& json) {
        return engine::JsonConvert::parseJsonText(json).asValueMap();
    }

    testing_support::AdMessages messages;
};

// Every ad key of the login's configuration, the offer object included.
const char* const kFullConfig = R"({
  "cover_advertisement": "C", "machine_swtich_ads": "SW", "hourly_bonus_ads": "Z",
  "reward_videos_lobby_network": "L", "reward_videos_lobby_network_frequency": 4,
  "rewarded_premodal_off": 1, "reward_videos_outofcredits": "U",
  "reward_videos_outofcredits_frequency": 3, "inside_advertisement": "IN",
  "inside_ads_frequency": 6,
  "reward_videos_offer": {"show_lobby_reward_popup": 1, "coins_percentage": 2.5,
    "max_reward_coins": 20000, "win_gap": 3, "inside_reward_frequency": 2,
    "machine_switch_reward_ads": "U", "machine_switch_reward_freq": 2,
    "machine_spin_reward_ads": "", "machine_spin_reward_freq": 5}})";

}  // namespace

TEST_F(AdvertiseHandlerTest, TheDefaultsLeaveTheTwoRewardNetworksOnAndTheRestOff) {
    AdvertiseHandler* a = ads();
    EXPECT_EQ(a->getserver_reward_videos_lobby_network(), "MM");
    EXPECT_EQ(a->getserver_reward_videos_lobby_network_frequency(), 1);
    EXPECT_EQ(a->getserver_reward_videos_outofcredits(), "MM");
    EXPECT_EQ(a->getserver_reward_videos_outofcredits_frequency(), 1);
    for (const std::string& off :
         {a->getserver_cover_ads(), a->getserver_inside_ads(), a->getserver_machine_swtich_ads(),
          a->getserver_hourly_bonus_ads()})
        EXPECT_EQ(off, "Z");
    EXPECT_EQ(a->getserver_inside_ads_frequency(), 1);
    EXPECT_EQ(a->getMachineSwitchRewardAdsNetwork(), "");
    EXPECT_EQ(a->getMachineSpinRewardAdsNetwork(), "");
    // A sum of 0 shows both frequencies to be 0 as long as neither is negative; the buyer test
    // below uses the same shortcut.
    EXPECT_EQ(a->getMachineSwitchRewadAdsFrq() + a->getMachineSpinRewardAdsFrq(), 0);
    EXPECT_EQ(a->getserver_rewarded_premodal(), 0);
    EXPECT_EQ(a->getadvertise_max_reward_coins(), 0);
    EXPECT_FALSE(a->getcanShowCoverAd());
    EXPECT_EQ(messages.initialisations, 0);
}

TEST_F(AdvertiseHandlerTest, AConfigurationIsAppliedAndTheNetworksAreInitialisedOnce) {
    // show_idfa_popup has to be in place before the reply is applied, because it travels in the
    // same message as the showIDFA entry.
    ServerData::getInstance()->miscData = std::make_unique<AppConfigMiscData>();
    ServerData::getInstance()->miscData->show_idfa_popup = 1;
    ads()->setAdvVariablesFromJSON(config(kFullConfig));
    AdvertiseHandler* a = ads();
    ASSERT_EQ(messages.initialisations, 1);
    // One key per first letter, "U" as the SDK knows it, the empty code's empty key.
    std::string keys;
    // The codes C, SW, Z, L, U, IN, U and the empty one shrink to seven keys, since the two U
    // placements share one; showIDFA is the eighth. Joining the keys into one string also checks
    // that no other key was sent.
    for (const auto& entry : messages.networks) {
        keys += "[" + entry.first + "]";
        EXPECT_EQ(entry.second.asInt(), 1) << entry.first;
    }
    EXPECT_EQ(keys, "[][C][I][L][S][U][Z][showIDFA]");
    // Widened after the message, for the rewarded placements only.
    EXPECT_EQ(a->getserver_reward_videos_outofcredits(), "UA");
    EXPECT_EQ(a->getMachineSwitchRewardAdsNetwork(), "UA");
    EXPECT_EQ(a->getserver_inside_ads(), "IN");
    EXPECT_EQ(a->getserver_reward_videos_lobby_network_frequency(), 4);
    EXPECT_EQ(a->getserver_inside_ads_frequency(), 6);
    EXPECT_EQ(a->getserver_rewarded_premodal(), 1);
    // The JSON holds 2.5 and 2 comes back: the fraction is lost when the percentage is read.
    EXPECT_FLOAT_EQ(a->getadvertise_coins_percentage(), 2.0f);
    EXPECT_EQ(a->getadvertise_max_reward_coins(), 20000);
    EXPECT_EQ(a->spinsSinceBigWinOffer, 3) << "the first big-win offer may come at once";
    EXPECT_EQ(a->getMachineSpinRewardAdsFrq(), 5);
    EXPECT_TRUE(a->rewardOfferLoaded);
    EXPECT_TRUE(a->getcanShowCoverAd()) << "a one-letter cover code, armed by the first reply";

    // A reply without the offer object keeps its values and leaves the offer unloaded.
    ads()->setAdvVariablesFromJSON(config(R"({"reward_videos_offer": {}})"));
    // An empty offer object counts as no offer. The other keys behave differently: when absent
    // they overwrite the old values, so the lobby network goes from "L" to "" and the inside
    // frequency from 6 to 0.
    EXPECT_FALSE(a->rewardOfferLoaded);
    EXPECT_EQ(a->getadvertise_max_reward_coins(), 20000);
    EXPECT_EQ(a->getserver_reward_videos_lobby_network(), "") << "missing keys read as nothing";
    EXPECT_EQ(a->getserver_inside_ads_frequency(), 0);
}

// The first reply is applied as a non-buyer, so there are real values to switch off. The cover is
// then armed by hand after the new login, so the false at the end has to come from the buyer's
// reply.
TEST_F(AdvertiseHandlerTest, ABuyerGetsNoMessageAndEveryPlacementOff) {
    ads()->setAdvVariablesFromJSON(config(kFullConfig));
    ASSERT_TRUE(ads()->getcanShowCoverAd());
    messages.initialisations = 0;
    QMUserDefault::getInstance()->setBoolForKey("is_buyer", true);
    ads()->initDefaultValues();
    ads()->setcanShowCoverAd(true);
    ads()->setserver_rewarded_premodal(1);
    ads()->setAdvVariablesFromJSON(config(kFullConfig));
    AdvertiseHandler* a = ads();
    EXPECT_EQ(messages.initialisations, 0);
    for (const std::string& code :
         {a->getserver_cover_ads(), a->getserver_reward_videos_lobby_network(),
          a->getserver_reward_videos_outofcredits(), a->getserver_inside_ads(),
          a->getserver_machine_swtich_ads(), a->getserver_hourly_bonus_ads(),
          a->getMachineSwitchRewardAdsNetwork(), a->getMachineSpinRewardAdsNetwork()})
        EXPECT_EQ(code, "Z");
    EXPECT_EQ(a->getserver_reward_videos_lobby_network_frequency() +
                  a->getserver_reward_videos_outofcredits_frequency() +
                  a->getserver_inside_ads_frequency() + a->getMachineSwitchRewadAdsFrq() +
                  a->getMachineSpinRewardAdsFrq(),
              0);
    EXPECT_EQ(a->getadvertise_max_reward_coins() + a->getadvertise_win_gap() +
                  a->getadvertise_inside_reward_frequency() +
                  a->getadvertise_show_lobby_reward_popup(),
              0);
    EXPECT_FALSE(a->getcanShowCoverAd());
    EXPECT_TRUE(a->spinButtonVideosDone && a->machineSwitchVideosDone);
    EXPECT_EQ(a->getserver_rewarded_premodal(), 1) << "the pre-modal switch is kept";
    // The same configuration marks the offer as loaded for a non-buyer.
    EXPECT_FALSE(a->rewardOfferLoaded);
}

TEST_F(AdvertiseHandlerTest, OneLetterFromTheFirstSessionTwoFromTheSecondThreeNever) {
    struct Case {
        const char* code;
        double sessions;
        const char* allowed;
    };
    // A Z anywhere turns a code off: "AZ" at 5 gives nothing although two letters would pass
    // there. "UA" is the exception to the two-letter rule and passes in session 1, where "MM" does
    // not. 1.9 still counts as the first session.
    const Case cases[] = {
        {"A", 1, "A"},   {"A", 0, "A"},   {"MM", 1, ""},   {"MM", 1.9, ""},
        {"MM", 2, "MM"}, {"MM", 7, "MM"}, {"UA", 1, "UA"}, {"ABC", 5, ""},
        {"", 5, ""},     {"Z", 5, ""},    {"AZ", 5, ""},   {"ZZ", 1, ""},
    };
    for (const Case& c : cases) {
        sessions(c.sessions);
        EXPECT_EQ(ads()->checkAdsPatternAccToServer(c.code), c.allowed)
            << c.code << " at " << c.sessions;
    }
    EXPECT_EQ(AdvertiseHandler::letterAdsType("MM"), "M");
    EXPECT_EQ(AdvertiseHandler::letterAdsType(""), "");
}

// Counters have two lifetimes. A new login, meaning initDefaultValues followed by a reply, brings
// lobbyVideoCount from 1 back to 0 but leaves machineSwitchRewardCount at 2. A second reply alone
// does not arm the cover again.
TEST_F(AdvertiseHandlerTest, ASecondLoginArmsTheCoverAgainWhileTheRunsCountsGoOn) {
    ads()->setAdvVariablesFromJSON(config(kFullConfig));
    ads()->setcanShowCoverAd(false);
    ads()->machineSwitchRewardCount = 2;
    ads()->lobbyVideoCount = 1;
    ads()->setAdvVariablesFromJSON(config(kFullConfig));
    EXPECT_FALSE(ads()->getcanShowCoverAd()) << "only the first reply after a login arms it";
    ads()->initDefaultValues();
    ads()->setAdvVariablesFromJSON(config(kFullConfig));
    EXPECT_TRUE(ads()->getcanShowCoverAd());
    EXPECT_EQ(ads()->machineSwitchRewardCount, 2);
    EXPECT_EQ(ads()->lobbyVideoCount, 0);
}
