// The plain machines' whole spin through their scenes, as the machine factory makes them: the
// bet, the draw, the reels rolling and stopping on the game clock at the fast 0.1 s frame and at
// the host's 1/60 s, the pay and its credit.

#include <benchmark/benchmark.h>

#include "app/GameManager.h"
#include "bench/MachineSession.h"
#include "engine/Director.h"
#include "lobby/CustomButton.h"

namespace {

// The second arg: frames a second of game time, 10 for the fast clock, 60 for the host's own.
void BM_PlainSceneWholeSpin(benchmark::State& state) {
    const double frame = 1.0 / double(state.range(1));
    // Thirty seconds of game time bound a spin, anticipation and all.
    const int frames = int(30 * state.range(1));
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
        for (int i = 0; i < frames && machine->isRolling; ++i) director->step(frame);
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
    ->ArgNames({"machine", "fps"})
    ->ArgsProduct({{2007, 2025, 2008, 2001, 2003, 2011, 2024, 2021, 2020}, {10, 60}})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A spin and the pause auto-spin leaves before the next (1.0 s, 1.5 s after a win) at the
// host's 1/60 s frames: the win shown, its count-up and its sparks included, as in a session.
void BM_PlainSceneSpinAndPause(benchmark::State& state) {
    bench_support::MachineSession session(&CustomButton::getScene, int(state.range(0)));
    GameScene* machine = session.machine;
    if (!machine || machine->isLoading) {
        state.SkipWithError("the factory has no scene for the machine");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const double frame = 1.0 / 60;
    uint64_t won = 0;
    for (auto _ : state) {
        machine->spin();
        for (int i = 0; i < 1800 && machine->isRolling; ++i) director->step(frame);
        const uint64_t win = machine->getCurrentWin();
        won += win;
        const int pause = win != 0 ? 90 : 60;
        for (int i = 0; i < pause; ++i) director->step(frame);
        machine->unwaitWinIncrement();
        session.forgetRecords();
        if (machine->getTotalScore() < 1000000) GameManager::getInstance()->setChips(1000000000);
    }
    if (machine->isRolling) state.SkipWithError("a spin did not settle");
    benchmark::DoNotOptimize(won);
}
BENCHMARK(BM_PlainSceneSpinAndPause)
    ->ArgName("machine")
    ->Arg(2007)
    ->Arg(2003)
    ->Arg(2024)
    ->Arg(2021)
    ->Arg(2020)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
