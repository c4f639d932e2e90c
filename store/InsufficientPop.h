#pragma once

#include "engine/Layer.h"

// The out-of-coins popup of a machine, pages 151-153.
class InsufficientPop : public engine::Layer {
  public:
    static InsufficientPop* create(int pageId);

    bool init(int pageId);
    int getPageId() const { return _pageId; }

    // Opened over a machine rather than the lobby.
    bool openedInMachine = false;

  private:
    int _pageId = 0;
};
