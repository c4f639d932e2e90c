// Machine 2028: a paid spin through its scene, one frame while its reels roll, a whole round
// with its collection and free spins on the fast clock, and its exact return at every level.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/GameManager.h"
#include "bench/MachineSession.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "lobby/CustomButton.h"
#include "machines/reel_view/JackpotHandler.h"
#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/QMReelView.h"
#include "machines/reel_view/ReelViewMachineModel.h"
#include "machines/reel_view/ZXKPowerRespin.h"
#include "tools/rtp/PowerRespinReturn.h"

namespace {

const double kFastFrame = 0.1;

ZXKPowerRespin* powerOf(bench_support::MachineSession& session) {
    return dynamic_cast<ZXKPowerRespin*>(session.machine);
}

void putWindow(ZXKPowerRespin* machine, const std::vector<int>& codes) {
    machine->matrix->fillMatrixWithElements(codes);
    machine->reLayoutSlotViewElements();
}

void BM_PowerRespinPaidSpin(benchmark::State& state) {
    bench_support::MachineSession session(&CustomButton::getScene, 2028);
    ZXKPowerRespin* machine = powerOf(session);
    if (!machine || machine->isLoading) {
        state.SkipWithError("machine 2028 did not open");
        return;
    }
    const std::vector<int> paying = {2148, 2148, 2102, 2148, 2148, 2148, 2148, 2102,
                                     2148, 2148, 2148, 2148, 2102, 2148, 2148};
    // tiers:0 pauses the tier jackpots, whose every tick writes four settings keys a tier.
    if (state.range(0) == 0) machine->jackpotHandler->stopJackpot();
    session.paidSpins(state, [&] { putWindow(machine, paying); });
}
BENCHMARK(BM_PowerRespinPaidSpin)->ArgName("tiers")->Arg(1)->Arg(0)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PowerRespinFrameMidSpin(benchmark::State& state) {
    bench_support::MachineSession session(&CustomButton::getScene, 2028);
    ZXKPowerRespin* machine = powerOf(session);
    if (!machine || machine->isLoading) {
        state.SkipWithError("machine 2028 did not open");
        return;
    }
    // tiers:0 pauses the tier jackpots, whose every tick writes four settings keys a tier.
    if (state.range(0) == 0) machine->jackpotHandler->stopJackpot();
    session.framesMidSpin(state, machine);
}
BENCHMARK(BM_PowerRespinFrameMidSpin)->ArgName("tiers")->Arg(1)->Arg(0)->Repetitions(5)->ReportAggregatesOnly(true);

// A triggering spin of three coins, a major and a free-spin coin, its respins on the drawn
// windows, the collection with the popup's button pressed, and the free spins it wins.
void BM_PowerRespinWholeRound(benchmark::State& state) {
    bench_support::MachineSession session(&CustomButton::getScene, 2028);
    ZXKPowerRespin* machine = powerOf(session);
    if (!machine || machine->isLoading) {
        state.SkipWithError("machine 2028 did not open");
        return;
    }
    const std::vector<int> trigger = {2148, 2116, 2148, 2145, 2148, 2148, 2116, 2118,
                                      2148, 2148, 2148, 2148, 2116, 2148, 2148};
    engine::Director* director = engine::Director::getInstance();
    int64_t freeSpins = 0;
    for (auto _ : state) {
        machine->spin();
        putWindow(machine, trigger);
        for (int i = 0; i < 20000; ++i) {
            director->step(kFastFrame);
            if (auto* button = dynamic_cast<engine::ui::Button*>(
                    machine->getChildByTag(ZXKPowerRespin::kCollectButtonTag)))
                button->dispatchTouchEvent(engine::ui::Widget::TouchEventType::ENDED);
            if (!machine->isRolling && !machine->powerRespinActive && !machine->freeSpinMode &&
                machine->freeSpinCount == 0)
                break;
        }
        freeSpins += machine->lastRoundFreeSpins;
        machine->unwaitWinIncrement();
        session.forgetRecords();
        if (machine->getTotalScore() < 1000000) GameManager::getInstance()->setChips(1000000000);
    }
    if (machine->powerRespinActive || machine->freeSpinMode)
        state.SkipWithError("a round did not end");
    state.counters["free_spins_a_round"] =
        benchmark::Counter(double(freeSpins), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PowerRespinWholeRound)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMillisecond);

void BM_PowerRespinExactFiveLevels(benchmark::State& state) {
    const ReelViewMachineModel* model = ReelViewMachineModel::find(2028);
    double sum = 0;
    for (auto _ : state) {
        for (int level = 0; level < 5; ++level)
            sum += rtp::PowerRespinReturn::exact(*model, level, 0, 0.9).rtp;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PowerRespinExactFiveLevels)->Unit(benchmark::kMillisecond);

}  // namespace
