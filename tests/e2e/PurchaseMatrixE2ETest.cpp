/*
 * Buys one product under every pairing of a verification fault with a crash point and demands that
 * the server and the client each end up with exactly one credit. A run starts the game, sets the
 * fault, buys, restarts after a crash if there was one, then quits and starts once more, so a
 * purchase left pending gets further chances to be sent. The expected balance is fixed before the
 * purchase and compared only after the final start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/QMUserDefault.h"
#include "host/PurchaseWatch.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"
#include "tests/support/PurchaseGameTest.h"

namespace {

using host::PurchasePoint;

// What goes wrong with the verification on the way.
enum class Fault {
    None,
    // The two offline faults are handed to startRun as a purchase point; the four below are set on
    // the server, for one attempt or for two.
    OfflineAtReceipt,
    OfflineAtReply,
    FailFirst,
    FailBoth,
    // After a lost reply the client cannot tell whether the server booked the purchase, so sending
    // it again must not pay twice.
    DropFirst,
    DropBoth,
};

struct MatrixCase {
    Fault fault;
    PurchasePoint crashAt;
};

const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "NoFault";
        case Fault::OfflineAtReceipt:
            return "OfflineAtReceipt";
        case Fault::OfflineAtReply:
            return "OfflineAtReply";
        case Fault::FailFirst:
            return "FailFirstAttempt";
        case Fault::FailBoth:
            return "FailBothAttempts";
        case Fault::DropFirst:
            return "DropFirstReply";
        case Fault::DropBoth:
            return "DropBothReplies";
    }
    // Reached only by a value outside the enum. The switch has no default, which lets compilers
    // warn about a new fault without a name.
    return "?";
}

// GoogleTest wants unique names of letters, digits and underscores. DropFirst with a crash point
// called "reply" becomes DropFirstReply_CrashReply.
std::string caseName(const testing::TestParamInfo<MatrixCase>& info) {
    std::string crash = host::PurchaseWatch::nameOf(info.param.crashAt);
    crash[0] = char(std::toupper(static_cast<unsigned char>(crash[0])));
    return std::string(faultName(info.param.fault)) + "_Crash" + crash;
}

class PurchaseMatrixE2ETest : public testing_support::PurchaseGameTest,
                              public testing::WithParamInterface<MatrixCase> {};

// Product 105 from the coin store: its coins and VIP points, and the bonus at the level the
// purchase's points reach.
constexpr int kProduct = 105;
constexpr int kPage = 151;

TEST_P(PurchaseMatrixE2ETest, ThePurchaseIsCreditedOnceOnServerAndClient) {
    const MatrixCase c = GetParam();
    const PurchasePoint offlineAt = c.fault == Fault::OfflineAtReceipt ? PurchasePoint::Receipt
                                    : c.fault == Fault::OfflineAtReply ? PurchasePoint::Reply
                                                                       : PurchasePoint::None;
    startRun(c.crashAt, offlineAt);
    const int64_t startCoins = serverAmount("coins");
    const int64_t startVip = serverAmount("vip_points");
    // The expected sum is built on the server's coins but also checked against the client's chips,
    // so both must start equal.
    ASSERT_EQ(int64_t(clientChips()), startCoins);
    switch (c.fault) {
        case Fault::FailFirst:
        case Fault::FailBoth:
            serverFault("fail", c.fault == Fault::FailFirst ? 1 : 2);
            break;
        case Fault::DropFirst:
        case Fault::DropBoth:
            serverFault("drop_reply", c.fault == Fault::DropFirst ? 1 : 2);
            break;
        default:
            break;
    }
    const PurchaseDetails::Product* pack = PurchaseDetails::product(kProduct);
    ASSERT_NE(pack, nullptr);
    const int vipPoints = pack->vipPoints;
    const uint64_t coins =
        pack->baseCoins * uint64_t(PurchaseDetails::coinMultiplier(kPage, kProduct));
    // The bonus depends on the VIP points reached with this purchase. Read after the purchase, the
    // record would already hold them and they would be added twice.
    const uint64_t expected =
        uint64_t(startCoins) + coins +
        IAPHandler::vipBonus(coins,
                             QMUserDefault::getInstance()->getIntegerForKey("vip") + vipPoints);

    app->purchaseNow(kProduct, kPage);
    // Long enough for the minute's retry of a purchase left pending.
    // Long enough for the minute's retry of a purchase left pending: every road meets its
    // crash point within it.
    play([] { return false; }, 75);
    // Shows that the chosen crash point was really met; otherwise a case could pass without its
    // crash.
    EXPECT_EQ(watch->crashed(), c.crashAt != PurchasePoint::None);
    if (watch->crashed()) {
        crash();
        startRun();
        // The result is left unchecked, because only the run after the next start has to settle.
        play([this] { return settled(); }, 20);
    }
    quit();

    // The final start: its login and whatever it sends again.
    startRun();
    EXPECT_TRUE(play([this] { return settled(); }, 20))
        << "pending: " << IAPHandler::getInstance()->pendingPurchases().size();
    // One more second, so that a late second credit would show in the sums.
    play([] { return false; }, 1);
    EXPECT_EQ(uint64_t(serverAmount("coins")), expected);
    EXPECT_EQ(serverAmount("vip_points"), startVip + vipPoints);
    EXPECT_EQ(clientChips(), expected);
    EXPECT_TRUE(IAPHandler::getInstance()->pendingPurchases().empty());
}

// Seven faults by five crash points, None included in both, make 35 cases.
std::vector<MatrixCase> allCases() {
    std::vector<MatrixCase> out;
    for (Fault fault : {Fault::None, Fault::OfflineAtReceipt, Fault::OfflineAtReply,
                        Fault::FailFirst, Fault::FailBoth, Fault::DropFirst, Fault::DropBoth})
        for (PurchasePoint crash :
             {PurchasePoint::None, PurchasePoint::Receipt, PurchasePoint::Sent,
              PurchasePoint::Reply, PurchasePoint::Popup})
            out.push_back({fault, crash});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Purchases, PurchaseMatrixE2ETest, testing::ValuesIn(allCases()), caseName);

}  // namespace
