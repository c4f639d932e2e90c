#pragma once

#include <cstdint>
#include <string>

#include "engine/Layer.h"

namespace engine {
class Label;
class Ref;
class Sprite;
class Texture2D;
namespace network {
class HttpRequest;
class HttpResponse;
}  // namespace network
}  // namespace engine

// The timed deal: one store product for more coins than the store gives, for 30 minutes, in a
// buyer's and a non-buyer's version. A singleton layer: it holds itself, and is taken off its
// old parent before it is shown. The countdown itself is the player's record's; the bonus
// countdowns lower it.
class ZXKDeal : public engine::LayerColor {
  public:
    static constexpr int CLOSE_BUTTON_TAG = 2202;
    static constexpr int BUY_BUTTON_TAG = 2205;
    static constexpr int64_t kDealSeconds = 1800;
    // The deal the packaged pictures advertise, and the one every bad server product gives.
    static constexpr int kBuyerProduct = 4;
    static constexpr int64_t kBuyerCoins = 1500000;
    static constexpr int kNonBuyerProduct = 2;
    static constexpr int64_t kNonBuyerCoins = 440000;
    // Products are store indices 0-6, sold as ProductId index + 101.
    static constexpr int kLastProduct = 6;

    static ZXKDeal* getInstance();
    static void destroyInstance();

    // Minutes:seconds of the seconds modulo one hour, both two digits.
    static std::string getTimeString(int64_t seconds);

    virtual int getOfferFrequency() const { return _offerFrequency; }
    virtual void setOfferFrequency(int value) { _offerFrequency = value; }
    virtual int getOfferSessionCount() const { return _offerSessionCount; }
    virtual void setOfferSessionCount(int value) { _offerSessionCount = value; }
    // A countdown of 1-1800 s is running.
    virtual bool getCanSetDeal() const { return _canSetDeal; }
    virtual void setCanSetDeal(bool value) { _canSetDeal = value; }
    virtual bool getDealOnScreen() const { return _dealOnScreen; }
    virtual void setDealOnScreen(bool value) { _dealOnScreen = value; }
    virtual bool getPurchaseInitiatedFromDeal() const { return _purchaseInitiatedFromDeal; }
    virtual void setPurchaseInitiatedFromDeal(bool value) { _purchaseInitiatedFromDeal = value; }

    bool init() override;
    void onKeyReleased(int keyCode, engine::Event* event) override;

    // Mode 5 starts a new deal when the rules allow; any other mode refreshes the deal's
    // product and picture.
    void setDealData(int mode);
    // Builds or replays the popup; unforced, at most offerFrequency times a countdown. The
    // caller adds the layer to its parent.
    bool flushDeal(bool force);
    // The time left while 1-1800 s are left, otherwise empty.
    std::string getDealStatus() const;
    // Ends the countdown while the popup is not showing.
    void resetDealData();
    void menuCB(engine::Ref* sender);
    // The per-frame countdown while the popup is built.
    void updator(float dt);
    bool isCountingDown() const;

    // The close under way: its animation runs and the layer leaves its parent at its end.
    bool isClosing() const { return _closing; }
    void setClosing(bool value) { _closing = value; }
    // The close under way discards the panel, so that the next showing builds it again.
    bool getReleaseOnClose() const { return _releaseOnClose; }
    void setReleaseOnClose(bool value) { _releaseOnClose = value; }
    bool getUsesDownloadedImage() const { return _usesDownloadedImage; }
    engine::Texture2D* getDownloadedTexture() const { return _downloadedTexture; }
    engine::Label* getTimerLabel() const { return _timerLabel; }

    // The background sprite of the popup; empty until the first showing and after a close that
    // discards it. Owned by the scene graph.
    engine::Sprite* dealPanel = nullptr;
    // Shown from the out-of-coins popup to a non-buyer: its close in a machine offers the
    // out-of-credit video next.
    bool offerVideoOnClose = false;

  private:
    ZXKDeal() = default;
    ~ZXKDeal() override;

    void startDeal();
    void chooseDeal(bool serverPicture);
    void buildPanel();
    void callBGImage(const std::string& url);
    void onImageReceivedCB(engine::network::HttpResponse* response);
    void dropImageRequest();
    void closePressed();

    int _offerFrequency = 1;
    int _offerSessionCount = 0;
    bool _canSetDeal = false;
    bool _dealOnScreen = false;
    bool _purchaseInitiatedFromDeal = false;
    bool _usesDownloadedImage = false;
    bool _closing = false;
    bool _releaseOnClose = false;
    engine::Texture2D* _downloadedTexture = nullptr;        // retained
    engine::network::HttpRequest* _imageRequest = nullptr;  // retained while in flight
    engine::Label* _timerLabel = nullptr;
    float _panelScaleX = 1.0f;
    float _panelScaleY = 1.0f;
};
