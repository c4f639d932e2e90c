#pragma once

#include "machines/classic_plain/PlainClassicMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2003: four screens of three reels spun together for four times the bet, each paid
// by machine 2001's rules; losing screens darken, winning ones glow. No near miss, win
// control, strategy win, anticipation or flash.
class ZXKXMultipliers : public PlainClassicMachine {
  public:
    static constexpr int kScreens = 4;
    static constexpr int kWinMark = 2407;

    static ZXKXMultipliers* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKXMultipliers(int code);

    void generateResult(int reelSet) override;
    void calculatePayment(bool final) override;
    void setGameBG(int step) override;
    std::vector<engine::Sprite*> setResult(int stop, int reel, int reelSet) override;
    void placeResultIn(std::vector<engine::Sprite*>& row, int stop, int reel, int reelSet) final;
    void setWinAnimation(int kind, int screenIndex) override;
    void setSlotScrns(int reelSet) override;

    int screensCreated = 0;
    bool highlightDone = false;
};
