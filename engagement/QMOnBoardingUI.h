#pragma once

#include "engine/Layer.h"

namespace engine {
class Node;
}

// The on-boarding panel: the welcome bonus in the lobby, the current mission in a machine.
class QMOnBoardingUI : public engine::LayerColor {
  public:
    // Black at alpha 200 when dark, transparent otherwise.
    static QMOnBoardingUI* create(bool dark);

    using engine::LayerColor::init;
    bool init(bool dark);
    // One machine's panel stands smaller and further left.
    void setUpUIMultipliers();
    // Shows the mission after the current one.
    void updateToNextTask();

    int machineCode = 0;
    // Set before the popup is added: the machine-pick hint stands beside the machine button.
    bool placeBesideMachine = false;
    engine::Node* mainNode = nullptr;
};
