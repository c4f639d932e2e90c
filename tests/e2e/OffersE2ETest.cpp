#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/UserDefault.h"
#include "host/Autoplay.h"
#include "tests/support/LoopbackGameTest.h"
#include "tests/support/OffersFixture.h"

namespace {

constexpr double kFastFrame = 0.1;
constexpr int kMachine = 2007;

// make play's offers against the loopback server: the fixture's promotions in the first lobby
// and the timed deal after the coin store closes, their pictures from the server, answered by
// the autoplay as a player would.
class OffersE2ETest : public testing_support::LoopbackGameTest {
  protected:
    void SetUp() override {
        LoopbackGameTest::SetUp();
        const std::string config = testing_support::offersAppConfig(SLOTS_SOURCE_DIR, base);
        ASSERT_FALSE(config.empty());
        command(config);
        command(testing_support::offersGuestRecord(SLOTS_SOURCE_DIR));
        // The instant deals are answered by their own steps.
        command(R"({"command":"app_config","values":{"instant_deals":[]}})");
        feature(kMachine);
        engine::UserDefault::getInstance()->setIntegerForKey("privacy_popup_accepted", 1);
    }
    size_t lineOf(const std::string& start) const {
        auto found = std::find_if(lines.begin(), lines.end(), [&start](const std::string& line) {
            return line.compare(0, start.size(), start) == 0;
        });
        return size_t(found - lines.begin());
    }
    std::string transcript() const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }
    bool fetched(const std::string& picture) {
        for (const Arrival& a : received())
            if (a.method == "GET" && a.path.find(picture) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;
};

}  // namespace

TEST_F(OffersE2ETest, PromotionsAndTheTimedDealShowInQueueOrderAndAreCountedOnTheServer) {
    logIn();
    host::Autoplay autoplay(kMachine, 1, 100,
                            [this](const std::string& line) { lines.push_back(line); });
    autoplay.setPurchases(105, false);
    ASSERT_TRUE(pumpUntil(
        [&] {
            autoplay.afterFrame(kFastFrame);
            return autoplay.done();
        },
        120, kFastFrame))
        << transcript();

    const size_t first = lineOf("promotion 41: template 1, link \"piggy\", picture");
    const size_t second =
        lineOf("promotion 42: template 2, web link \"https://example.com/slots\"");
    const size_t storeClosed = lineOf("closed the coin store");
    const size_t deal = lineOf("the timed deal: product");
    ASSERT_LT(first, lines.size()) << transcript();
    EXPECT_LT(first, second) << transcript();
    EXPECT_LT(second, storeClosed) << transcript();
    EXPECT_LT(storeClosed, deal) << transcript();
    ASSERT_LT(deal, lines.size()) << transcript();
    EXPECT_NE(lines[deal].find("from the server"), std::string::npos) << lines[deal];
    EXPECT_EQ(lineOf("promotion 43"), lines.size()) << "template 3 is no promotion of this game";
    const std::vector<std::string>& opened = engine::Application::getInstance()->openedUrls();
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "https://example.com/slots"), 1);

    for (const char* picture : {"promotion_41.png", "promotion_42.png", "deal_non_buyer.png"})
        EXPECT_TRUE(fetched(picture)) << picture;
    EXPECT_FALSE(fetched("promotion_43.png"));

    gameserver::JsonRef record = serverRecord();
    json_t* counts = json_object_get(record.get(), "promotional_ad_counts");
    auto counted = [counts](const char* id, const char* field) {
        return json_integer_value(json_object_get(json_object_get(counts, id), field));
    };
    EXPECT_EQ(counted("41", "view_count"), 1);
    EXPECT_EQ(counted("41", "visit_count"), 0);
    EXPECT_EQ(counted("42", "view_count"), 1);
    EXPECT_EQ(counted("42", "visit_count"), 1);
    EXPECT_NE(json_object_get(record.get(), "timed_deal"), nullptr);
    EXPECT_EQ(gameserver::JsonRef::text(record.get(), "deal_remaining_seconds"), "1800");
}
