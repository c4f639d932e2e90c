// The probe machine: one frame while its reels roll, and one whole spin from the bet to the
// credited result.

#include <benchmark/benchmark.h>

#include "bench/MachineSession.h"
#include "engine/Director.h"
#include "tests/support/ProbeMachine.h"

namespace {

using testing_support::ProbeMachine;

const double kFrame = 1.0 / 60;
// The fast clock of the benchmark's spins: ten frames a second of game time.
const double kFastFrame = 0.1;

// The probe's session; the probe also keeps a record of its calls.
class ProbeSession : public bench_support::MachineSession {
  public:
    ProbeSession()
        : MachineSession(&ProbeMachine::createScene, 2001),
          machine(dynamic_cast<ProbeMachine*>(MachineSession::machine)) {
        machine->currentBet = 100;
    }
    void forgetRecords() {
        MachineSession::forgetRecords();
        machine->calls.clear();
    }

    ProbeMachine* machine = nullptr;
};

void BM_ProbeFrameMidSpin(benchmark::State& state) {
    ProbeSession session;
    engine::Director* director = engine::Director::getInstance();
    session.machine->spin();
    // The reels keep rolling: every frame measured is one of a spin in progress.
    session.machine->unschedule(schedule_selector(GameScene::reelStopper));
    director->step(kFrame);
    long frames = 0;
    for (auto _ : state) {
        director->step(kFrame);
        if (++frames % 4096 == 0) session.forgetRecords();
    }
    if (!session.machine->slotScreens[0] || !session.machine->isRolling ||
        session.machine->activeScreens != 1) {
        state.SkipWithError("no reels rolling");
    }
}
BENCHMARK(BM_ProbeFrameMidSpin)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ProbeWholeSpin(benchmark::State& state) {
    ProbeSession session;
    ProbeMachine* machine = session.machine;
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        // Twice the bet on the line: the result is credited and counts up.
        for (int reel = 0; reel < 3; ++reel) machine->scriptedStops.push_back(4);
        machine->spin();
        for (int i = 0; i < 100 && machine->isRolling; ++i) director->step(kFastFrame);
        machine->unwaitWinIncrement();
        session.forgetRecords();
    }
    if (machine->currentWin == 0) state.SkipWithError("the spin paid nothing");
    benchmark::DoNotOptimize(machine->totalScore);
}
BENCHMARK(BM_ProbeWholeSpin)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

// The test-support library the benchmarks link carries a test runner's main; this one runs
// the benchmarks of every file here.
BENCHMARK_MAIN();
