// The lobby's build: the longest tick of its staged build, one step a tick, and a frame of
// the built lobby with its 28 machine buttons.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/QMUserDefault.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"

namespace {

// The lobby order and unlock levels a player gets without a server.
void serverLists() {
    ServerData* server = ServerData::getInstance();
    server->machine_order = {2001, 2013, 2017, 2028, 2027, 2018, 2002, 2023, 2026, 2009,
                             2025, 2005, 2019, 2014, 2011, 2022, 2003, 2006, 2021, 2010,
                             2015, 2012, 2004, 2008, 2016, 2007, 2020, 2024};
    server->level_array = {0,  0,  0,  2,   5,   8,   10,  12,  15,  22,  30,  40,  50,  55,
                           70, 80, 90, 110, 135, 160, 190, 220, 260, 300, 350, 410, 480, 560};
}

void BM_LobbyLongestBuildTick(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    serverLists();
    // Every read of the steady clock passes the build's budget: one step a tick, as on a
    // device whose steps each take longer than it.
    engine::Clock::setSteadyStepPerRead(Lobby::kBuildBudgetMicros + 1);
    double longest = 0;
    for (auto _ : state) {
        Lobby* lobby = Lobby::create(0);
        lobby->retain();
        lobby->unschedule(Lobby::loaderTick());
        double worst = 0;
        while (!lobby->isBuilt()) {
            auto start = std::chrono::steady_clock::now();
            lobby->updateLoadingResource(0);
            worst = std::max(
                worst,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        longest = std::max(longest, worst);
        state.SetIterationTime(worst);
        lobby->unscheduleTopbar();
        lobby->release();
        PopUps::getInstance()->popupQueue.clear();
    }
    state.counters["longest_tick_us"] = longest * 1e6;
    engine::Clock::reset();
    director->reset();
}
BENCHMARK(BM_LobbyLongestBuildTick)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

void BM_BuiltLobbyFrame(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    serverLists();
    director->runWithScene(Lobby::createScene(0));
    director->advance(0);
    director->advance(1.0 / 60.0);
    auto* lobby = dynamic_cast<Lobby*>(director->getRunningScene()->getChildByTag(LOBBY_LAYER_TAG));
    if (!lobby || !lobby->isBuilt()) state.SkipWithError("the lobby did not build");
    for (auto _ : state) director->step(1.0 / 60.0);
    director->reset();
    PopUps::getInstance()->popupQueue.clear();
}
BENCHMARK(BM_BuiltLobbyFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
