#pragma once

#include "engine/Layer.h"

// The popup that shows one promotion's image; a tap opens what the promotion points at.
class PromotionalView : public engine::Layer {
  public:
    static PromotionalView* create(int promotionalAdId);

    using engine::Layer::init;
    bool init(int promotionalAdId);
    void showPromotionalImage();

  private:
    int _promotionalAdId = 0;
};
