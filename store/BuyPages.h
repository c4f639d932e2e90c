#pragma once

#include "engine/Layer.h"

// A coin-store page, pages 154-157.
class BuyPages : public engine::Layer {
  public:
    static BuyPages* create(int pageId);

    bool init(int pageId);
    int getPageId() const { return _pageId; }

  private:
    int _pageId = 0;
};
