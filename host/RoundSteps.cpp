#include "host/FreeSpinSteps.h"
#include "host/HoldSteps.h"
#include "host/RoundSteps.h"
#include "host/WheelSteps.h"
#include "host/WildXSteps.h"

namespace host {

namespace {

template <class Steps>
std::unique_ptr<RoundSteps> make() {
    return std::make_unique<Steps>();
}

struct Row {
    int code;
    std::unique_ptr<RoundSteps> (*maker)();
};

// One row per machine with feature rounds.
const Row kRows[] = {
    {2006, make<WheelSteps>},
    {2009, make<WildXSteps>},
    {2012, make<FreeSpinSteps>},
    {2014, make<FreeSpinSteps>},
    {2017, make<HoldSteps>},
    {2018, make<HoldSteps>},
    {2019, make<FreeSpinSteps>},
    {2022, make<HoldSteps>},
};

}  // namespace

std::unique_ptr<RoundSteps> RoundSteps::forMachine(int machineCode) {
    for (const Row& row : kRows) {
        if (row.code == machineCode) return row.maker();
    }
    return nullptr;
}

}  // namespace host
