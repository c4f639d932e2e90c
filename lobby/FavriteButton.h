#pragma once

#include "engine/Node.h"

const int FAVOURITE_BUTTON_TAG = 2375;

// The favourite star of a machine button: enabled, disabled, or download first.
class FavriteButton : public engine::Node {
  public:
    static FavriteButton* create(int machineCode);

    bool init(int machineCode);
    // Chooses the star's picture again from the favourites and the machine's download state.
    void setIcon();

  private:
    int _machineCode = 0;
};
