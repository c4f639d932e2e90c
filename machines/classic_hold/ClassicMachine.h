#pragma once

#include <cstdint>

#include "machines/classic_hold/ClassicFrameRules.h"
#include "machines/classic_plain/PlainClassicMachine.h"

// The classic machine template of the machines with a feature: the plain frame's scene
// (draw, near miss, result sprites, server strip, comparison marker) with the points where a
// member adds its rules: a held reel that is not drawn, a rule that rejects a whole draw, and
// the scripted first win after the near miss and win control.
class ClassicMachine : public PlainClassicMachine {
  public:
    // A member's scripted first win: the stops for a bet of at most 100 and up to 1,000.
    struct ScriptedWin {
        int lowBet[3];
        int highBet[3];
    };

    explicit ClassicMachine(const Profile& profile);

    void generateResult(int reelSet) override;

    // The bet times a pay factor, widened before the product.
    uint64_t winOf(int64_t factor) const { return ClassicFrameRules::winOf(currentBet, factor); }

  protected:
    // Runs before every draw, a win-control redraw included: the per-draw state starts here.
    virtual void startingDraw() {}
    // The member's rule over a whole draw; a rejected draw is drawn again.
    virtual bool acceptsDraw(const int* /*stops*/) { return true; }
    // The scripted first win, or null; asked only while it may run.
    virtual const ScriptedWin* scriptedWin() const { return nullptr; }
    // True when the scripted first win may replace the stops now.
    virtual bool mayScript() const { return true; }
    // After the scripted stops were written.
    virtual void scripted() {}
    // The frame's held-reel draw with the member's rule; the stops of reel set 0.
    void drawHeldReels();
    // The scripted first win when one is pending and the bet allows it.
    void applyScriptedWin();
};
