/*
 * Plays a run in which the login offers two instant deals, buys the first through the desktop
 * store and closes the second, then checks that the purchase was credited once on both sides. The
 * deals are configured on the server before the run starts, since the client learns of them at
 * login. Frames are then played while closePaidWheel clears the way to the first deal, after which
 * the autoplay steps answer both popups. The outcome is read from the chips, the server's record,
 * the deal reports and the autoplay transcript.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/ChipsAccount.h"
#include "app/GameManager.h"
#include "bonus/GrandWheelLayer.h"
#include "engine/FileUtils.h"
#include "host/AutoplayInstantDeals.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/InstantDealVar.h"
#include "store/InstantDealPopup.h"
#include "tests/support/PurchaseGameTest.h"

namespace {

class InstantDealE2ETest : public testing_support::PurchaseGameTest {
  protected:
    // Two deals on the login, their pictures on the server's own port.
    void offerDeals() {
        // The deals are spliced into the command as JSON objects joined by a comma. Deal 41 comes
        // first and carries 77777 coins, deal 42 carries 5555, so the credited amount tells which
        // one was bought.
        command(
            R"({"command":"app_config","values":{"instant_deals":[)" + deal(41, "4.99", 77777) +
            "," + deal(42, "0.99", 5555) +
            R"(],"instant_deal_params":{"time_diff":60,"show_no_of_deals_on_machine_switch":1}}})");
    }
    std::string deal(int id, const char* price, int64_t coins) const {
        // The price text serves as the product_id, and the picture's address is built from base,
        // so deal 41 asks the loopback server for instant_deal_41.png.
        return R"({"_id":)" + std::to_string(id) +
               R"(,"template_type":0,"device_type":0,"max_view_count":3,"max_buy_count":1,)"
               R"("view_count":0,"buy_count":0,"product_id":")" +
               price + R"(","coins":)" + std::to_string(coins) + R"(,"image_url":")" + base +
               "assets/images/instant_deal_" + std::to_string(id) + R"(.png"})";
    }
    // As a player does once it has grown in.
    void closePaidWheel() {
        auto* wheel =
            lobby() ? dynamic_cast<GrandWheelLayer*>(lobby()->getChildByTag(PAID_GRAND_WHEEL_TAG))
                    : nullptr;
        // This is called on every frame, so it does nothing until the wheel has reached full size
        // and its actions have ended; earlier calls are simply repeated on the next frame.
        if (wheel && wheel->getScale() >= 1.0f && wheel->getNumberOfRunningActions() == 0)
            wheel->closeWheel();
    }
    InstantDealPopup* dealOnScreen() {
        return lobby() ? dynamic_cast<InstantDealPopup*>(
                             lobby()->getChildByTag(InstantDealPopup::kPopupTag))
                       : nullptr;
    }
    // Each report becomes one string, such as "41 view_count", so that the deal, the field and the
    // order can be compared together.
    std::vector<std::string> dealReports() {
        std::vector<std::string> out;
        for (const Arrival& a : received())
            if (a.path == "game_user/instant_deal")
                out.push_back(a.text("instant_deal_id") + " " + a.text("field"));
        return out;
    }
};

TEST_F(InstantDealE2ETest, ADealBoughtThroughTheDesktopStoreCreditsItsCoinsOnce) {
    offerDeals();
    // The first deal's picture is cached from an earlier run: it is in before the last one's
    // download groups the series, whichever way the downloads would have come back.
    engine::FileUtils::getInstance()->writeDataToFile(
        std::string("\x89PNG\r\n\x1a\n", 8) + std::string(16, '\0'),
        InstantDealPopup::picturePath(41));
    // The run starts after the deals and the cached picture are in place, because both have to be
    // there when the login's deals are handled.
    startRun();
    // The first lobby's deals wait in the queue behind the daily wheel and the paid wheel.
    ASSERT_TRUE(play(
        [this] {
            closePaidWheel();
            return dealOnScreen() != nullptr;
        },
        60))
        << "no deal showed: listed " << ServerData::getInstance()->instantDeals.size()
        << ", loaded " << InstantDealPopup::getInstance()->getLoadedDeals().size() << ", grouped "
        << InstantDealPopup::getInstance()->getDealGroup().size() << ", queue "
        << PopUps::getInstance()->popupQueue.size() << " head "
        << (PopUps::getInstance()->popupQueue.empty() ? 0
                                                      : PopUps::getInstance()->popupQueue.front());
    // Read once the first deal is on screen, so that what was paid earlier in the run, as by the
    // daily wheel, is already inside the starting figure.
    const uint64_t start = clientChips();
    int credits = 0;
    // The subscription is kept in a local declared after credits, so it ends before the counter it
    // refers to. The comparison adds one for a change whose source is Purchase and zero for any
    // other.
    ChipsAccount::Subscription listening = GameManager::getInstance()->chipsAccount().subscribe(
        [&credits](const ChipsChange& c) { credits += c.source == ChipsSource::Purchase; });
    std::vector<std::string> lines;
    host::AutoplayInstantDeals steps([&lines](const std::string& line) { lines.push_back(line); });
    // Deal number 1 in order of showing is bought; the second is closed, as the transcript checks
    // confirm.
    steps.setTakeDeal(1);
    ASSERT_TRUE(play(
        [&] {
            // answer() has to run on every frame, as it performs the autoplay's next step, so it
            // is evaluated before the end condition. The play ends when no step is in progress,
            // both deals were seen, and settled() and quiet() agree.
            const bool busy = lobby() && steps.answer(lobby(), kFastFrame);
            return !busy && steps.dealsSeen() == 2 && settled() && quiet();
        },
        120))
        << "chips " << clientChips() << ", server " << serverAmount("coins");
    EXPECT_EQ(credits, 1);
    // Just the 77777 coins of deal 41 are added: a double credit would give 155554, and buying the
    // other deal would add 5555.
    EXPECT_EQ(clientChips(), start + 77777);
    EXPECT_EQ(uint64_t(serverAmount("coins")), start + 77777);
    EXPECT_EQ(dealOnScreen(), nullptr);
    const auto& queue = PopUps::getInstance()->popupQueue;
    EXPECT_EQ(std::count(queue.begin(), queue.end(), POPUP_INSTANT_DEAL), 0);
    // Deal 42 was shown but not bought, so it has a view report and no buy report.
    EXPECT_EQ(dealReports(),
              (std::vector<std::string>{"41 view_count", "41 buy_count", "42 view_count"}));
    // The lines are joined into one text that can be searched and is printed whole when a search
    // fails.
    std::string transcript;
    for (const std::string& line : lines) transcript += line + "\n";
    EXPECT_NE(transcript.find("buying instant deal 1: product 103"), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("closing instant deal 2"), std::string::npos) << transcript;
}

}  // namespace
