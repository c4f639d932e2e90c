/*
 * Picks the describer for a machine code from a table of maker functions, and supplies the default
 * answers about a round's state and win. The defaults find out by a cast whether the scene is a
 * FeatureRound, so a describer need not override them.
 */
#include "host/RoundSteps.h"
#include "host/FreeSpinSteps.h"
#include "host/HoldSteps.h"
#include "host/RespinSteps.h"
#include "host/RewindSteps.h"
#include "host/SeriesSteps.h"
#include "host/SlideSteps.h"
#include "host/WheelSteps.h"
#include "host/WildXSteps.h"
#include "machines/classic_hold/FeatureRound.h"
#include "slot/GameScene.h"

namespace host {

namespace {

// Each instantiation has the same signature whatever it builds, which lets the table hold plain
// function pointers.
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
    {2002, make<RewindSteps>},   {2004, make<SlideSteps>},    {2005, make<SlideSteps>},
    {2006, make<WheelSteps>},    {2009, make<WildXSteps>},    {2010, make<RespinSteps>},
    {2012, make<FreeSpinSteps>}, {2013, make<SeriesSteps>},   {2014, make<FreeSpinSteps>},
    {2015, make<SeriesSteps>},   {2016, make<RewindSteps>},   {2017, make<HoldSteps>},
    {2018, make<HoldSteps>},     {2019, make<FreeSpinSteps>}, {2022, make<HoldSteps>},
    {2023, make<SlideSteps>},
};

}  // namespace

bool RoundSteps::roundRunning(const GameScene& machine) const {
    const auto* round = dynamic_cast<const FeatureRound*>(&machine);
    // A scene that is no FeatureRound counts as having no round running.
    return round && round->roundRunning();
}

uint64_t RoundSteps::roundWin(const GameScene& machine) const {
    const auto* round = dynamic_cast<const FeatureRound*>(&machine);
    return round ? round->roundWin() : machine.getCurrentWin();
}

std::unique_ptr<RoundSteps> RoundSteps::forMachine(int machineCode) {
    // The first matching row wins, so codes must stay unique. Every match builds a new describer
    // owned by the caller, so no counts are shared between two of them.
    for (const Row& row : kRows) {
        if (row.code == machineCode) return row.maker();
    }
    return nullptr;
}

}  // namespace host
