#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "machines/reel_view/ReelViewMachine.h"

class QMCElement;

// Machine 2026 (folder "ZXKMagicMultipliers"): one middle line over three reels of three rows,
// win-multiplier wheels that multiply the line after the stop and spin-multiplier wheels that
// award free spins, whose winnings are credited together at their end.
class ZXKMagicMultiply : public ReelViewMachine {
  public:
    static constexpr int kInformationDisplayTag = 2350;

    static ZXKMagicMultiply* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKMagicMultiply(int code);
    ~ZXKMagicMultiply() override;

    void calculatePayment(bool final) override;
    void setFalseWin() override;
    void setWinAnimation(int kind, int screenIndex) override;
    void quickResetAndUpdateUI() override;
    void slotDidStop(float dt) override;
    engine::Node* constructBlurReel(QMReelView* reelView) override;
    int checkForExcitingElements() override;
    void addElementGafAnim() override;

    // Starts the wheels of the stopped line; false when none turns.
    bool getPostStopWheelRotating();
    void setPostStopWinSpinRotating(QMElementView* view, int reel, int count, int order);
    void setPostStopFreeSpinRotating(QMElementView* view, int spare, int count, int order);
    int generateWinSpinWheelIndex();
    int generateFreeSpinWheelIndex();
    void playSpinSound(float dt);
    void stopBlastAnim(float dt);
    void setFreeSpinView();
    void freeSpinsGaf(bool show);

    std::vector<QMCElement*> lineElements;
    int multipliers[3] = {};
    int freeSpinWheelSegment = 0;
    int winWheelSegment = 0;
    int wheelsFinished = 0;
    uint64_t freeSpinTotal = 0;
    bool quickStopBlocked = false;
    engine::Sprite* freeSpinPanel = nullptr;
    engine::Sprite* freeSpinWinPanel = nullptr;

  protected:
    bool quickStopAllowed() const override { return !quickStopBlocked; }
    // No near miss or win control while free spins are won or played.
    bool decidesDraw() const override { return freeSpinCount == 0 && !freeSpinMode; }
    float rowOffset(int row, float symbolWidth, float symbolHeight) const override;
    bool restingTilt(int row) const override { return row != 1; }
    int startCode(int reel, int row) const override;
    void resetForSpin() override;
    void placeReelBackground(engine::Sprite* background) override;
    void loadAnimations() override;

  private:
    QMElementView* middleView(int reel) const;
    // The wheel's turn on the symbol's wheel sprite, then done.
    void turnWheel(QMElementView* view, float delay, int segment,
                   const std::function<void()>& done);
    void wheelDone(int count, bool freeSpins);
    void setSpinButtonImages(bool freeSpins);
    // Free-spin mode ends; the total won in it is credited first.
    void endFreeSpins();
};
