#pragma once

#include <cstdint>
#include <vector>

#include "machines/classic_hold/ClassicMachine.h"
#include "machines/classic_hold/FeatureRound.h"
#include "machines/classic_hold/ReelWindowHighlight.h"
#include "machines/classic_hold/SpinSeriesRules.h"

class QMElemnt;

// The scene of the series machines 2013 and 2015: the spin symbol on the middle reel's line
// holds that reel, and the side reels spin for free, one respin after the other, until one
// wins; the series reports once, with its winning respin. The twins differ in their rules,
// their highlight art and 2013's scripted first win.
class SpinTillYouWinMachine : public ClassicMachine, public FeatureRound {
  public:
    SpinTillYouWinMachine(const Profile& profile, const ReelWindowHighlight::Look& look,
                          const ScriptedWin* lowBetScript);

    void generateResult(int reelSet) override;
    void calculatePayment(bool final) override;
    void setWinAnimation(int kind, int screenIndex) override;
    bool isReelHeld(int reel) const override { return reel == 1 && series.active > 0; }
    virtual int getSpinTillYouWinActive() const { return series.active; }
    virtual void setSpinTillYouWinActive(int active) { series.active = active; }

    bool roundRunning() const override { return series.active > 0; }
    uint64_t roundWin() const override { return wonInRound; }
    // The free respins of the running or last series.
    int getFreeRespins() const { return freeRespins; }

    QMElemnt* spinSymbolSprite = nullptr;  // not owned

  protected:
    bool takesBet() const override { return series.active <= 0; }
    bool schedulesAutoSpin() const override { return !isRolling && series.active <= 0; }
    void resetForSpin() override;
    const ScriptedWin* scriptedWin() const override;
    // A table must leave each side reel a stop other than the spin symbol.
    bool drawEndsWith(const int32_t* weights) const override;
    // A server strip is refused when with it some table would leave a side reel no stop.
    void updateServerDataOnMachine() override;

  private:
    // The end of a credit pass: the report, or the symbol's turn and the next free respin.
    void afterCredit(uint64_t win);
    void setSpinButtonTextures(bool autoSpin);

    ReelWindowHighlight::Look look;
    SpinSeriesRules::State series;
    // 2013's scripted stops: the low-bet triple; the high-bet one is chosen per spin.
    const ScriptedWin* scripts = nullptr;
    mutable ScriptedWin script{};
    uint64_t wonInRound = 0;
    int freeRespins = 0;
};
