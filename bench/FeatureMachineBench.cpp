// The machines with a feature: a whole spin through the scene with its feature round left
// out of the time, and the exact return of every machine at every level.

#include <benchmark/benchmark.h>

#include "app/GameManager.h"
#include "bench/MachineSession.h"
#include "engine/Director.h"
#include "lobby/CustomButton.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "machines/classic_hold/FeatureRound.h"
#include "machines/classic_hold/ZXKWildX.h"
#include "machines/classic_slide/ZXKDiamond3X.h"
#include "machines/classic_plain/PlainMachineModel.h"
#include "machines/classic_slide/SlideMachine.h"
#include "tools/rtp/FeatureModel.h"
#include "tools/rtp/ReturnCalculator.h"

namespace {

const double kFastFrame = 0.1;

// True once a feature round (a multiplier column, rewinds, a respin, free respins, a
// slide, free spins, the prize wheel) has started in the spin.
bool roundStarted(const GameScene* machine) {
    if (const auto* slide = dynamic_cast<const SlideMachine*>(machine)) return !slide->slides.empty();
    const auto* wildx = dynamic_cast<const ZXKWildX*>(machine);
    if (wildx && wildx->getCurrentWildIndx() >= 0) return true;
    const auto* round = dynamic_cast<const FeatureRound*>(machine);
    if (round && round->roundRunning()) return true;
    if (machine->freeSpinMode || machine->freeSpinCount > 0) return true;
    const auto* wheel = dynamic_cast<const ZXKDiamond3X*>(machine);
    return wheel && wheel->bonusPending && machine->activeScreens <= 0;
}

// The prize wheel waits for its button, as for a player.
void pressWheel(GameScene* machine) {
    engine::Node* wheel = machine->getChildByTag(ZXKDiamond3X::kWheelTag);
    if (!wheel) return;
    for (engine::Node* child : wheel->getChildren()) {
        if (!dynamic_cast<engine::Menu*>(child)) continue;
        if (auto* button = dynamic_cast<engine::MenuItem*>(
                child->getChildByTag(ZXKDiamond3X::kWheelButtonTag)))
            button->activate();
    }
}

// The round started plays on: rewinds, respins and free spins by themselves, the wheel by its
// button.
bool roundRuns(const GameScene* machine) {
    const auto* round = dynamic_cast<const FeatureRound*>(machine);
    return machine->isRolling || machine->freeSpinMode || machine->freeSpinCount > 0 ||
           (round && round->roundRunning());
}

// A whole spin from its bet to its credit; a feature round that follows is played out of the
// timing and counted.
void BM_FeatureSceneWholeSpin(benchmark::State& state) {
    bench_support::MachineSession session(&CustomButton::getScene, int(state.range(0)));
    GameScene* machine = session.machine;
    if (!machine || machine->isLoading) {
        state.SkipWithError("the factory has no scene for the machine");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    int64_t rounds = 0;
    for (auto _ : state) {
        machine->spin();
        for (int i = 0; i < 200 && machine->isRolling && !roundStarted(machine); ++i)
            director->step(kFastFrame);
        state.PauseTiming();
        if (roundStarted(machine)) ++rounds;
        for (int i = 0; i < 4000 && roundRuns(machine); ++i) {
            pressWheel(machine);
            director->step(kFastFrame);
        }
        machine->unwaitWinIncrement();
        session.forgetRecords();
        if (machine->getTotalScore() < 1000000) GameManager::getInstance()->setChips(1000000000);
        state.ResumeTiming();
    }
    if (machine->isRolling) state.SkipWithError("a spin did not settle");
    state.counters["feature rounds"] = double(rounds);
}
BENCHMARK(BM_FeatureSceneWholeSpin)
    ->ArgName("machine")
    ->Arg(2017)
    ->Arg(2022)
    ->Arg(2018)
    ->Arg(2009)
    ->Arg(2002)
    ->Arg(2016)
    ->Arg(2010)
    ->Arg(2013)
    ->Arg(2015)
    ->Arg(2004)
    ->Arg(2005)
    ->Arg(2023)
    ->Arg(2019)
    ->Arg(2014)
    ->Arg(2012)
    ->Arg(2006)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_ExactAllWithFeatures(benchmark::State& state) {
    double sum = 0;
    for (auto _ : state) {
        for (const PlainMachineModel& machine : PlainMachineModel::catalogue()) {
            for (int level = 0; level < 5; ++level)
                sum += rtp::ReturnCalculator::exact(machine, level).rtp;
        }
        for (const rtp::FeatureModel* model : rtp::FeatureModel::catalogue()) {
            for (int level = 0; level < 5; ++level) sum += model->exact(level, 0).rtp;
        }
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ExactAllWithFeatures)->Unit(benchmark::kMillisecond);

}  // namespace
