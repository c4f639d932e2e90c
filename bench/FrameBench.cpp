// One frame of a busy scene: 300 nodes, 100 running actions and 50 timed jobs.

#include <benchmark/benchmark.h>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

void BM_FrameOfBusyScene(benchmark::State& state) {
    using namespace engine;
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->advance(0);
    std::vector<Node*> nodes;
    Node* holder = scene;
    // Nodes 0, 10, 20 and so on hang from the scene, and the nine that follow each one hang from
    // it.
    for (int i = 0; i < 300; ++i) {
        Node* node = Node::create();
        node->setContentSize(Size(10, 10));
        // A few levels of nesting, as screens have.
        (i % 10 == 0 ? scene : holder)->addChild(node, i % 7, i);
        if (i % 10 == 0) holder = node;
        nodes.push_back(node);
    }
    for (int i = 0; i < 100; ++i) {
        // Every third node moves out and back forever, so no action runs out while frames are
        // timed.
        nodes[size_t(i * 3)]->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))})));
    }
    long ticks = 0;
    // The delays run from 0 to 0.2 s, so the jobs do not all fall due together. Each has its own
    // key, which keeps them apart.
    for (int i = 0; i < 50; ++i) {
        nodes[size_t(i * 6 + 1)]->schedule([&ticks](float) { ++ticks; }, 0.05f * float(i % 5),
                                           "job" + std::to_string(i));
    }
    director->advance(0);
    for (auto _ : state) director->step(1.0 / 60.0);
    benchmark::DoNotOptimize(ticks);
    // The jobs hold a reference to the local ticks, so none may run after this function returns.
    director->reset();
}
BENCHMARK(BM_FrameOfBusyScene)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
