#pragma once

#include "engine/Layer.h"

// The out-of-coins popup of a machine, pages 151-153.
class InsufficientPop : public engine::Layer {
  public:
    static InsufficientPop* create(int pageId);

    bool init(int pageId);
    int getPageId() const { return _pageId; }

  private:
    int _pageId = 0;
};
