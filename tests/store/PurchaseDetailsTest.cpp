/*
 * Follows a purchase from product and page to the chips on the account. PurchaseDetails turns the
 * pair into coins and VIP points and holds them as the current record; IAPHandler takes that
 * record as a pending credit, which the success popup's OK pays out once. The other tests check
 * the lookups around it: in-app types, prices, VIP levels and the choice of buy page. Settings and
 * the record are singletons, so the fixture destroys them around each test.
 */
#include <gtest/gtest.h>

#include "app/ChipsAccount.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"

namespace {

class PurchaseDetailsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Cleared here as well as in TearDown(), so nothing left by an earlier suite reaches the
        // first test.
        QMUserDefault::destroyInstance();
        PurchaseDetails::destroyInstance();
    }
    void TearDown() override {
        PurchaseDetails::destroyInstance();
        QMUserDefault::destroyInstance();
    }
};

struct CreditCase {
    int productId;
    int pageId;
    uint64_t coins;
    int vip;
    const char* lastBuyCoins;
};

// Every case starts from a record holding 777 coins, so an unoffered product shows it kept.
TEST_F(PurchaseDetailsTest, TheCreditTableGivesCoinsVipPointsAndLastBuyCoins) {
    // Rows with 777 are products their page does not offer: the coins stay, but the VIP points
    // drop from 9 to 0. Page 166 differs, since it sets the coins to 0. Page 161 gives 0 as well,
    // because no deal reward has been stored in this test.
    const CreditCase cases[] = {
        {105, 152, 500000, 1000, "500000"},
        {104, 155, 300000, 500, "300000"},
        {107, 160, 6000000, 10000, "6000000"},
        {101, 151, 777, 0, "777"},
        {103, 166, 0, 0, "0"},
        {101, 161, 0, 0, "0"},
        {101, 154, 5000, 50, "5000"},
        {102, 156, 24000, 100, "24000"},
        {106, 157, 1500000, 5000, "1500000"},
        {103, 153, 120000, 250, "120000"},
        {105, 158, 250000, 1000, "250000"},
        {104, 158, 777, 0, "777"},
        {106, 159, 1500000, 5000, "1500000"},
        {108, 154, 777, 0, "777"},
        {105, 150, 777, 0, "777"},
        {105, 168, 777, 0, "777"},
    };
    for (const CreditCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.productId << " on " << c.pageId);
        PurchaseDetails* details = PurchaseDetails::getInstance();
        details->setChips(777);
        details->setVIP(9);
        details->setPurchaseDetails(c.productId, c.pageId);
        EXPECT_EQ(details->getProductId(), c.productId);
        EXPECT_EQ(details->getPageId(), c.pageId);
        EXPECT_EQ(details->getChips(), c.coins);
        EXPECT_EQ(details->getVIP(), c.vip);
        // The setting is written for unoffered products too, with the coins that were kept.
        EXPECT_EQ(QMUserDefault::getInstance()->getStringForKey("last_buy_coins"), c.lastBuyCoins);
    }
}

TEST_F(PurchaseDetailsTest, FeaturePagesTakeTheirCoinsFromTheirFeature) {
    // The stored reward is larger than 32 bits can hold, so a narrower conversion on the way would
    // show.
    QMUserDefault::getInstance()->setStringForKey("deal_reward_chips", "123456789012");
    userDataInfo::getInstance()->setpiggy_bank_coins("995");
    PurchaseDetails* details = PurchaseDetails::getInstance();
    // Stands in for the features behind pages 162, 163, 164 and 167. Returning the page id times
    // 1000 shows that the right page was asked: 163 must give 163000. Pages 161 and 165 read the
    // values stored above instead.
    details->featureCoins = [](int pageId) { return uint64_t(pageId) * 1000; };
    const struct {
        int pageId;
        uint64_t coins;
    } cases[] = {{161, 123456789012ULL}, {162, 162000}, {163, 163000},
                 {164, 164000},          {165, 995},    {167, 167000}};
    for (const auto& c : cases) {
        details->setPurchaseDetails(103, c.pageId);
        EXPECT_EQ(details->getChips(), c.coins) << c.pageId;
        EXPECT_EQ(details->getVIP(), 0) << c.pageId;
    }
}

TEST_F(PurchaseDetailsTest, InAppTypeByPage) {
    // The first entry is page 151, so page 161 reads index 10 and expects 1. Pages on either side
    // of the range give 0, the same as pages 154 to 157 inside it.
    const int expected[] = {9, 9, 9, 0, 0, 0, 0, 8, 8, 8, 1, 4, 2, 10, 5, 13, 11};
    for (int page = 151; page <= 167; ++page) {
        EXPECT_EQ(PurchaseDetails::inAppType(page), expected[page - 151]) << page;
    }
    EXPECT_EQ(PurchaseDetails::inAppType(150), 0);
    EXPECT_EQ(PurchaseDetails::inAppType(168), 0);
}

