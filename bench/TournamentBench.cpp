// One frame of the probe machine mid-spin with the three tournaments on its panel, their
// clocks running; and the same with the day's challenge bar and the on-boarding panel beside.

#include <benchmark/benchmark.h>

#include "app/GameApplication.h"
#include "bench/MachineSession.h"
#include "engagement/QMOnBoarding.h"
#include "engagement/QMOnBoardingUI.h"
#include "engagement/QMTournament.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "tests/support/ProbeMachine.h"

namespace {

using testing_support::ProbeMachine;

// Both benchmarks share this body and differ only in engagementPanels, so the gap between their
// times is the cost of the challenge bar and the on-boarding panel. The setup runs again for each
// repetition.
void frameMidSpinWithTournaments(benchmark::State& state, bool engagementPanels) {
    bench_support::MachineSession session(&ProbeMachine::createScene, 2001);
    auto* machine = dynamic_cast<ProbeMachine*>(session.machine);
    if (!machine) {
        state.SkipWithError("no machine");
        return;
    }
    if (engagementPanels) {
        // As a machine opened during the on-boarding has them.
        if (!machine->challengeButton) machine->setupDailyChanllengeUI();
        // The on-boarding object is a singleton that outlives a repetition, so its missions are
        // emptied before the setup and cannot carry over from the run before.
        QMOnBoarding::getInstance()->missions.clear();
        QMOnBoarding::getInstance()->setupForUserOnBoardingTask();
        if (!machine->onBoardingUI) {
            machine->onBoardingUI = QMOnBoardingUI::create(false);
            if (machine->onBoardingUI) {
                // The machine's code is set before the multipliers are set up and before the panel
                // joins the scene.
                machine->onBoardingUI->machineCode = machine->machineCode;
                machine->onBoardingUI->setUpUIMultipliers();
                machine->addChild(machine->onBoardingUI, 71);
            }
        }
        // Creating the panel can yield null, so both are tested again; otherwise the benchmark
        // could time a bare machine under this name.
        if (!machine->challengeButton || !machine->onBoardingUI) {
            state.SkipWithError("no challenge bar or on-boarding panel");
            return;
        }
    }
    machine->currentBet = 100;
    session.app->initiateTournament(0);
    engine::Node* panel = machine;
    // Without a tournament base the machine itself holds the tournaments, so they are in the
    // stepped scene either way.
    if (machine->tournamentBase) panel = machine->tournamentBase;
    for (QMTournament* tournament : session.app->tournaments) {
        panel->addChild(tournament);
        tournament->setSch();
    }
    machine->setCurrentTournament();
    engine::Director* director = engine::Director::getInstance();
    machine->spin();
    // With its stopper unscheduled the spin does not settle, and every timed frame has rolling
    // reels. The check after the loop reports an error if they stopped all the same.
    machine->unschedule(schedule_selector(GameScene::reelStopper));
    // One untimed frame takes up the work that follows the start of a spin.
    director->step(1.0 / 60);
    long frames = 0;
    for (auto _ : state) {
        director->step(1.0 / 60);
        // Every 68 s of frames the clocks are wound back, so no round ever ends.
        if (++frames % 4096 == 0) {
            // The upkeep is kept off the clock. Besides the tournaments it empties the session's
            // records and the machine's list of calls, which would otherwise grow with the number
            // of iterations.
            state.PauseTiming();
            session.forgetRecords();
            machine->calls.clear();
            for (QMTournament* tournament : session.app->tournaments) {
                tournament->ticks = 0;
                // Five minutes is far more than the 68 seconds until the next winding back.
                tournament->minutes = 5;
                tournament->seconds = 0;
            }
            state.ResumeTiming();
        }
    }
    if (!machine->isRolling) state.SkipWithError("no reels rolling");
}

void BM_ProbeFrameMidSpinWithTournaments(benchmark::State& state) {
    frameMidSpinWithTournaments(state, false);
}
BENCHMARK(BM_ProbeFrameMidSpinWithTournaments)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ProbeFrameMidSpinWithTournamentsChallengeAndOnBoarding(benchmark::State& state) {
    frameMidSpinWithTournaments(state, true);
}
BENCHMARK(BM_ProbeFrameMidSpinWithTournamentsChallengeAndOnBoarding)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
