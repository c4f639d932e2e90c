#pragma once

#include <cstdint>
#include <vector>

#include "machines/classic_hold/ClassicMachine.h"
#include "machines/classic_hold/FeatureRound.h"
#include "machines/classic_hold/ZXKRespinRules.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

class QMElemnt;

// Machine 2010: 45 stops, plain wilds only on the side reels and respin wilds only on the
// middle one. A respin wild on the line wiggles, gives way to the plain wild of its
// multiplier, and the side reels spin once more for free; the spin and the respin both pay.
class ZXKRespin : public ClassicMachine, public FeatureRound {
  public:
    static constexpr int kGlowTag = 2412;
    static constexpr int kAnnouncementTag = 2413;

    static ZXKRespin* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKRespin(int code);

    void generateResult(int reelSet) override;
    void checkValueClintAndServer(engine::ValueMap record) override;
    void changeTotalProbabilities() override;
    void calculatePayment(bool final) override;
    void checkExcitement() override;
    void updateServerDataOnMachine() override;
    void rollUpdator(float dt) override;
    void reelStopper(float dt) override;
    std::vector<engine::Sprite*> setResult(int stop, int reel, int reelSet) override;
    void setWinAnimation(int kind, int screenIndex) override;
    void setSlotScrns(int reelSet) override;
    void machineRecordReply(const engine::Value& reply) override;
    void lineCodes(int reelSet, int* codes) const override;

    // The respin's draw of the side reels.
    virtual void generateResultWild();
    virtual void setWildAnimation(QMElemnt* wild);
    virtual void wildAnimCB(engine::Node* node);
    virtual void setDummyWild();
    virtual void animCB(engine::Node* node);

    // A respin was announced and has not been paid yet.
    bool isRespinRunning() const { return respinRunning; }
    bool roundRunning() const override { return wildAnimating || respinRunning; }
    uint64_t roundWin() const override { return wonInRound; }

    int32_t respinStrip[ZXKRespinRules::kStops] = {};
    int paymentPassCount = 0;
    QMElemnt* respinWild = nullptr;  // not owned
    QMElemnt* dummyWild = nullptr;   // not owned

  protected:
    void resetForSpin() override;
    bool schedulesAutoSpin() const override { return !isRolling && !wildAnimating; }

  private:
    void scheduleAutoSpin();
    // The middle reel window's centre on the machine layer.
    engine::Vec2 middleWindowCentre() const;

    // Set from the respin's start to its payment; the pass count alone also counts forecasts.
    bool respinRunning = false;
    uint64_t wonInRound = 0;
};
