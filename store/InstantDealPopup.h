#pragma once

#include "engine/Node.h"

// Shows the instant deals the server offers.
class InstantDealPopup : public engine::Node {
  public:
    static InstantDealPopup* getInstance();
    static void destroyInstance();
};
