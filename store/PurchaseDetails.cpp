/*
 * Holds the purchase being made and answers catalogue questions from fixed tables.
 * setPurchaseDetails takes a product and a page, works out coins and VIP points from the tables,
 * the saved deal, the piggy bank or the open feature, and stores the coins as text in the user
 * defaults. The static lookups need no instance and use only their arguments. The page number ties
 * it together: it selects the multiplier, the source of the coins and the reported type code.
 */
#include "store/PurchaseDetails.h"

#include <algorithm>
#include <cstdlib>

#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "store/InstantDealPopup.h"

namespace {
// Created on first use and kept until destroyInstance.
PurchaseDetails* s_instance = nullptr;

// Product 102 is sold as pack8; pack2 is only known to the price lookup.
const PurchaseDetails::Product kProducts[] = {
    {101, "com.brivant.tamberlyn_pack1", 0.99, 5000, 50},
    {102, "com.brivant.tamberlyn_pack8", 1.99, 12000, 100},
    {103, "com.brivant.tamberlyn_pack3", 4.99, 40000, 250},
    {104, "com.brivant.tamberlyn_pack4", 9.99, 100000, 500},
    {105, "com.brivant.tamberlyn_pack5", 19.99, 250000, 1000},
    {106, "com.brivant.tamberlyn_pack6", 49.99, 750000, 5000},
    {107, "com.brivant.tamberlyn_pack7", 99.99, 2000000, 10000},
};

// A separate table keyed by store identifier, because pack2 has a price but no entry among the
// products.
struct PackPrice {
    const char* storeProductId;
    double price;
};

const PackPrice kPackPrices[] = {
    {"com.brivant.tamberlyn_pack1", 0.99},  {"com.brivant.tamberlyn_pack2", 1.99},
    {"com.brivant.tamberlyn_pack3", 4.99},  {"com.brivant.tamberlyn_pack4", 9.99},
    {"com.brivant.tamberlyn_pack5", 19.99}, {"com.brivant.tamberlyn_pack6", 49.99},
    {"com.brivant.tamberlyn_pack7", 99.99}, {"com.brivant.tamberlyn_pack8", 1.99},
};

// Store pages 151-160: the multiplier and whether the product is among the page's offers.
struct StorePage {
    int pageId;
    int multiplier;
    int firstOffer;  // 0: every product
    int secondOffer;
    int thirdOffer;
};

// On pages 151-153 and 158-160 only the three listed products are offered; the zeros on 154-157
// open the page to the whole catalogue.
const StorePage kStorePages[] = {
    {151, 1, 103, 105, 107}, {152, 2, 103, 105, 107}, {153, 3, 103, 105, 107},
    {154, 1, 0, 0, 0},       {155, 3, 0, 0, 0},       {156, 2, 0, 0, 0},
    {157, 2, 0, 0, 0},       {158, 1, 105, 106, 107}, {159, 2, 105, 106, 107},
    {160, 3, 105, 106, 107},
};

// One screen's pages under "buy_page": 2 for a buyer, 2 otherwise, 3, 4, any other value.
struct StrategyPages {
    // The order matters, since the callers fill this struct by position.
    int buyerOnTwo, nonBuyerOnTwo, onThree, onFour, otherwise;
};

int strategyPage(int buyPage, bool buyer, const StrategyPages& pages) {
    switch (buyPage) {
        case 2:
            return buyer ? pages.buyerOnTwo : pages.nonBuyerOnTwo;
        case 3:
            return pages.onThree;
        case 4:
            return pages.onFour;
        default:
            return pages.otherwise;
    }
}

// Text without digits gives 0, and a number too large for 64 bits gives the largest value.
uint64_t decimalCoins(const std::string& text) {
    return std::strtoull(text.c_str(), nullptr, 10);
}
}  // namespace

// The coins the open feature put up for its purchase: the lobby's paid wheel and buyers'
// wheel, the instant deal on screen, the lotto's paid win.
uint64_t PurchaseDetails::openFeatureCoins(int pageId) {
    if (pageId == 164) return InstantDealPopup::currentDealCoins();
    // Negative counts are raised to 0 before the cast, which would otherwise turn them into huge
    // unsigned amounts.
    if (pageId == 167) return uint64_t(std::max(0, userDataInfo::getInstance()->lotto_paid_coins));
    if (pageId != 162 && pageId != 163) return 0;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The wheel pages need the lobby in the running scene; elsewhere they give 0.
    auto* lobby = scene ? dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)) : nullptr;
    if (!lobby) return 0;
    if (pageId == 163) return lobby->getPayWheelSpinNowCoins();
    return uint64_t(std::max(0, lobby->getPayWheelCoins()));
}

PurchaseDetails* PurchaseDetails::getInstance() {
    if (!s_instance) s_instance = new PurchaseDetails();
    return s_instance;
}

