#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Types.h"

class InstantDealVar;

namespace engine {
class Ref;
class Sprite;
class Texture2D;
namespace network {
class HttpResponse;
}
}  // namespace engine

// The server's instant deals: the ones this device may show, their pictures cached on the
// device, one deal per price drawn for a series shown in the lobby, each showing and purchase
// counted; and the popup that shows the series one deal at a time (InstantDealPopupShowing).
class InstantDealPopup : public engine::LayerColor {
  public:
    // The popup's tag on the lobby, its queue id too.
    static constexpr int kPopupTag = 164;
    static constexpr int kPopupZ = 5;
    static constexpr int kBuyTag = 10;
    static constexpr int kCloseTag = 11;
    // The first lobby's poll, a job of the singleton that a machine's opening stops.
    static constexpr const char* kPollKey = "InstantDealPopup";
    // The ids of the cached pictures: ",12,15,".
    static constexpr const char* kCachedIdsKey = "instant_deal_indexs";

    // The first call prepares the server's deals.
    static InstantDealPopup* getInstance();
    static void destroyInstance();
    bool init() override;
    ~InstantDealPopup() override;

    // Lobby start-up: the first lobby's series, or after a machine the machine-switch one.
    void showInstantDeal();
    // Queues the series when its first deal's picture is there.
    void showInstantDealPopUp(float);
    void showInstantDealOnMachineSwitch();
    // A deal of the series is left for the carousel's special-deal slide.
    bool showSlidingModuleInstantDeal() const;

    // Preparation: the server's deals filtered, stale pictures deleted, the others loaded.
    void cacheDealImage();
    void deleteImageIfNotReq();
    void loadImage(int index);
    void createGroupOfSamePID();

    // The popup (InstantDealPopupShowing.cpp): the current deal over the lobby, its buttons,
    // and its close, which moves on to the next deal; true counts a purchase of it instead.
    void showInstantDealIfAvailable();
    void menuCB(engine::Ref* sender);
    void closeInstantDeal(bool purchased);

    // An instant-deal popup is open: the daily wheel waits for it.
    virtual bool getopen_instant_deal() const { return _openInstantDeal; }
    virtual void setopen_instant_deal(bool value) { _openInstantDeal = value; }

    // The deal at the server's index within the series, or null.
    InstantDealVar* currentDeal() const;
    // What page 164 credits: the coins of the deal whose buy button started the purchase, else
    // of the deal on screen; 0 without one.
    static uint64_t currentDealCoins();
    const std::vector<InstantDealVar*>& getDealGroup() const { return dealGroup; }
    const std::vector<InstantDealVar*>& getLoadedDeals() const { return loadedDeals; }
    engine::Sprite* getPicture() const { return _picture; }
    // The cached picture of a deal in the writable folder.
    static std::string picturePath(int dealId);

    InstantDealPopup() = default;

  private:
    // The show step; false when the series' first picture is not there yet.
    bool queueSeries();
    // A downloaded picture for the deal of that id, if the deal is still listed.
    void pictureArrived(int dealId, engine::network::HttpResponse* response);
    void keepPicture(InstantDealVar* deal, engine::Texture2D* texture);
    void countShowing(InstantDealVar* deal);
    void countPurchase(InstantDealVar* deal);
    void storeCounts();
    // The picture, buttons and labels of the deal, on the popup.
    void buildDeal(InstantDealVar* deal);
    void addLabels(InstantDealVar* deal, engine::Node* buy, engine::Node* close);
    void closeStep();
    // The lobby's own input off while a deal shows, on again after.
    static void setLobbyInput(bool enabled);

    engine::Size _visibleSize;
    engine::Sprite* _picture = nullptr;  // a child of the popup while a deal is built
    engine::Node* _closeItem = nullptr;
    std::vector<InstantDealVar*> loadedDeals;  // records of the server's list, in load order
    bool _openInstantDeal = false;
    bool _specialDealSoundPlayed = false;
    bool _closing = false;
    // Taken as the buy button is pressed: the purchase asks for its coins a second later, when
    // a close may have moved the series on.
    int64_t _boughtCoins = -1;
    std::vector<InstantDealVar*> dealGroup;  // the series, in showing order
    // Downloads hold it weakly: a reply after destroyInstance reaches nobody.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
