#pragma once

#include <vector>

#include "machines/reel_view/ReelViewMachine.h"

class QMCElement;

// Machine 2027: three reels of five rows paying the middle row, a doubling wild, and extreme
// symbols that pay on and beside the line; three on the line win the machine's jackpot, which
// the base scene shows and pays.
class ZXKXTremeMachine : public ReelViewMachine {
  public:
    static constexpr int kJackpotLabelTag = 2336;
    static constexpr int kXtremePaySound = 1048;

    static ZXKXTremeMachine* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKXTremeMachine(int code);

    void calculatePayment(bool final) override;
    void setFalseWin() override;
    void setWinAnimation(int kind, int screenIndex) override;
    engine::Node* constructBlurReel(QMReelView* reelView) override;
    int checkForExcitingElements() override;
    void addElementGafAnim() override;

    // The extreme pay of a count of extreme symbols: 0, 1, 2 or 200.
    int64_t getExtremeCombination(int count, bool credit);
    void setXtremePaySound();
    void reLayoutSlotViewElements() { preStopSetup(); }

    std::vector<QMCElement*> lineElements;

  protected:
    float rowOffset(int row, float symbolWidth, float symbolHeight) const override;
    bool restingTilt(int row) const override { return row != 2; }
    int startCode(int reel, int row) const override;
    float rowShiftX(int reel, int row) const override;
    void afterLanding(QMElementView* view, float& seconds) override;
    void resetForSpin() override;
    void loadAnimations() override;
};
