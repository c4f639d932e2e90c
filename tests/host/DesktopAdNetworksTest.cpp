#include "host/DesktopAdNetworks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/JavaSide.h"
#include "engine/JsonConvert.h"
#include "engine/Value.h"
#include "tests/support/EngineTest.h"

namespace {

using host::DesktopAdNetworks;

class DesktopAdNetworksTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each reply is flattened to method, network and status in one string, so a test can
        // compare the order and content of all replies at once.
        engine::JavaSide::setNativeMessageHandler([this](const std::string& text) {
            engine::Value message = engine::JsonConvert::parseJsonText(text);
            const engine::ValueMap& params =
                message.asValueMap().at("calling_method_params").asValueMap();
            answers.push_back(message.asValueMap().at("calling_method_name").asString() + " " +
                              params.at("AdsName").asString() + " " +
                              std::to_string(params.at("AdsStatus").asInt()));
        });
    }
    // The mode outlives the test object, and without the reset a test that chose "closed" would
    // change the results of those that run after it.
    void TearDown() override {
        DesktopAdNetworks::setAnswer(DesktopAdNetworks::Answer::Fill);
        EngineTest::TearDown();
    }
    static std::string show(const char* name, const char* network) {
        return std::string(R"({"calling_method_name":")") + name +
               R"(","calling_method_params":{"Adnetwork":")" + network + R"(","Scene":"Lobby"}})";
    }
    std::vector<std::string> answers;
};

// Among the keys, only A and M lead to a report: the empty key, Z and the longer showIDFA are
// passed over.
const char* const kInitialise =
    R"({"calling_method_name":"initialiseAllNetworkSdk","calling_method_params":)"
    R"({"":1,"A":1,"M":1,"Z":1,"showIDFA":0}})";

}  // namespace

TEST_F(DesktopAdNetworksTest, EachLetterButZIsReportedReadyOnTheNextFrame) {
    EXPECT_EQ(DesktopAdNetworks::networksOf(kInitialise), (std::vector<std::string>{"A", "M"}));
    DesktopAdNetworks::answer("initialiseAllNetworkSdk", kInitialise);
    EXPECT_TRUE(answers.empty());
    frame();
    EXPECT_EQ(answers,
              (std::vector<std::string>{"checkVideoAdsLoaded A 1", "checkVideoAdsLoaded M 1"}));
}

// Replies come in order of their delay, not of the requests: the video is asked for first, but the
// shorter interstitial reports first, with status 4, and the video follows with 3. The transaction
// belongs to another part of the host and must add no reply here.
TEST_F(DesktopAdNetworksTest, AVideoEndsAfterItsSecondsAndAnInterstitialShows) {
    DesktopAdNetworks::answer("showRewardVideoAdNative", show("showRewardVideoAdNative", "A"));
    DesktopAdNetworks::answer("showIntertentialAdNative", show("showIntertentialAdNative", "S"));
    DesktopAdNetworks::answer("doTransaction", "{}");
    // The extra tenth puts the clock clearly past the deadline, so rounding in the summed time
    // cannot decide the result.
    advance(DesktopAdNetworks::kInterstitialSeconds + 0.1);
    EXPECT_EQ(answers, std::vector<std::string>{"checkVideoAdsLoaded S 4"});
    advance(DesktopAdNetworks::kVideoSeconds);
    EXPECT_EQ(answers,
              (std::vector<std::string>{"checkVideoAdsLoaded S 4", "checkVideoAdsLoaded A 3"}));
}

TEST_F(DesktopAdNetworksTest, TheOptionsAnswerNoFillOrClosedInstead) {
    struct Case {
        const char* option;
        std::vector<std::string> answers;
    };
    // With "nofill" the networks report status 2 both at start and when an ad is asked for, and in
    // the order asked. With "closed" they start as ready with 1, then each ad ends with 5 after
    // its own duration, which again puts S before A.
    const Case cases[] = {
        {"nofill",
         {"checkVideoAdsLoaded A 2", "checkVideoAdsLoaded M 2", "checkVideoAdsLoaded A 2",
          "checkVideoAdsLoaded S 2"}},
        {"closed",
         {"checkVideoAdsLoaded A 1", "checkVideoAdsLoaded M 1", "checkVideoAdsLoaded S 5",
          "checkVideoAdsLoaded A 5"}},
    };
    for (const Case& c : cases) {
        answers.clear();
        auto answer = DesktopAdNetworks::parseAnswer(c.option);
        ASSERT_TRUE(answer.has_value());
        DesktopAdNetworks::setAnswer(*answer);
        DesktopAdNetworks::answer("initialiseAllNetworkSdk", kInitialise);
        frame();
        DesktopAdNetworks::answer("showRewardVideoAdNative", show("showRewardVideoAdNative", "A"));
        DesktopAdNetworks::answer("showIntertentialAdNative",
                                  show("showIntertentialAdNative", "S"));
        // One step past the video's length is enough for both, as the interstitial is shorter.
        advance(DesktopAdNetworks::kVideoSeconds + 0.1);
        EXPECT_EQ(answers, c.answers) << c.option;
    }
    EXPECT_FALSE(DesktopAdNetworks::parseAnswer("sometimes").has_value());
}
