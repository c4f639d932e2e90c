#pragma once

#include <vector>

#include "machines/classic_hold/ClassicMachine.h"
#include "machines/classic_hold/HoldFamilyRules.h"

// The hold family's scene (2017, 2022, 2018): a wild on the line locks its reel for the next
// spins while the bet buttons rest, each draw brings at most one new wild, and a spin without
// a new one pays and ends the hold. The members bring their overlays and highlight.
class HoldMachine : public ClassicMachine {
  public:
    static constexpr int kOverlayTag = 2417;  // + reel

    HoldMachine(const Profile& profile, const HoldFamilyRules::Table& table);

    bool isReelHeld(int reel) const override { return reel >= 0 && reel < 3 && reelLocks[reel]; }
    void calculatePayment(bool final) override;
    void setFalseWin() override;
    std::vector<engine::Sprite*> setResult(int stop, int reel, int reelSet) override;
    void updateServerDataOnMachine() override;

    virtual bool getFireGenerated() const { return fireGenerated; }
    virtual void setFireGenerated(bool value) { fireGenerated = value; }
    // The member's overlay over a reel that shows a wild: made once per reel.
    virtual void setFlamesAnimation(int reel) = 0;
    virtual void removeFlamesAnimation();

    bool anyLocked() const { return reelLocks[0] || reelLocks[1] || reelLocks[2]; }

    const HoldFamilyRules::Table& table;
    // A new wild came in this draw.
    bool fireGenerated = false;
    bool reelLocks[3] = {false, false, false};
    int newWildCount = 0;  // of the last draw

  protected:
    void startingDraw() override;
    bool acceptsDraw(const int* stops) override;
    bool mayScript() const override { return !anyLocked(); }
    void scripted() override { fireGenerated = true; }
    void resetForSpin() override;
    // A winning credit pass, after the win presentation started.
    virtual void wonWithLine(const int* /*codes*/) {}
    // Where an overlay of a reel stands: over its window.
    engine::Vec2 reelWindowPosition(int reel) const;
    // Clears the last highlight and puts the frame's particle suns (2402) or a blinking glow
    // (2403) over each reel window.
    void showHoldHighlight(int kind, const char* glowImage, const engine::Color4F* start,
                           const engine::Color4F* end, int zOrder);
    // Refuses strips and tables with which the redraw for two new wilds could never end.
    bool drawEndsWith(const int32_t* weights) const override;
    bool tablesLetRedrawEnd(const int32_t* stripToCheck) const;

  private:
    void lockOrRelease(const HoldFamilyRules::Line& line);
};
