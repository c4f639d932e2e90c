#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "engine/AssetCatalog.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/network/HttpClient.h"
#include "engine/network/ScriptedTransport.h"
#include "lobby/LayerTags.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"

namespace bench_support {

// A fresh game with one machine built and showing; answers no request and reaches no network.
class MachineSession {
  public:
    // The scene as the machine factory makes it; none leaves machine null.
    explicit MachineSession(engine::Scene* (*makeScene)(int machineCode), int machineCode) {
        engine::Director::getInstance()->reset();
        engine::network::HttpClient::destroyInstance();
        engine::network::ScriptedTransport::install();
        engine::Random::seed(5489);
        engine::AssetCatalog::getInstance()->setActive(false);
        char pattern[] = "/tmp/slots-bench-XXXXXX";
        if (char* dir = mkdtemp(pattern)) {
            engine::FileUtils::getInstance()->setWritablePath(std::string(dir) + "/");
        }
        app = new GameApplication();
        GameManager::getInstance()->setChips(1000000000);
        engine::Scene* scene = makeScene(machineCode);
        if (!scene) return;
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(scene);
        director->advance(0);
        machine = dynamic_cast<GameScene*>(scene->getChildren().front());
        for (int i = 0; machine && i < 100 && machine->getTag() != MACHINE_LAYER_TAG; ++i) {
            director->advance(0);
        }
        // No scene was left behind to lower it.
        app->setChangingScene(false);
    }
    ~MachineSession() {
        engine::Director::getInstance()->reset();
        engine::network::HttpClient::destroyInstance();
        delete app;
    }
    // The records of calls that tests read grow with every spin.
    void forgetRecords() {
        ServerData::getInstance()->clearSentCallsForTest();
        engine::AudioEngine::clearCalls();
        engine::Log::clear();
    }

    // Spins of the machine, each paid by the window that putWindow lays on its reels before
    // they stop and settled on 0.1 s frames; the chips are topped up as they run low. Answers
    // the sum of the wins.
    template <class PutWindow>
    uint64_t paidSpins(benchmark::State& state, PutWindow putWindow) {
        engine::Director* director = engine::Director::getInstance();
        uint64_t won = 0;
        for (auto _ : state) {
            machine->spin();
            putWindow();
            for (int i = 0; i < 200 && machine->isRolling; ++i) director->step(0.1);
            won += machine->getCurrentWin();
            machine->unwaitWinIncrement();
            forgetRecords();
            if (machine->getTotalScore() < 1000000) GameManager::getInstance()->setChips(1000000000);
        }
        if (machine->isRolling) state.SkipWithError("a spin did not settle");
        if (won == 0) state.SkipWithError("no spin paid");
        benchmark::DoNotOptimize(won);
        return won;
    }

    // Frames of 1/60 s while a reel-view machine's reels roll: its stops are cancelled, so the
    // reels roll on for as long as the benchmark runs.
    template <class ReelViewMachineType>
    void framesMidSpin(benchmark::State& state, ReelViewMachineType* reelView) {
        engine::Director* director = engine::Director::getInstance();
        reelView->spin();
        for (auto* view : reelView->reelViews) view->stopAllActions();
        for (int i = 0; i < 20; ++i) director->step(1.0 / 60);
        for (auto _ : state) director->step(1.0 / 60);
        if (!reelView->isRolling) state.SkipWithError("the reels stopped");
        forgetRecords();
    }

    GameApplication* app = nullptr;
    GameScene* machine = nullptr;
};

}  // namespace bench_support
