#pragma once

#include <deque>
#include <string>
#include <vector>

#include "slot/GameScene.h"

namespace testing_support {

// A machine for tests only: one reel set of three reels on a fixed 36-stop strip with fixed
// weights, paying the bet times its code's multiplier when the three line symbols match. It
// records which machine operations ran so tests can follow the base scene's calls.
class ProbeMachine : public GameScene {
  public:
    static constexpr int kStops = 36;
    // Any machine code may be probed; 2001 plays as an ordinary classic machine.
    static ProbeMachine* create(int machineCode = 2001);
    // An empty scene holding a new probe, as the machine factory makes it.
    static engine::Scene* createScene(int machineCode = 2001);

    // Without loading the probe stays an untagged layer that never asks for its record.
    explicit ProbeMachine(int machineCode, bool startLoading = true);

    // The fixed strip: codes 2101-2108 in turn; the middle-line multiplier of each code.
    static int stripCode(int stop);
    static uint64_t multiplierOf(int code);
    // The code reel r of reel set s shows on the line for the drawn stops.
    int lineCode(int reelSet, int reel) const;

    void generateResult(int reelSet) override;
    void changeTotalProbabilities() override;
    void calculatePayment(bool final) override;
    void checkExcitement() override;
    void checkFadeInOut(int reelStopped) override;
    void quickResetAndUpdateUI() override;
    void updateServerDataOnMachine() override;
    void rollUpdator(float dt) override;
    void setFalseWin() override;
    std::vector<engine::Sprite*> setResult(int stop, int reel, int reelSet) override;
    void spin() override;
    void setSlotScrns(int reelSet) override;
    void setGameBG(int step) override;
    void parsetMachineRelatedData(engine::ValueMap record) override;
    void checkValueClintAndServer(engine::ValueMap record) override;
    bool isReelHeld(int reel) const override;

    // Tests: the stops of the next draws (three per reel set), taken before any weighted draw.
    std::deque<int> scriptedStops;
    // The machine operations in the order they ran, with their argument where they take one.
    std::vector<std::string> calls;
    // The strip the machine plays, copied from a valid server strip.
    std::vector<int> strip;
    bool heldReels[3] = {false, false, false};
    int grids = 0;  // reel grids built
};

}  // namespace testing_support
