#pragma once

#include "engine/Layer.h"

// The server's instant deal: a one-product offer shown between screens, counted by views and
// purchases.
class InstantDealPopup : public engine::Layer {
  public:
    static InstantDealPopup* getInstance();
    static void destroyInstance();

    void showInstantDealIfAvailable();
    void closeInstantDeal();

    InstantDealPopup() = default;
};
