// The plain machines' whole spin through their scenes, as the machine factory makes them: the
// bet, the draw, the reels rolling and stopping on the fast clock, the pay and its credit.

#include <benchmark/benchmark.h>

#include "app/GameManager.h"
#include "bench/MachineSession.h"
#include "engine/Director.h"
#include "lobby/CustomButton.h"

namespace {

// The fast clock: ten frames a second of game time.
const double kFastFrame = 0.1;

void BM_PlainSceneWholeSpin(benchmark::State& state) {
    bench_support::MachineSession session(&CustomButton::getScene, int(state.range(0)));
    GameScene* machine = session.machine;
    if (!machine || machine->isLoading) {
        state.SkipWithError("the factory has no scene for the machine");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    uint64_t won = 0;
    for (auto _ : state) {
        machine->spin();
        for (int i = 0; i < 200 && machine->isRolling; ++i) director->step(kFastFrame);
        won += machine->getCurrentWin();
        machine->unwaitWinIncrement();
        session.forgetRecords();
        // Wins keep the chips up; this keeps them up whatever the machine pays.
        if (machine->getTotalScore() < 1000000) GameManager::getInstance()->setChips(1000000000);
    }
    if (machine->isRolling) state.SkipWithError("a spin did not settle");
    benchmark::DoNotOptimize(won);
    state.counters["return"] =
        double(won) / (double(state.iterations()) * machine->currentBet * machine->totalSlots);
}
BENCHMARK(BM_PlainSceneWholeSpin)
    ->ArgName("machine")
    ->Arg(2007)
    ->Arg(2025)
    ->Arg(2008)
    ->Arg(2001)
    ->Arg(2003)
    ->Arg(2011)
    ->Arg(2024)
    ->Arg(2021)
    ->Arg(2020)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