TEST_F(PurchaseDetailsTest, PricesByStoreIdentifierOrProduct) {
    EXPECT_DOUBLE_EQ(PurchaseDetails::dollarPrice("com.brivant.tamberlyn_pack8", 0), 1.99);
    EXPECT_DOUBLE_EQ(PurchaseDetails::dollarPrice("com.brivant.tamberlyn_pack2", 0), 1.99);
    // A known identifier sets the price whatever product comes with it. An unknown one, such as
    // pack9 below, gives 0 even beside a product from the table.
    EXPECT_DOUBLE_EQ(PurchaseDetails::dollarPrice("com.brivant.tamberlyn_pack5", 101), 19.99);
    EXPECT_DOUBLE_EQ(PurchaseDetails::dollarPrice("", 107), 99.99);
    EXPECT_DOUBLE_EQ(PurchaseDetails::dollarPrice("", 108), 0);
    EXPECT_DOUBLE_EQ(PurchaseDetails::dollarPrice("com.brivant.tamberlyn_pack9", 105), 0);
    EXPECT_DOUBLE_EQ(IAPHandler::getDollarPriceValue("", 101), 0.99);
}

TEST_F(PurchaseDetailsTest, VipLevelsAndBonusPercents) {
    const struct {
        int points;
        int level;
        int percent;
    } cases[] = {{-5, 0, 0},     {1999, 0, 0},    {2000, 1, 10},    {5999, 1, 10},    {6000, 2, 30},
                 {15000, 3, 50}, {100000, 4, 75}, {999999, 5, 100}, {1000000, 6, 150}};
    // The points sit on both sides of the limits: 1999 is still level 0 and 2000 is level 1, while
    // negative points count as level 0. The percentage is looked up by level and not by points.
    for (const auto& c : cases) {
        EXPECT_EQ(PurchaseDetails::vipLevel(c.points), c.level) << c.points;
        EXPECT_EQ(PurchaseDetails::vipBonusPercent(c.level), c.percent) << c.points;
    }
    QMUserDefault::getInstance()->setIntegerForKey("vip", 6000);
    EXPECT_EQ(IAPHandler().currentVIPLevel(), 2);
}

TEST_F(PurchaseDetailsTest, BuyPageStrategyForBuyersAndNonBuyers) {
    const struct {
        int buyPage;
        bool buyer;
        // Being a buyer matters only for buy page 2 in these rows that pair both kinds; page 3
        // gives the same three pages either way. Buy pages 0 and 7 both end at 154, 151 and 158.
        int coinStore, outOfCoins, specialOffer;
    } cases[] = {{2, false, 156, 152, 159}, {2, true, 154, 151, 158}, {3, false, 157, 152, 159},
                 {3, true, 157, 152, 159},  {4, true, 155, 153, 160}, {0, false, 154, 151, 158},
                 {7, true, 154, 151, 158}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buyPage << " buyer " << c.buyer);
        EXPECT_EQ(PurchaseDetails::coinStorePage(c.buyPage, c.buyer), c.coinStore);
        EXPECT_EQ(PurchaseDetails::outOfCoinsPage(c.buyPage, c.buyer), c.outOfCoins);
        EXPECT_EQ(PurchaseDetails::specialOfferPage(c.buyPage, c.buyer), c.specialOffer);
    }
}

TEST_F(PurchaseDetailsTest, StoreIdentifierFollowsTheProductAndKeepsItOutsideTheTable) {
    IAPHandler handler;
    handler.getProductIds(1);
    EXPECT_EQ(handler.getStoreProductId(), "com.brivant.tamberlyn_pack8");
    // 7 and -1 lie outside the table, and the identifier chosen by the call with 1 has to survive
    // both.
    handler.getProductIds(7);
    handler.getProductIds(-1);
    EXPECT_EQ(handler.getStoreProductId(), "com.brivant.tamberlyn_pack8");
}

TEST_F(PurchaseDetailsTest, TheSuccessPopupsOkCreditsOnceThroughTheChipsAccount) {
    IAPHandler handler;
    PurchaseCredit shown;
    handler.showSuccessPopup = [&](const PurchaseCredit& credit) { shown = credit; };
    ChipsAccount& account = GameManager::getInstance()->chipsAccount();
    account.setChips(1000, ChipsSource::Purchase);
    // This record supplies the 250000 coins; setSuccessFulPop() is passed only the bonus and the
    // first-purchase flag.
    PurchaseDetails::getInstance()->setPurchaseDetails(105, 154);
    handler.setSuccessFulPop(25000, true);
    EXPECT_EQ(shown.coins, 250000u);
    EXPECT_EQ(shown.bonus, 25000u);
    EXPECT_EQ(shown.pageId, 154);
    EXPECT_TRUE(shown.firstPurchase);
    ASSERT_NE(handler.pendingCredit(), nullptr);
    handler.menuCB2();
    // The first OK used up the pending credit, so this one finds nothing to pay. The account gains
    // 250000 + 25000 once and ends at 276000.
    handler.menuCB2();
    EXPECT_EQ(account.chips(), 1000u + 275000u);
    EXPECT_EQ(handler.pendingCredit(), nullptr);

    // With no popup to show, there is no OK to wait for and the credit is paid at once. The
    // purchase record is still the same, so another 250000 arrives, this time without a bonus.
    handler.showSuccessPopup = nullptr;
    handler.setSuccessFulPop(0, false);
    EXPECT_EQ(account.chips(), 1000u + 275000u + 250000u);
    EXPECT_EQ(handler.pendingCredit(), nullptr);
}

}  // namespace
