#include "host/HoldSteps.h"
#include "host/RoundSteps.h"
#include "host/SlideSteps.h"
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
    {2004, make<SlideSteps>},
    {2005, make<SlideSteps>},
    {2009, make<WildXSteps>},
    {2017, make<HoldSteps>},
    {2018, make<HoldSteps>},
    {2022, make<HoldSteps>},
    {2023, make<SlideSteps>},
};

}  // namespace

std::unique_ptr<RoundSteps> RoundSteps::forMachine(int machineCode) {
    for (const Row& row : kRows) {
        if (row.code == machineCode) return row.maker();
    }
    return nullptr;
}

}  // namespace host
