#pragma once

#include "machines/classic_slide/SlideMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2023: a magnet on the middle line pulls every blank side reel one stop under a
// lightning, so that the symbol beside the blank is paid; the draw keeps wilds off the middle
// reel and magnets off the side reels.
class ZXKMagnetSlide : public SlideMachine {
  public:
    static constexpr int kStaticSound = 1089;
    static constexpr int kLightningZOrder = 100;

    static ZXKMagnetSlide* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKMagnetSlide(int machineCode);

    void generateResult(int reelSet) override;
    void calculatePayment(bool final) override;
    // A false win leaves the draw as it is.
    void setFalseWin() override {}
    void setWinAnimation(int kind, int screenIndex) override;

    bool getPostStopSliding() override;
    // The pull of the stops and, in the credit pass, of the result entries.
    virtual void changeResults(bool forecast);
    void changeResults() override { changeResults(false); }
    // The lightning over the middle reel toward one side, and the static sound.
    virtual void setLighteningGAF(bool leftReel, bool pullUp);

    // The stops as drawn, put back after the forecast.
    int savedStops[3] = {-1, -1, -1};

  protected:
    bool drawEndsWith(const int32_t* weights) const override;

  private:
    // The place of reel i's window on the layer, shifted as the grid's scale shifts it.
    engine::Vec2 windowOf(int reel) const;
};
