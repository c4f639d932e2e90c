// A frame of the built lobby while its coins fly and count up and the carousel pages.

#include <benchmark/benchmark.h>

#include "app/GameManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "lobby/JXSlidingModule.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"

namespace {

void BM_LobbyFrameDuringCoinFlight(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    GameManager::getInstance()->chipsAccount().setChips(100000, ChipsSource::Set);
    director->runWithScene(Lobby::createScene(0));
    director->advance(0);
    director->advance(1.0 / 60.0);
    auto* lobby = dynamic_cast<Lobby*>(director->getRunningScene()->getChildByTag(LOBBY_LAYER_TAG));
    if (!lobby || !lobby->isBuilt() || !lobby->carousel) {
        state.SkipWithError("the lobby did not build");
        return;
    }
    // Three pages at least, so the carousel turns back and forth all along.
    while (lobby->carousel->paging.pageCount < 3) {
        lobby->carousel->addBuyPageSlideToPageView();
        lobby->carousel->addTotalPageSize();
    }
    for (auto _ : state) {
        if (!lobby->isCoinFlightRunning() && !lobby->isCountingUp()) {
            state.PauseTiming();
            if (lobby->creditCoins(1000, ChipsSource::Reward, CountUpCaller::Reward))
                lobby->coinsAnimation(BUTTON_CLICK_FREE_COINS, 1000, false);
            state.ResumeTiming();
        }
        director->step(1.0 / 60.0);
    }
    director->reset();
    PopUps::getInstance()->popupQueue.clear();
}
BENCHMARK(BM_LobbyFrameDuringCoinFlight)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
