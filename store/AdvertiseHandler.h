#pragma once

#include <cstdint>

#include "engine/Value.h"

namespace engine {
class Node;
}

// The ad settings from the server and the placements of interstitials and rewarded videos.
class AdvertiseHandler {
  public:
    static AdvertiseHandler* getInstance();
    static void destroyInstance();

    void initDefaultValues();
    void setAdvVariablesFromJSON(engine::ValueMap appConfig);
    void checkVideoAdsLoaded(engine::Node* node, engine::Value value);
    void showInsideAdvertisement();
    bool checkGameRewardAdsAvailability(uint64_t win);
    bool isSpinButtonRewardVideoAvailable() const;
    int getDynamicRewardValueForSpinButton() const;
    void showMachineSpinRewardVideoAdvertisement();
    virtual int64_t getserver_inside_ads_frequency() const { return _server_inside_ads_frequency; }
    virtual void setserver_inside_ads_frequency(int64_t value) {
        _server_inside_ads_frequency = value;
    }

    virtual ~AdvertiseHandler() = default;

    // Set when the machine offers the big-win video, cleared when it is left.
    bool bigWinVideoPending = false;
    // Set when the spin-ads button starts its video.
    bool spinButtonVideoPending = false;
    // Whether the networks report a video loaded for the big-win offer and for the spin-ads
    // button, and the coins that button's video pays.
    bool gameRewardVideoLoaded = false;
    bool spinButtonVideoLoaded = false;
    int spinButtonRewardValue = 0;

  private:
    AdvertiseHandler() = default;

    int64_t _server_inside_ads_frequency = 1;
};
