#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The purchase in progress (product, page, coins, VIP points) and the store's catalogue: the
// packs, what each page credits, the VIP levels and the buy-page strategy.
class PurchaseDetails {
  public:
    struct Product {
        int productId;
        const char* storeProductId;
        double price;
        uint64_t baseCoins;
        int vipPoints;
    };

    static constexpr int kFirstProduct = 101;
    static constexpr int kLastProduct = 107;
    static constexpr int kFirstPage = 151;
    static constexpr int kLastPage = 167;

    static PurchaseDetails* getInstance();
    static void destroyInstance();

    virtual int getProductId() const { return _productId; }
    virtual void setProductId(int value) { _productId = value; }
    virtual int getPageId() const { return _pageId; }
    virtual void setPageId(int value) { _pageId = value; }
    virtual uint64_t getChips() const { return _chips; }
    virtual void setChips(uint64_t value) { _chips = value; }
    virtual int getVIP() const { return _vip; }
    virtual void setVIP(int value) { _vip = value; }

    // Fills the record for a purchase about to start and leaves its coins in "last_buy_coins".
    void setPurchaseDetails(int productId, int pageId);
    void resetData();

    // The coins a feature page (162-164, 167) sells, asked for when its purchase starts; the
    // feature that opens the page sets it. Unset, such a page credits 0.
    std::function<uint64_t(int pageId)> featureCoins;

    // The pack of a product id, or null outside 101-107.
    static const Product* product(int productId);
    // The "is_deal" code reported with a page's receipt.
    static int inAppType(int pageId);
    // How many times the base coins a store page pays for the product: 0 when the page is not
    // a store page or does not offer it.
    static int coinMultiplier(int pageId, int productId);
    // The price in dollars of a store identifier, or of the product when the identifier is empty.
    static double dollarPrice(const std::string& storeProductId, int productId);
    static int vipLevel(int vipPoints);
    static int vipBonusPercent(int level);
    // The page each store screen opens on under the server's "buy_page".
    static int coinStorePage(int buyPage, bool buyer);
    static int outOfCoinsPage(int buyPage, bool buyer);
    static int specialOfferPage(int buyPage, bool buyer);

    virtual ~PurchaseDetails() = default;

  private:
    PurchaseDetails() = default;
    static uint64_t openFeatureCoins(int pageId);

    int _productId = 0;
    int _pageId = 0;
    uint64_t _chips = 0;
    int _vip = 0;
};
