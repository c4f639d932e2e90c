#pragma once

#include "engine/Layer.h"
#include "lobby/LobbyBottomBarTags.h"

// The mega lotto. A paid play (page 167) fixes its win first, puts it in userDataInfo's
// lotto_paid_coins, and plays when the purchase is credited. Header-only until the bonus
// games come, as GrandWheel is.
class LottoMiniBonus : public engine::Layer {
  public:
    static LottoMiniBonus* create() {
        auto* layer = new LottoMiniBonus();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->setTag(MEGA_LOTTO_LAYER_TAG);
        layer->autorelease();
        return layer;
    }

    // The paid play was credited: its draws run.
    void lotoInAppSucceed() { ++paidPlaysStarted; }

    int paidPlaysStarted = 0;
};
