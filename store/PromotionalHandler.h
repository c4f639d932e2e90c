#pragma once

#include <string>
#include <vector>

#include "engine/RefVector.h"
#include "store/PromotionalModel.h"

namespace engine {
class JsonNode;
class Node;
namespace network {
class HttpRequest;
class HttpResponse;
}  // namespace network
}  // namespace engine

class PromotionalView;

// The server's promotions of the "promotional_ads" list, their pictures in a file cache on
// the device, and their showing one after another as popup 2629 of the lobby's queue.
class PromotionalHandler {
  public:
    // The promotion popup's tag, its queue id too.
    static constexpr int kPopupTag = 2629;
    static constexpr int kPopupZ = 10;
    // The device setting of the cached pictures' ids, each written "%d,".
    static constexpr const char* kCachedIdsKey = "cachedPromotionalImagesIDs";

    static PromotionalHandler* getInstance();
    static void destroyInstance();

    // The picture file of a promotion in the writable folder.
    static std::string picturePath(int promotionId);

    // Keeps the promotion, in list order, when its template type is 1 or 2.
    void createAndAddPromotionalObject(const engine::JsonNode& object);
    // Drops the cached pictures no kept promotion shows, then loads or downloads the others.
    void refinePromotionalImage();
    void deleteCachedPromtoinImageIfNotRequ();
    void loadPromotionalImage();
    void addPromotionalIDInPref(int promotionId);

    // The current promotion on parent; a promotion still without its picture is passed over.
    // Past the last one, 2629 leaves the queue without the next popup shown.
    void showPromotionalImage(engine::Node* parent);
    // Closes the view; unless the showing-screen flag is kept for what a link opened, the next
    // promotion follows on the running scene.
    void closePromotionalView(bool keepShowing);

    virtual int getCurrentPromotionObjIndex() const { return _currentIndex; }
    virtual void setCurrentPromotionObjIndex(int value) { _currentIndex = value; }
    virtual int getMachineIDFromInternal() const { return _machineIDFromInternal; }
    virtual void setMachineIDFromInternal(int value) { _machineIDFromInternal = value; }

    const engine::RefVector<PromotionalModel>& getPromotions() const { return _promotions; }
    // The promotion the view on screen shows, or the last one shown.
    PromotionalModel* getCurrentModel() const { return _currentModel; }
    PromotionalView* getView() const { return _view; }

    // A promotion opens its machine as a tap would, lock or not; cleared when a machine opens.
    bool machineOpenedByPromotion = false;

    virtual ~PromotionalHandler();

  private:
    PromotionalHandler() = default;

    void downloadPicture(PromotionalModel* model);
    void onPictureReceived(engine::network::HttpRequest* request, int promotionId,
                           engine::network::HttpResponse* response);
    PromotionalModel* modelWithId(int promotionId) const;

    engine::RefVector<PromotionalModel> _promotions;
    int _currentIndex = 0;
    int _machineIDFromInternal = 0;
    PromotionalView* _view = nullptr;
    PromotionalModel* _currentModel = nullptr;
    // Retained while in flight; detached when the handler goes.
    std::vector<engine::network::HttpRequest*> _requests;
};
