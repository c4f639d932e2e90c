#pragma once

#include <vector>

#include "engine/Value.h"

namespace engine {
class JsonNode;
class Scene;
}  // namespace engine

// The server's promotions of the "promotional_ads" list: the kept models and their images.
class PromotionalHandler {
  public:
    // The promotion popup's tag on the scene, its queue id too.
    static constexpr int kPopupTag = 2629;
    static constexpr int kPopupZ = 100;

    static PromotionalHandler* getInstance();
    static void destroyInstance();

    // Keeps the promotion, in list order, when its template type is 1 or 2.
    void createAndAddPromotionalObject(const engine::JsonNode& object);
    void refinePromotionalImage();
    void showPromotionalImage(engine::Scene* scene);

    const std::vector<engine::ValueMap>& getPromotions() const { return _promotions; }
    // How often the images were refreshed; the refresh itself comes with the promotions.
    int getImageRefreshCount() const { return _imageRefreshCount; }

    // A promotion opens its machine as a tap would, lock or not; cleared when a machine opens.
    bool machineOpenedByPromotion = false;

  private:
    PromotionalHandler() = default;

    std::vector<engine::ValueMap> _promotions;
    int _imageRefreshCount = 0;
};
