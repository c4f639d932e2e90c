#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "machines/classic_hold/ClassicMachine.h"
#include "machines/classic_hold/FeatureRound.h"
#include "machines/classic_hold/ReelWindowHighlight.h"

// The scene of the rewind machines 2002 and 2016: after a paying spin without an excitement
// pair the machine may replay the result one to three times for free, the reels turning
// backwards and stopping right to left, each replay paying again. The twins differ only in
// their rules, odds and highlight art.
class LightningRewindMachine : public ClassicMachine, public FeatureRound {
  public:
    static constexpr int kBackdropTag = 2311;
    static constexpr int kEmblemTag = 2310;

    struct Rewind {
        int divisor = 12;                   // a series starts when (r mod 100) mod divisor is 0
        bool withheldByWinControl = false;  // a draw kept over win control's limit rolls none
        ReelWindowHighlight::Look look;
    };

    LightningRewindMachine(const Profile& profile, const Rewind& rewind);

    void calculatePayment(bool final) override;
    void checkExcitement() override;
    void setWinAnimation(int kind, int screenIndex) override;
    std::vector<engine::Sprite*> setResult(int stop, int reel, int reelSet) override;
    virtual void setReversalAnim();
    virtual void reversalAnimCB(engine::Node* node);

    int getReversalCount() const { return reversalCount; }
    bool getExcitementShown() const { return excitementShown; }
    // The rewinds of the running series, counted when it started; 0 without one.
    int getSeriesLength() const { return seriesLength; }
    bool roundRunning() const override { return haveReversal; }
    uint64_t roundWin() const override { return wonInRound; }

    // The rewind roll's draws; the shared generator when empty (tests script them).
    std::function<uint32_t()> rollDraws;

  protected:
    void resetForSpin() override;
    bool takesBet() const override { return !haveReversal; }
    // The rewind rule at the end of the win highlight.
    void rollForRewind();

    Rewind rewind;
    bool excitementShown = false;
    int reversalCount = 0;
    int seriesLength = 0;
    uint64_t wonInRound = 0;
};
