#pragma once

#include "engine/Layer.h"

// The daily-challenge popup.
class DaliyChallenge : public engine::Layer {
  public:
    static DaliyChallenge* create();

    void removePopUp();
};
