// The plain machines' math: one pure spin (draw and pay, no scene) of each machine against two
// hand-written loops of the same law, the running-sum walk and the draw by table with the pay
// looked up, and the exact return of all nine machines at every level.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/RandomWords.h"
#include "machines/classic_plain/PlainMachineModel.h"
#include "machines/classic_plain/ZXKDiamondRules.h"
#include "tools/rtp/ReturnCalculator.h"

namespace {

// Every benchmark here is repeated, so that the ratios between them stay put.
const int kRepetitions = 5;
const int kLevel = 0;

void BM_PlainSpin(benchmark::State& state) {
    const PlainMachineModel& machine = *PlainMachineModel::find(int(state.range(0)));
    rtp::ReturnCalculator::SeededDraw draw(1);
    int32_t lastDraws[4] = {-1, -1, -1, -1};
    int stops[16];
    int64_t won = 0;
    for (auto _ : state) won += machine.spin(draw, kLevel, lastDraws, stops);
    benchmark::DoNotOptimize(won);
}

// The running-sum walk and Diamond's pay rule written out in one loop.
void BM_WalkReferenceDiamond(benchmark::State& state) {
    const int32_t* strip = ZXKDiamondRules::kStrip;
    const int32_t* weights = ZXKDiamondRules::kWeights[kLevel];
    std::mt19937 engine(1);
    int32_t last[3] = {-1, -1, -1};
    int64_t won = 0;
    for (auto _ : state) {
        int c[3];
        for (int i = 0; i < 3; ++i) {
            int32_t r;
            do {
                r = int32_t((uint32_t(engine()) >> 1) % 448u);
            } while (r == last[i]);
            last[i] = r;
            int j = 0;
            for (int32_t sum = weights[0]; sum < r; sum += weights[++j]) {
            }
            c[i] = strip[j];
        }
        auto value = [](int code) {
            return code == 2103   ? 40
                   : code == 2107 ? 25
                   : code == 2106 ? 15
                   : code == 2105 ? 10
                                  : 0;
        };
        const int wilds = (c[0] == 2122) + (c[1] == 2122) + (c[2] == 2122);
        int a = 0, b = 0;
        for (int code : c) {
            if (code != 2122) (a ? b : a) = code;
        }
        auto bar = [](int code) { return code >= 2105 && code <= 2107; };
        int64_t pay = 0;
        if (wilds == 3) {
            pay = 1200;
        } else if (wilds == 2) {
            pay = 4 * (value(a) ? value(a) : 1);
        } else if (wilds == 1) {
            pay = a == b && value(a) ? 2 * value(a) : a != b && bar(a) && bar(b) ? 6 : 2;
        } else if (c[0] == c[1] && c[1] == c[2] && value(c[0])) {
            pay = value(c[0]);
        } else if (bar(c[0]) && bar(c[1]) && bar(c[2])) {
            pay = 3;
        }
        won += pay;
    }
    benchmark::DoNotOptimize(won);
}

// The floor: each reel's stops for every r of its table (the walk done once), each stop's place
// among the reel's codes, and the pay of every combination of codes looked up, in plain arrays.
struct TableReference {
    explicit TableReference(const PlainMachineModel& machine) : machine(machine) {
        int combinations = 1;
        for (int i = 0; i < machine.reelCount; ++i) {
            const PlainMachineModel::Reel& reel = machine.reels[i];
            const int32_t* weights = reel.weights[kLevel];
            totals[i] = uint32_t(reel.totals[kLevel]);
            int j = 0;
            int32_t sum = weights[0];
            for (int32_t r = 0; r < reel.totals[kLevel]; ++r) {
                while (sum < r && j < reel.stops - 1) sum += weights[++j];
                stopOf[i].push_back(uint8_t(j));
            }
            for (int stop = 0; stop < reel.stops; ++stop) {
                size_t k = 0;
                while (k < codes[i].size() && codes[i][k] != reel.strip[stop]) ++k;
                if (k == codes[i].size()) codes[i].push_back(reel.strip[stop]);
                placeOf[i].push_back(int(k));
            }
            strides[i] = combinations;
            combinations *= int(codes[i].size());
        }
        for (int i = 0; i < machine.reelCount; ++i) {
            for (int& place : placeOf[i]) place *= strides[i];
        }
        pays.assign(size_t(combinations), 0);
        for (int index = 0; index < combinations; ++index) {
            int line[PlainMachineModel::kMaxReels] = {};
            for (int i = 0; i < machine.reelCount; ++i) {
                line[i] = codes[i][size_t(index / strides[i]) % codes[i].size()];
            }
            pays[size_t(index)] = machine.pay(line).multiple;
        }
    }
    const PlainMachineModel& machine;
    std::vector<uint8_t> stopOf[PlainMachineModel::kMaxReels];
    std::vector<int> codes[PlainMachineModel::kMaxReels];
    std::vector<int> placeOf[PlainMachineModel::kMaxReels];
    uint32_t totals[PlainMachineModel::kMaxReels] = {};
    int strides[PlainMachineModel::kMaxReels] = {};
    std::vector<int64_t> pays;
};

// Run with the library's twister and with the spin's own words (the same sequence), so the
// generator's share of the gap shows.
template <class Engine>
void BM_TableReference(benchmark::State& state) {
    const TableReference table(*PlainMachineModel::find(int(state.range(0))));
    const int reels = table.machine.reelCount;
    const int screens = table.machine.screens;
    Engine engine(1);
    int32_t last[4] = {-1, -1, -1, -1};
    int64_t won = 0;
    for (auto _ : state) {
        for (int s = 0; s < screens; ++s) {
            int index = 0;
            for (int i = 0; i < reels; ++i) {
                int32_t r;
                do {
                    r = int32_t((uint32_t(engine()) >> 1) % table.totals[i]);
                } while (r == last[i]);
                last[i] = r;
                index += table.placeOf[i][table.stopOf[i][size_t(r)]];
            }
            won += table.pays[size_t(index)];
        }
    }
    benchmark::DoNotOptimize(won);
}

void machines(benchmark::internal::Benchmark* bench) {
    bench->ArgName("machine");
    for (const PlainMachineModel& machine : PlainMachineModel::catalogue())
        bench->Arg(machine.code);
    bench->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_PlainSpin)->Apply(machines);
BENCHMARK_TEMPLATE(BM_TableReference, std::mt19937)->Apply(machines);
BENCHMARK_TEMPLATE(BM_TableReference, engine::RandomWords)->Apply(machines);
BENCHMARK(BM_WalkReferenceDiamond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The first million spins of every machine, summed: the same wins before and after a change.
void BM_MillionSpinWins(benchmark::State& state) {
    const PlainMachineModel& machine = *PlainMachineModel::find(int(state.range(0)));
    int64_t won = 0;
    for (auto _ : state) {
        rtp::ReturnCalculator::SeededDraw draw(1);
        int32_t lastDraws[4] = {-1, -1, -1, -1};
        int stops[16];
        won = 0;
        for (int n = 0; n < 1000000; ++n) won += machine.spin(draw, kLevel, lastDraws, stops);
    }
    // In full: a counter would round it.
    state.SetLabel("won " + std::to_string(won));
}
BENCHMARK(BM_MillionSpinWins)
    ->ArgName("machine")
    ->Apply([](benchmark::internal::Benchmark* bench) {
        for (const PlainMachineModel& machine : PlainMachineModel::catalogue())
            bench->Arg(machine.code);
    })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_ExactAllMachines(benchmark::State& state) {
    double sum = 0;
    for (auto _ : state) {
        for (const PlainMachineModel& machine : PlainMachineModel::catalogue()) {
            for (int level = 0; level < 5; ++level) {
                sum += rtp::ReturnCalculator::exact(machine, level).rtp;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ExactAllMachines)->Unit(benchmark::kMillisecond);

}  // namespace
