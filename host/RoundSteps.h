#pragma once

#include <cstdint>
#include <memory>
#include <string>

class GameScene;

namespace host {

// What a spin of a machine with feature rounds goes through besides its reels, for the
// autoplay's line: a spin runs from its bet to the end of its round, and the steps it saw
// are named. Each machine family brings its own describer; the catalogue maps codes to them.
class RoundSteps {
  public:
    virtual ~RoundSteps() = default;
    // After every frame from the spin's start until it has settled.
    virtual void watch(const GameScene& /*machine*/) {}
    // True while the round still runs though the reels stand (between a spin and its replay);
    // a machine that is a FeatureRound says so itself.
    virtual bool roundRunning(const GameScene& machine) const;
    // The steps of the spin that settled, then forgotten; empty when it had none.
    virtual std::string take(const GameScene& machine) = 0;
    // What the whole round credited: a FeatureRound's round win, else the current win.
    virtual uint64_t roundWin(const GameScene& machine) const;

    // The describer of a machine code; null for a machine without feature rounds.
    static std::unique_ptr<RoundSteps> forMachine(int machineCode);
};

}  // namespace host
