/*
 * Logs in to a loopback server prepared with offers, lets the autoplay play the session to its
 * end, then compares the autoplay's log with the record the server holds. The offers and the guest
 * record go to the server in SetUp, ahead of the login that starts the promotions. The order of
 * the popups is read from the positions of log lines, where an index equal to the line count
 * stands for a line that never came.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "host/Autoplay.h"
#include "host/DesktopStore.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/InstantDealPopup.h"
#include "store/PromotionalHandler.h"
#include "store/PurchaseSuccessPopup.h"
#include "tests/support/LoopbackGameTest.h"
#include "tests/support/OffersFixture.h"

namespace {

constexpr double kFastFrame = 0.1;
// Featured in the lobby and given to the autoplay. The second test also has the number written out
// in a log text, so the two change together.
constexpr int kMachine = 2007;

// make play's offers against the loopback server: the fixture's promotions in the first lobby
// and the timed deal after the coin store closes, their pictures from the server, answered by
// the autoplay as a player would.
class OffersE2ETest : public testing_support::LoopbackGameTest {
  protected:
    void SetUp() override {
        LoopbackGameTest::SetUp();
        const std::string config = testing_support::offersAppConfig(SLOTS_SOURCE_DIR, base);
        // GoogleTest skips the test body after a fatal failure in SetUp, so no session is played
        // without the fixture's configuration.
        ASSERT_FALSE(config.empty());
        command(config);
        command(testing_support::offersGuestRecord(SLOTS_SOURCE_DIR));
        feature(kMachine);
        engine::UserDefault::getInstance()->setIntegerForKey("privacy_popup_accepted", 1);
    }
    void TearDown() override {
        // Only the second test sets a token source; clearing it after both keeps it from reaching
        // a later test in the same process.
        host::DesktopStore::setSessionToken(nullptr);
        LoopbackGameTest::TearDown();
        // Each test's login starts the promotions and the queue afresh.
        PromotionalHandler::destroyInstance();
        PopUps::destroyInstance();
    }
    // Gives the first line that begins with start, or lines.size() when there is none. That value
    // is above every real index, so a missing line on the right of a less-than check passes it:
    // with 30 lines, 20 < 30 holds, and only a check against the size shows the absence.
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
    // The autoplay's session from the lobby to its end.
    bool playSession() {
        return pumpUntil(
            [this] {
                // The autoplay moves inside the condition, so each test of it is also one step of
                // the player, taken before done() is asked.
                autoplay.afterFrame(kFastFrame);
                return autoplay.done();
            },
            120, kFastFrame);
    }
    bool fetched(const std::string& picture) {
        for (const Arrival& a : received())
            if (a.method == "GET" && a.path.find(picture) != std::string::npos) return true;
        return false;
    }

    // Declared before the autoplay, whose callback writes here: members are built in this order
    // and destroyed in reverse.
    std::vector<std::string> lines;
    host::Autoplay autoplay{kMachine, 1, 100,
                            [this](const std::string& line) { lines.push_back(line); }};
};

}  // namespace

TEST_F(OffersE2ETest, PromotionsAndTheTimedDealShowInQueueOrderAndAreCountedOnTheServer) {
    // The instant deals are answered by their own steps.
    command(R"({"command":"app_config","values":{"instant_deals":[]}})");
    logIn();
    autoplay.setPurchases(105, false);
    ASSERT_TRUE(playSession()) << transcript();

    // The prefixes include template and link, so a promotion that arrives with a wrong link counts
    // as a missing line.
    const size_t first = lineOf("promotion 41: template 1, link \"piggy\", picture");
    const size_t second =
        lineOf("promotion 42: template 2, web link \"https://example.com/slots\"");
    const size_t storeClosed = lineOf("closed the coin store");
    const size_t deal = lineOf("the timed deal: product");
    ASSERT_LT(first, lines.size()) << transcript();
    EXPECT_LT(first, second) << transcript();
    EXPECT_LT(second, storeClosed) << transcript();
    EXPECT_LT(storeClosed, deal) << transcript();
    // Closes the rising chain: with the last index inside the log, all four lines must exist. It
    // is fatal because lines[deal] is read next.
    ASSERT_LT(deal, lines.size()) << transcript();
    EXPECT_NE(lines[deal].find("from the server"), std::string::npos) << lines[deal];
    EXPECT_EQ(lineOf("promotion 43"), lines.size()) << "template 3 is no promotion of this game";
    const std::vector<std::string>& opened = engine::Application::getInstance()->openedUrls();
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "https://example.com/slots"), 1);

    for (const char* picture : {"promotion_41.png", "promotion_42.png", "deal_non_buyer.png"})
        EXPECT_TRUE(fetched(picture)) << picture;
    EXPECT_FALSE(fetched("promotion_43.png"));

    gameserver::JsonRef record = serverRecord();
    // Jansson lends this pointer without a reference of its own, so record has to outlive every
    // use of counts.
    json_t* counts = json_object_get(record.get(), "promotional_ad_counts");
    // A missing id or field reads as 0, since Jansson passes null through both calls. A view count
    // of 1 therefore proves the entry exists, while a visit count of 0 does not.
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

TEST_F(OffersE2ETest, TheDealsQueuedBehindTheLastPromotionWaitAndTheMachineSwitchShowsThem) {
    // The deals' pictures from an earlier run: all three are grouped at once, whatever order
    // downloads would have come back in.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(16, '\0');
    // Written before the login, so that no instant deal's picture has to be requested; the fetched
    // check further down confirms it.
    for (int id : {61, 62, 63})
        engine::FileUtils::getInstance()->writeDataToFile(png, InstantDealPopup::picturePath(id));
    logIn();
    autoplay.setTakeDeal(1);
    // The token is looked up at each call, so the store gets the session's current one and not a
    // copy from this moment.
    host::DesktopStore::setSessionToken([] { return ServerData::getInstance()->sessionToken; });
    PurchaseSuccessPopup::install();
    ASSERT_TRUE(playSession()) << transcript();

    const size_t promotion = lineOf("promotion 42: template 2");
    const size_t waits = lineOf("the lobby's popup queue waits with nothing on screen (164)");
    const size_t opening = lineOf("opening machine 2007");
    const size_t back = lineOf("back in the lobby");
    const size_t first = lineOf("instant deal 1: id ");
    const size_t bought = lineOf("pressed OK");
    const size_t second = lineOf("closing instant deal 2");
    ASSERT_LT(second, lines.size()) << transcript();
    EXPECT_LT(promotion, waits) << transcript();
    EXPECT_LT(waits, opening) << transcript();
    EXPECT_LT(opening, back) << transcript();
    EXPECT_LT(back, first) << transcript();
    EXPECT_LT(first, bought) << transcript();
    EXPECT_LT(bought, second) << transcript();
    EXPECT_EQ(lineOf("instant deal 3"), lines.size()) << transcript();
    EXPECT_TRUE(PopUps::getInstance()->popupQueue.empty());
    // The shortened name covers the pictures of 61, 62 and 63 at once.
    EXPECT_FALSE(fetched("instant_deal_6"));

    // Two of the three shown once each, the first of them bought.
    gameserver::JsonRef record = serverRecord();
    json_t* counts = json_object_get(record.get(), "instant_deal_counts");
    // Which deal comes first is left open, so the counts are summed: 62 bought and 61 closed give
    // 1 + 1 + 0 views and one purchase.
    int views = 0;
    int buys = 0;
    for (const char* id : {"61", "62", "63"}) {
        json_t* deal = json_object_get(counts, id);
        views += int(json_integer_value(json_object_get(deal, "view_count")));
        buys += int(json_integer_value(json_object_get(deal, "buy_count")));
    }
    EXPECT_EQ(views, 2);
    EXPECT_EQ(buys, 1);
    // The ids have two digits, so two characters after the prefix name the deal shown first, and
    // the purchase must be booked on that one.
    const std::string boughtId = lines[first].substr(std::string("instant deal 1: id ").size(), 2);
    EXPECT_EQ(
        json_integer_value(json_object_get(json_object_get(counts, boughtId.c_str()), "buy_count")),
        1)
        << lines[first];
}
