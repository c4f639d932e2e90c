#pragma once

#include "engine/Node.h"

namespace engine {
class Sprite;
}

// The node above every scene that takes the Java side's messages; here only the
// weak-signal indicator.
class NDKManager : public engine::Node {
  public:
    static NDKManager* getInstance();
    static void destroyInstance();

    // Built on first use, then only shown or hidden.
    void showWeakSignal(bool show);

  private:
    NDKManager() = default;

    engine::Sprite* _weakSignal = nullptr;
};
