// The plain machines' whole spin through their scenes, as the machine factory makes them: the
// bet, the draw, the reels rolling and stopping on the game clock at the fast 0.1 s frame and at
// the host's 1/60 s, the pay and its credit.

#include <benchmark/benchmark.h>

#include "app/GameManager.h"
#include "bench/MachineSession.h"
#include "engine/Director.h"
#include "lobby/CustomButton.h"

namespace {

// The machine the factory opened for the benchmark; none skips it.
GameScene* openedMachine(bench_support::MachineSession& session, benchmark::State& state) {
    GameScene* machine = session.machine;
    if (machine && !machine->isLoading) return machine;
    state.SkipWithError("the factory has no scene for the machine");
    return nullptr;
}

// One spin played to its settled reels at the frame; answers its win. Out of line, so that a
// profiler can count the instructions of a spin alone.
[[gnu::noinline]] uint64_t playSpin(GameScene* machine, double frame) {
    engine::Director* director = engine::Director::getInstance();
    // Thirty seconds of game time bound a spin, anticipation and all.
    const int frames = int(30 / frame);
    machine->spin();
    for (int i = 0; i < frames && machine->isRolling; ++i) director->step(frame);
    return machine->getCurrentWin();
}

// Ready for the next spin: the count-up released, the records of calls and the chips kept
// small and high whatever the machine pays.
void readyForNextSpin(bench_support::MachineSession& session, GameScene* machine) {
    machine->unwaitWinIncrement();
    session.forgetRecords();
    if (machine->getTotalScore() < 1000000) GameManager::getInstance()->setChips(1000000000);
}

// The second arg: frames a second of game time, 10 for the fast clock, 60 for the host's own.
void BM_PlainSceneWholeSpin(benchmark::State& state) {
    const double frame = 1.0 / double(state.range(1));
    bench_support::MachineSession session(&CustomButton::getScene, int(state.range(0)));
    GameScene* machine = openedMachine(session, state);
    if (!machine) return;
    uint64_t won = 0;
    for (auto _ : state) {
        won += playSpin(machine, frame);
        readyForNextSpin(session, machine);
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
    const double frame = 1.0 / 60;
    bench_support::MachineSession session(&CustomButton::getScene, int(state.range(0)));
    GameScene* machine = openedMachine(session, state);
    if (!machine) return;
    engine::Director* director = engine::Director::getInstance();
    uint64_t won = 0;
    for (auto _ : state) {
        const uint64_t win = playSpin(machine, frame);
        won += win;
        const int pause = win != 0 ? 90 : 60;
        for (int i = 0; i < pause; ++i) director->step(frame);
        readyForNextSpin(session, machine);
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
