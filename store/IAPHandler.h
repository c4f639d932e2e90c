#pragma once

#include "engine/Node.h"

// The purchase handler: starts store purchases and credits verified ones.
class IAPHandler : public engine::Node {
  public:
    // Made on first use; the application deletes it at exit.
    static IAPHandler* getInstance();

    void makePurchase(int productId, int pageId);

    ~IAPHandler() override;
};
