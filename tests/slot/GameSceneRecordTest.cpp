/*
 * Drives the handling of a machine's server record, from the reply's JSON text to the bet ladder,
 * reel strips, weight tables and grid the machine ends up with. A test opens a loaded probe, whose
 * request for the record is then waiting, builds a reply with recordJson and has answerWaiting
 * deliver it. The results are read from the probe's own fields and from its calls list, which
 * keeps the steps it ran in order. Tests that loop over cases install a fresh scripted transport
 * at the end of each round, so requests from one case do not mix with those of the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/JsonConvert.h"
#include "engine/Log.h"
#include "server/AppConfigMiscData.h"
#include "tests/support/MachineSceneTest.h"

#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

namespace {

using testing_support::ProbeMachine;

// The position of a key is the payout level it fills: the weights sent under entry 2 land in
// reelWeights[2]. The refusal test relies on this order to tell which table should have changed.
const char* const kPayoutKeys[5] = {"payout_array_85", "payout_array_92", "payout_array_97",
                                    "payout_array_140", "payout_array_300"};

// Gives the comma-separated form the record uses, without spaces or a trailing comma: {100, 200}
// becomes "100,200", and an empty list becomes an empty text.
std::string joined(const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

std::vector<int> repeated(int value, size_t count) {
    return std::vector<int>(count, value);
}

// Copies the first count weights of one level so they can be compared as a vector. The row is
// taken by reference with its full length, and count must not exceed kMaxStops.
std::vector<int> tableOf(const int (&row)[GameScene::kMaxStops], size_t count) {
    return std::vector<int>(row, row + count);
}

// The record's "machine" map as JSON text, its values as the server sends them.
std::string recordJson(int machineId,
                       const std::vector<std::pair<std::string, std::string>>& keys) {
    // The id is written as a number and the other values as quoted text: one bet key gives
    // {"machine":{"machine_id":2001,"bet_range_array":"100,200"}}. Nothing is escaped, so a value
    // must not contain quotes or backslashes.
    std::string out = "{\"machine\":{\"machine_id\":" + std::to_string(machineId);
    for (const auto& key : keys) out += ",\"" + key.first + "\":\"" + key.second + "\"";
    return out + "}}";
}

class GameSceneRecordTest : public testing_support::MachineSceneTest {
  protected:
    // Answers every waiting request in order: the record request with the body, others with
    // a plain success.
    void answerWaiting(const std::string& recordBody) {
        const auto& exchanges = script->exchanges();
        // The waiting requests are taken to be the last ones in the list: with 5 exchanges and 2
        // unanswered, the loop covers indexes 3 and 4. One response is queued per waiting request,
        // in the same order, so the record body meets the record request.
        for (size_t i = exchanges.size() - script->unanswered(); i < exchanges.size(); ++i) {
            bool record = exchanges[i].url == std::string(kBaseUrl) + "game_user/machine/get";
            script->queueResponse(200, record ? recordBody : "{\"result\":1}");
        }
        script->deliverAll();
        frame();
    }
    // Compares the whole entry, arguments included, so "setSlotScrns" alone would not match
    // "setSlotScrns 0".
    static bool ran(const ProbeMachine* machine, const std::string& call) {
        return std::find(machine->calls.begin(), machine->calls.end(), call) !=
               machine->calls.end();
    }
    // Builds a strip of kStops codes that repeats ten values: codes(2111) runs from 2111 to 2120
    // and starts over. Strips starting at 2111, 2121 and 2131 share no code, so one stored under
    // the wrong key shows up.
    static std::vector<int> codes(int first) {
        std::vector<int> strip;
        for (int i = 0; i < ProbeMachine::kStops; ++i) strip.push_back(first + i % 10);
        return strip;
    }
};

// Every key that passes its check replaces its value; the machine adopts them after.
TEST_F(GameSceneRecordTest, AValidRecordIsAppliedKeyByKey) {
    ProbeMachine* machine = openLoadedProbe();
    // Building the machine has already filled the list; clearing it leaves just the steps caused
    // by the record.
    machine->calls.clear();
    std::vector<int> weights[5];
    // Each level gets its own weight, 7 for level 0 up to 11 for level 4, so swapped tables cannot
    // pass.
    for (int level = 0; level < 5; ++level) weights[level] = repeated(level + 7, 36);
    answerWaiting(recordJson(2001, {{"bet_range_array", "100,200,400"},
                                    {"physical_reel", joined(codes(2111))},
                                    {"special_physical_reel", joined(codes(2121))},
                                    {"super_special_physical_reel", joined(codes(2131))},
                                    {"payout_array_85", joined(weights[0])},
                                    {"payout_array_92", joined(weights[1])},
                                    {"payout_array_97", joined(weights[2])},
                                    {"payout_array_140", joined(weights[3])},
                                    {"payout_array_300", joined(weights[4])}}));
    EXPECT_EQ(machine->betRange, (std::vector<int>{100, 200, 400}));
    EXPECT_EQ(machine->physicalReel, codes(2111));
    EXPECT_EQ(machine->specialPhysicalReel, codes(2121));
    EXPECT_EQ(machine->superSpecialPhysicalReel, codes(2131));
    for (int level = 0; level < 5; ++level)
        EXPECT_EQ(tableOf(machine->reelWeights[level], 36), weights[level]) << level;
    EXPECT_EQ(machine->strip, codes(2111));
    // The new strip rebuilds the reel grid, so the symbols shown are the symbols paid.
    const std::vector<std::string> order = {"updateServerDataOnMachine", "parsetMachineRelatedData",
                                            "setSlotScrns 0"};
    EXPECT_EQ(machine->calls, order);
    // The total must come from the new table of the level in play: at level 2, 36 stops of weight
    // 9 make 324.
    EXPECT_EQ(machine->totalWeight, 36 * (machine->payoutLevel + 7));
}

// A key that fails its check keeps the value it had and says so in the log; the keys around
// it still apply.
TEST_F(GameSceneRecordTest, UnsoundKeysAreRefusedAndKeepTheirValue) {
    struct Case {
        const char* name;
        const char* key;
        std::string value;
    };
    // The sum stays positive, 35 * 4 - 1 = 139, so a check of the total alone would let this table
    // through.
    std::vector<int> negative = repeated(4, 36);
    negative[10] = -1;
    std::vector<int> totalOne = repeated(0, 36);
    totalOne[0] = 1;
    std::vector<int> strip35 = codes(2111);
    strip35.pop_back();
    // Just one code is out of range and the length stays right, so neither a length check nor a
    // look at the first code would catch it.
    std::vector<int> stripLow = codes(2111);
    stripLow[3] = 2100;
    std::vector<int> stripHigh = codes(2111);
    stripHigh[3] = 2149;
    // Each case breaks one rule. In the last one every weight fits an int, but 36 * 100000000 is
    // 3600000000, above the signed 32-bit maximum of 2147483647.
    const Case cases[] = {
        {"one bet", "bet_range_array", "100"},
        {"a zero bet", "bet_range_array", "0,100,200"},
        {"a negative bet", "bet_range_array", "-50,100"},
        {"bets not ascending", "bet_range_array", "100,100,200"},
        {"bets descending", "bet_range_array", "200,100"},
        {"35 codes", "physical_reel", joined(strip35)},
        {"a code below the symbols", "physical_reel", joined(stripLow)},
        {"a code above the symbols", "special_physical_reel", joined(stripHigh)},
        {"35 weights", "payout_array_85", joined(repeated(3, 35))},
        {"a negative weight", "payout_array_92", joined(negative)},
        {"weights of zero", "payout_array_97", joined(repeated(0, 36))},
        {"a total of 1", "payout_array_140", joined(totalOne)},
        {"a total beyond 32 bits", "payout_array_300", joined(repeated(100000000, 36))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeMachine* machine = openLoadedProbe();
        std::vector<int> ladder = machine->betRange;
        std::vector<int> strip = machine->physicalReel;
        std::vector<int> special = machine->specialPhysicalReel;
        // The tables are copied by value before the reply arrives, all 45 slots of the 5 levels,
        // so the later comparison also covers the slots behind the 36 stops in use.
        int weights[5][GameScene::kMaxStops];
        std::copy(&machine->reelWeights[0][0], &machine->reelWeights[0][0] + 5 * 45,
                  &weights[0][0]);
        machine->calls.clear();
        engine::Log::clear();
        // A sound key beside the refused one still applies.
        const char* other =
            std::string(c.key) == "payout_array_85" ? "payout_array_92" : "payout_array_85";
        answerWaiting(recordJson(2001, {{c.key, c.value}, {other, joined(repeated(9, 36))}}));
        EXPECT_TRUE(engine::Log::contains(std::string("machine record: ") + c.key + " refused"));
        EXPECT_EQ(machine->betRange, ladder);
        EXPECT_EQ(machine->physicalReel, strip);
        EXPECT_EQ(machine->specialPhysicalReel, special);
        // The level of the sound key must hold the nines; the other four, with the refused one
        // among them, must equal their copies.
        for (int level = 0; level < 5; ++level) {
            if (std::string(kPayoutKeys[level]) == other) {
                EXPECT_EQ(tableOf(machine->reelWeights[level], 36), repeated(9, 36));
                continue;
            }
            EXPECT_TRUE(
                std::equal(weights[level], weights[level] + 45, machine->reelWeights[level]))
                << level;
        }
        EXPECT_TRUE(ran(machine, "updateServerDataOnMachine"));
        script = engine::network::ScriptedTransport::install();
    }
}

// The replies that do not belong to the showing, built machine change nothing.
TEST_F(GameSceneRecordTest, ForeignRepliesChangeNothing) {
    struct Case {
        const char* name;
        std::string reply;
    };
    // The last reply carries a ladder that would be accepted for machine 2002, so its id is the
    // sole reason to turn it down.
    const Case cases[] = {
        {"not a map", "[1,2]"},
        {"no machine", "{\"result\":1}"},
        {"machine not a map", "{\"machine\":5}"},
        {"an empty machine", "{\"machine\":{}}"},
        {"another machine", recordJson(2002, {{"bet_range_array", "100,200"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeMachine* machine = openLoadedProbe();
        std::vector<int> ladder = machine->betRange;
        machine->calls.clear();
        answerWaiting(c.reply);
        EXPECT_EQ(machine->betRange, ladder);
        EXPECT_TRUE(machine->calls.empty());
        script = engine::network::ScriptedTransport::install();
    }
}

// A machine that still builds has no tag: a record handed to it is not applied.
TEST_F(GameSceneRecordTest, ARecordWhileLoadingIsIgnored) {
    ProbeMachine* machine = openProbe();
    ASSERT_TRUE(machine->isLoading);
    // The reply is handed over directly because the machine sends its record request only after
    // the last build step, so there is nothing to answer yet.
    machine->machineRecordReply(
        engine::JsonConvert::parseJsonText(recordJson(2001, {{"bet_range_array", "100,200"}})));
    EXPECT_NE(machine->betRange, (std::vector<int>{100, 200}));
    EXPECT_TRUE(machine->calls.empty() || !ran(machine, "updateServerDataOnMachine"));
}

// The machine adopts the record even when no key was accepted; the diagnostic comparison runs
// first, and only under the server's diagnostic flag.
TEST_F(GameSceneRecordTest, TheMachineAdoptsEvenAnEmptyRecord) {
    for (int biasing : {0, 1}) {
        SCOPED_TRACE(biasing);
        server->biasing_status = biasing;
        ProbeMachine* machine = openLoadedProbe();
        machine->calls.clear();
        // Zeroed so that a positive total afterwards proves the weights were summed again, even
        // though the record brought none.
        machine->totalWeight = 0;
        answerWaiting(recordJson(2001, {}));
        // No grid step is expected here, since the strip did not change.
        std::vector<std::string> expected = {"updateServerDataOnMachine",
                                             "parsetMachineRelatedData"};
        if (biasing) expected.insert(expected.begin(), "checkValueClintAndServer");
        EXPECT_EQ(machine->calls, expected);
        EXPECT_GT(machine->totalWeight, 0);
        script = engine::network::ScriptedTransport::install();
    }
}

// A table holds 45 stops: further weights are dropped, the 45 are kept.
TEST_F(GameSceneRecordTest, WeightsBeyond45AreDropped) {
    ProbeMachine* machine = openLoadedProbe();
    std::vector<int> weights;
    // The weights are 1 to 50, so the table must end with 45 and the values 46 to 50 must be gone.
    for (int i = 0; i < 50; ++i) weights.push_back(i + 1);
    answerWaiting(recordJson(2001, {{"payout_array_97", joined(weights)}}));
    EXPECT_EQ(tableOf(machine->reelWeights[2], 45),
              std::vector<int>(weights.begin(), weights.begin() + 45));
}

// A player in the on-boarding missions plays the generous table after the record too.
TEST_F(GameSceneRecordTest, OnBoardingForcesTheLevelFourTable) {
    server->miscData->is_app_onboarding_enabled = 1;
    QMOnBoarding* onBoarding = QMOnBoarding::getInstance();
    onBoarding->is_started = true;
    Task spins;
    spins._id = 1;
    spins.isActive = 1;
    onBoarding->missions.push_back(spins);
    QMUserDefault::getInstance()->setIntegerForKey("level", 3);
    ProbeMachine* machine = openLoadedProbe();
    // Set away from 4 after loading, so the level checked below can only come from handling the
    // record.
    machine->payoutLevel = 1;
    answerWaiting(recordJson(2001, {}));
    EXPECT_EQ(machine->payoutLevel, 4);
    EXPECT_EQ(machine->totalWeight, 36 * 5);
}

// A record that changes the strip rebuilds the reels from it: the symbols shown are the
// symbols paid.
TEST_F(GameSceneRecordTest, ANewStripRebuildsTheReels) {
    ProbeMachine* machine = openLoadedProbe();
    SlotScreen* before = machine->slotScreens[0];
    ASSERT_NE(before, nullptr);
    // Grids are counted because comparing pointers would not prove a rebuild: a new grid may be
    // given the address of a freed one.
    int built = machine->grids;
    answerWaiting(recordJson(2001, {{"physical_reel", joined(codes(2111))}}));
    ASSERT_NE(machine->slotScreens[0], nullptr);
    EXPECT_EQ(machine->grids, built + 1);
    EXPECT_EQ(machine->slotScreens[0]->getParent(), machine);
    for (Reel* reel : machine->slotScreens[0]->getPhysicalReels()) {
        std::vector<engine::Sprite*>& sprites = reel->getElementsVec();
        // Sprite and code share the stop index, so stop 12 must show 2113. A reel must not hold
        // more sprites than the strip has codes.
        for (size_t stop = 0; stop < sprites.size(); ++stop) {
            auto* symbol = dynamic_cast<QMElemnt*>(sprites[stop]);
            ASSERT_NE(symbol, nullptr);
            EXPECT_EQ(symbol->getECode(), codes(2111)[stop]) << stop;
        }
    }
    // The same strip again changes nothing on screen.
    SlotScreen* rebuilt = machine->slotScreens[0];
    answerWaiting(recordJson(2001, {{"physical_reel", joined(codes(2111))}}));
    EXPECT_EQ(machine->slotScreens[0], rebuilt);
}

}  // namespace
