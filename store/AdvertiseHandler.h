#pragma once

#include "engine/Value.h"

namespace engine {
class Node;
}

// The video and interstitial ads: their settings, offers and rewards.
class AdvertiseHandler {
  public:
    static AdvertiseHandler* getInstance();
    static void destroyInstance();

    // The Java side's answer {"AdsName", "AdsStatus"} about video ads.
    void checkVideoAdsLoaded(engine::Node* node, const engine::Value& value);

  private:
    AdvertiseHandler() = default;
};
