#pragma once

#include <functional>

#include "engine/Layer.h"

// The special-offer store page of three products, pages 158-160.
class SpecialOffers : public engine::LayerColor {
  public:
    static SpecialOffers* create(int pageId);

    bool init(int pageId);
    int getPageId() const { return _pageId; }
    // Takes the page away and runs what its opener asked for on close.
    void close();

    // Opened over a machine rather than the lobby; kept, not read.
    int openedInMachine = 0;
    std::function<void()> onClose;

  private:
    int _pageId = 0;
};
