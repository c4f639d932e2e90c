#pragma once

#include "engine/Layer.h"

// The daily-challenge popup, tag 2616: the day's missions and their rewards.
class DaliyChallenge : public engine::Layer {
  public:
    static const int kTag = 2616;

    static DaliyChallenge* create();

    bool init() override;
    void removePopUp();
};
