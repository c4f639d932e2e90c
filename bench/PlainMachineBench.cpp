// The plain machines' math: one pure spin (draw and pay, no scene) against a hand-written
// loop of the same rule, and the exact return of all nine machines at every level.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "machines/classic_plain/PlainMachineModel.h"
#include "machines/classic_plain/ZXKDiamondRules.h"
#include "tools/rtp/ReturnCalculator.h"

namespace {

void BM_PlainSpinDiamond(benchmark::State& state) {
    const PlainMachineModel& diamond = *PlainMachineModel::find(2007);
    rtp::ReturnCalculator::SeededDraw draw(1);
    int32_t lastDraws[4] = {-1, -1, -1, -1};
    int stops[4];
    int64_t won = 0;
    for (auto _ : state) won += diamond.spin(draw, 0, lastDraws, stops);
    benchmark::DoNotOptimize(won);
}
BENCHMARK(BM_PlainSpinDiamond);

// The same draw and Diamond's pay rule written out in one loop, the floor to measure against.
void BM_ReferenceSpinDiamond(benchmark::State& state) {
    const int32_t* strip = ZXKDiamondRules::kStrip;
    const int32_t* weights = ZXKDiamondRules::kWeights[0];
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
BENCHMARK(BM_ReferenceSpinDiamond);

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
