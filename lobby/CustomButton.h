#pragma once

#include "engine/Node.h"

class JackPot;
class ZXJackPot;

// A lobby machine button and the machine factory.
class CustomButton : public engine::Node {
  public:
    // Leaves the lobby for the button's machine.
    void changeScene();
    // The machine's time-driven and per-bet jackpots; null when it has none.
    JackPot* getjackPot() const { return _jackPot; }
    ZXJackPot* getzXjackPot() const { return _zXjackPot; }

  private:
    JackPot* _jackPot = nullptr;
    ZXJackPot* _zXjackPot = nullptr;
};