// Pointers from an earlier getInstance are invalid afterwards, and a featureCoins callback set on
// the old object is gone with it.
void PurchaseDetails::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// Clears the purchase only: featureCoins and the saved "last_buy_coins" stay.
void PurchaseDetails::resetData() {
    _productId = 0;
    _pageId = 0;
    _chips = 0;
    _vip = 0;
}

void PurchaseDetails::setPurchaseDetails(int productId, int pageId) {
    setPageId(pageId);
    setProductId(productId);
    // Points are granted only by the store-page branch, so every other page leaves this 0.
    setVIP(0);
    QMUserDefault* record = QMUserDefault::getInstance();
    // A nonzero multiplier also proves that the product exists, so the pack needs no null check.
    // Product 104 on page 156 gives 100000 times 2, that is 200000 coins, with its 500 points not
    // multiplied.
    if (int multiplier = coinMultiplier(pageId, productId)) {
        const Product* pack = product(productId);
        setChips(pack->baseCoins * uint64_t(multiplier));
        setVIP(pack->vipPoints);
    } else if (pageId == 161) {
        setChips(decimalCoins(record->getStringForKey("deal_reward_chips", "0")));
    } else if (pageId == 165) {
        setChips(decimalCoins(userDataInfo::getInstance()->getpiggy_bank_coins()));
    } else if (pageId == 166) {
        // Pages 165 and 166 must be handled before the range test below, which would include them.
        setChips(0);
    } else if (pageId >= 162 && pageId <= 167) {
        // A featureCoins callback takes precedence; without one the open feature is asked
        // directly.
        setChips(featureCoins ? featureCoins(pageId) : openFeatureCoins(pageId));
    }
    record->setStringForKey("last_buy_coins", std::to_string(getChips()));
}

const PurchaseDetails::Product* PurchaseDetails::product(int productId) {
    if (productId < kFirstProduct || productId > kLastProduct) return nullptr;
    // Relies on the table being sorted by id without gaps: 104 is entry 3.
    return &kProducts[productId - kFirstProduct];
}

// Pages 154-157 share the code 0 with unknown pages.
int PurchaseDetails::inAppType(int pageId) {
    if (pageId >= 151 && pageId <= 153) return 9;
    if (pageId >= 158 && pageId <= 160) return 8;
    switch (pageId) {
        case 161:
            return 1;
        case 162:
            return 4;
        case 163:
            return 2;
        case 164:
            return 10;
        case 165:
            return 5;
        case 166:
            return 13;
        case 167:
            return 11;
        default:
            return 0;
    }
}

int PurchaseDetails::coinMultiplier(int pageId, int productId) {
    if (!product(productId)) return 0;
    for (const StorePage& page : kStorePages) {
        if (page.pageId != pageId) continue;
        bool offered = page.firstOffer == 0 || productId == page.firstOffer ||
                       productId == page.secondOffer || productId == page.thirdOffer;
        return offered ? page.multiplier : 0;
    }
    return 0;
}

// A given identifier decides alone: if it is unknown the price is 0, even when the product id is
// valid.
double PurchaseDetails::dollarPrice(const std::string& storeProductId, int productId) {
    if (storeProductId.empty()) {
        const Product* pack = product(productId);
        return pack ? pack->price : 0;
    }
    for (const PackPrice& pack : kPackPrices) {
        if (storeProductId == pack.storeProductId) return pack.price;
    }
    return 0;
}

int PurchaseDetails::vipLevel(int vipPoints) {
    static const int kThresholds[] = {999999, 499999, 99999, 14999, 5999, 1999};
    int level = 6;
    for (int threshold : kThresholds) {
        // Counts down from level 6 to the first threshold exceeded: 6000 points pass 5999 and give
        // level 2, while 5999 gives level 1.
        if (vipPoints > threshold) return level;
        --level;
    }
    return 0;
}

int PurchaseDetails::vipBonusPercent(int level) {
    static const int kPercent[] = {0, 10, 30, 50, 75, 100, 150};
    return level >= 0 && level <= 6 ? kPercent[level] : 0;
}

int PurchaseDetails::coinStorePage(int buyPage, bool buyer) {
    // By multiplier, the pages are single for a buyer and double for others under 2, double under
    // 3, triple under 4 and single otherwise. The two functions below follow the same pattern with
    // their own pages.
    return strategyPage(buyPage, buyer, {154, 156, 157, 155, 154});
}

int PurchaseDetails::outOfCoinsPage(int buyPage, bool buyer) {
    return strategyPage(buyPage, buyer, {151, 152, 152, 153, 151});
}

int PurchaseDetails::specialOfferPage(int buyPage, bool buyer) {
    return strategyPage(buyPage, buyer, {158, 159, 159, 160, 158});
}
