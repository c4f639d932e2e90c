/*
 * Runs the decision on a released machine button through a table: each row changes a few flags of
 * a default State, and decide() must give the row's outcome. Rows that set several flags show
 * which one wins.
 */
#include "lobby/MachineReleaseRules.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestNames.h"

namespace {

using Rules = MachineReleaseRules;
using Outcome = Rules::Outcome;

// The default state is an ended touch on an unlocked machine that has a scene but is neither
// shipped nor on disk, which gives StartDownload.
struct Row {
    const char* name;
    void (*set)(Rules::State&);
    Outcome outcome;
};

const Row kRows[] = {
    {"a pending scene change", [](Rules::State& s) { s.sceneChangePending = true; },
     Outcome::Ignored},
    {"a scene change under way", [](Rules::State& s) { s.changingScene = true; }, Outcome::Ignored},
    {"a touch that has not ended", [](Rules::State& s) { s.ended = false; }, Outcome::Ignored},
    {"unavailable, even when shipped",
     [](Rules::State& s) {
         // Being shipped would give Open, so this row shows that unavailable is tested first.
         s.unavailable = true;
         s.shipped = true;
     },
     Outcome::Unavailable},
    {"locked", [](Rules::State& s) { s.locked = true; }, Outcome::Locked},
    {"locked in happy hours",
     [](Rules::State& s) {
         // Happy hours lift the lock; shipped is set too, since without it the outcome would be a
         // download.
         s.locked = true;
         s.happyHours = true;
         s.shipped = true;
     },
     Outcome::Open},
    {"locked but opened by a promotion",
     [](Rules::State& s) {
         s.locked = true;
         s.openedByPromotion = true;
         s.onDisk = true;
     },
     Outcome::Open},
    {"shipped", [](Rules::State& s) { s.shipped = true; }, Outcome::Open},
    {"on disk", [](Rules::State& s) { s.onDisk = true; }, Outcome::Open},
    {"neither shipped nor on disk", [](Rules::State&) {}, Outcome::StartDownload},
    {"its download running", [](Rules::State& s) { s.downloading = true; },
     Outcome::DownloadRunning},
    {"no scene for it yet",
     [](Rules::State& s) {
         // Shipped alone gives Open; the missing scene turns it into NoScene.
         s.shipped = true;
         s.hasScene = false;
     },
     Outcome::NoScene},
};

class MachineRelease : public testing::TestWithParam<Row> {};

TEST_P(MachineRelease, DecidesByItsRow) {
    Rules::State state;
    GetParam().set(state);
    // Compares the names rather than the values, so a failure prints words.
    EXPECT_STREQ(Rules::name(Rules::decide(state)), Rules::name(GetParam().outcome))
        << GetParam().name;
}

std::string rowName(const testing::TestParamInfo<Row>& info) {
    return testing_support::camelName(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Table, MachineRelease, testing::ValuesIn(kRows), rowName);

}  // namespace
