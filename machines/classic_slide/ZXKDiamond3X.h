#pragma once

#include <cstdint>

#include "machines/classic_hold/ClassicMachine.h"
#include "machines/classic_slide/ZXKDiamond3XRules.h"

namespace engine {
class Node;
class Ref;
class Scene;
}  // namespace engine

// Machine 2006: the bonus symbol on the third reel holds the result back and opens a
// sixteen-segment prize wheel; its button draws the prize, paid in bets on top of the line.
class ZXKDiamond3X : public ClassicMachine {
  public:
    static constexpr int kWheelTag = 2311;
    static constexpr int kWheelArtTag = 2314;
    static constexpr int kPointerTag = 2316;
    static constexpr int kWheelButtonTag = 2214;

    static ZXKDiamond3X* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKDiamond3X(int machineCode);

    void generateResult(int reelSet) override;
    void calculatePayment(bool final) override;
    void rollUpdator(float dt) override;
    void setWinAnimation(int kind, int screenIndex) override {
        GameScene::setWinAnimation(kind, screenIndex);
    }

    void setBonusExcitementAnim();
    void stopBonusExcitement(float dt);
    void setBonusWheel();
    void bonusMenuCB(engine::Ref* sender);
    void bonusWheelCB(engine::Node* wheel);
    void removeWheelCB(engine::Node* node);

    // The wheel's label of the amount it adds, the full 64-bit product.
    static std::string prizeAmountText(uint64_t amount);

    bool bonusPending = false;
    int wheelSegment = 0;
    int32_t wheelPrize = 0;
    // Set by the wheel button's first press, cleared as the wheel closes: one draw a wheel.
    bool wheelSpinning = false;

  protected:
    void resetForSpin() override { bonusPending = false; }
    bool drawEndsWith(const int32_t* weights) const override {
        return ZXKDiamond3XRules::drawEnds(weights, strip);
    }

  private:
    engine::Node* wheelPart(int tag) const;
    std::string folderImage(const char* name) const;
};
