// The reel-view machines: one frame of 2026 while its reels roll, a paid spin of each through
// its scene, the exact return of both at every level, and a tier-jackpot panel's tick.

#include <benchmark/benchmark.h>

#include "app/GameManager.h"
#include "bench/MachineSession.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "lobby/CustomButton.h"
#include "machines/reel_view/JackpotHandler.h"
#include "machines/reel_view/JackpotView.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/QMReelView.h"
#include "machines/reel_view/ReelViewMachine.h"
#include "machines/reel_view/ReelViewMachineModel.h"
#include "tools/rtp/ReelViewReturn.h"

namespace {

const double kFrame = 1.0 / 60;
const double kFastFrame = 0.1;

// The cast gives null both when the session has no machine and when the machine is of another
// class, so one null test in the callers covers both cases.
ReelViewMachine* reelViewOf(bench_support::MachineSession& session) {
    return dynamic_cast<ReelViewMachine*>(session.machine);
}

// Only the opening is done here; the measuring loop is left to the session, so the checks before
// it stay out of the measured time.
void BM_ReelViewFrameMidSpin(benchmark::State& state) {
    bench_support::MachineSession session(&CustomButton::getScene, 2026);
    ReelViewMachine* machine = reelViewOf(session);
    if (!machine || machine->isLoading) {
        state.SkipWithError("machine 2026 did not open");
        return;
    }
    session.framesMidSpin(state, machine);
}
BENCHMARK(BM_ReelViewFrameMidSpin)->Repetitions(5)->ReportAggregatesOnly(true);

// The machine's code is the benchmark's argument, and it also picks the window put on the reels,
// so a third machine would need its own window here and not just another Arg.
void BM_ReelViewPaidSpin(benchmark::State& state) {
    const int code = int(state.range(0));
    bench_support::MachineSession session(&CustomButton::getScene, code);
    ReelViewMachine* machine = reelViewOf(session);
    if (!machine || machine->isLoading) {
        state.SkipWithError("the machine did not open");
        return;
    }
    // 2026 takes nine codes, with 2104 at indexes 1, 4 and 7, one in each group of three. The
    // other machine takes fifteen, with 2102 at indexes 2, 7 and 12, one in each group of five.
    // The list's length has to suit the matrix it fills.
    const std::vector<int> paying =
        code == 2026 ? std::vector<int>{2148, 2104, 2148, 2148, 2104, 2148, 2148, 2104, 2148}
                     : std::vector<int>{2148, 2148, 2102, 2148, 2148, 2148, 2148, 2102,
                                        2148, 2148, 2148, 2148, 2102, 2148, 2148};
    // The matrix is filled before preStopSetup runs, so that the setup works from the fixed window
    // and not from the drawn codes. A fixed window keeps the work of a spin alike from one
    // iteration to the next.
    session.paidSpins(state, [&] {
        machine->matrix->fillMatrixWithElements(paying);
        machine->preStopSetup();
    });
}
BENCHMARK(BM_ReelViewPaidSpin)
    ->ArgName("machine")
    ->Arg(2026)
    ->Arg(2027)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ReelViewExactFiveLevels(benchmark::State& state) {
    const ReelViewMachineModel* model = ReelViewMachineModel::find(int(state.range(0)));
    double sum = 0;
    for (auto _ : state) {
        // One iteration covers all five levels, so the reported time is their total and not the
        // time of a single level. The model is looked up once, before the loop.
        for (int level = 0; level < 5; ++level)
            sum += rtp::ReelViewReturn::exact(*model, level, 0).rtp;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ReelViewExactFiveLevels)
    ->ArgName("machine")
    ->Arg(2026)
    ->Arg(2027)
    ->Unit(benchmark::kMillisecond);

// One tick of each of the four tiers, and the settings-file writes a minute of 60 frames a
// second gives.
void BM_TierPanelTick(benchmark::State& state) {
    // The session supplies the running scene. The panel is added to that scene, since the frames
    // stepped below reach only what hangs in it.
    bench_support::MachineSession session(&CustomButton::getScene, 2007);
    engine::Director* director = engine::Director::getInstance();
    JackpotHandler* panel = JackpotHandler::create();
    panel->constructUI({}, 0, "fonts/arial.ttf");
    director->getRunningScene()->addChild(panel);
    panel->startJackpot(900, 2028, 3600, true, 0.1f);
    // Counted first, while the tiers still climb: the ticks below soon cap them.
    engine::UserDefault::waitForWriterForTest();
    // The writer has just been waited for, so writes still pending from the opening fall before
    // this count and not into the minute.
    const int before = engine::UserDefault::writeCountForTest();
    for (int i = 0; i < 3600; ++i) director->step(kFrame);
    // The second wait lets the writes of the last frames finish before they are counted; without
    // it the result would depend on the writer's timing.
    engine::UserDefault::waitForWriterForTest();
    state.counters["file_writes_per_minute"] =
        double(engine::UserDefault::writeCountForTest() - before);
    // Worked out, not measured: 60 seconds at a tick every 0.1 s make 600 ticks, and four tiers
    // with four keys each give 600 * 4 * 4 = 9600.
    state.counters["key_writes_per_minute"] = 600.0 * 4 * 4;
    // The views are ticked directly, without the director, so the time holds no scene traversal.
    for (auto _ : state) {
        for (JackpotView* view : panel->views) view->updateJackpot(0.1f);
    }
    panel->stopJackpot();
}
BENCHMARK(BM_TierPanelTick)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
