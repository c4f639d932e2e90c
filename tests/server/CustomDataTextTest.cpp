#include "server/CustomDataText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/userDataInfo.h"
#include "engine/JsonConvert.h"
#include "engine/Random.h"
#include "server/ServerData.h"
#include "tests/support/ServerRequestTest.h"

namespace {

using engine::Value;
using engine::ValueMap;

// The custom data as a session holds it: text figures, integers, a flag and a list.
ValueMap sessionData() {
    return ValueMap{{"easyModeBet", Value("0")},
                    {"easyModeBet_300", Value("125000")},
                    {"easyModeWinChips_300", Value("-1")},
                    {"lastPlayMachineId", Value(2003)},
                    {"minimum_easy_mode_bet_limit", Value("5000")},
                    {"music", Value(true)},
                    {"thisLevelBet", Value("17250")},
                    {"unlocked", Value(engine::ValueVector{Value(2003), Value("2007")})}};
}

// One change a spin or a reply makes to the map, picked by the seeded draw.
void change(ValueMap& map, unsigned pick, int spin) {
    switch (pick % 9) {
        case 0:
            map["easyModeBet_300"] = Value(std::to_string(125000 - 250 * spin));
            break;
        case 1:
            map["thisLevelBet"] = Value(std::to_string(17250 + 1000 * spin));
            break;
        case 2:
            map["lastPlayMachineId"] = Value(2003 + spin % 5);
            break;
        case 3:
            map["music"] = Value(spin % 2 == 0);
            break;
        case 4:
            map["bribe_rating_time"] = Value(std::to_string(1700000000 + spin));
            break;
        case 5:
            map.erase("bribe_rating_time");
            break;
        case 6:
            // Text jansson writes with its own escapes, and a quote the plain writer escapes.
            map["note"] = Value(spin % 2 == 0 ? std::string("tab\there") : "say \"hi\" \\ ok");
            break;
        case 7:
            map["ratio"] = spin % 2 == 0 ? Value(0.5 * spin) : Value("half");
            break;
        default:
            map["unlocked"].asValueVector().push_back(Value(spin));
            break;
    }
}

TEST(CustomDataTextTest, KeptTextIsTheFreshOneAfterEveryChange) {
    engine::Random::seed(29);
    for (int run = 0; run < 4; ++run) {
        ValueMap map = run == 3 ? ValueMap{} : sessionData();
        CustomDataText text;
        for (int spin = 0; spin < 200; ++spin) {
            // Some spins change nothing, some several figures at once.
            const unsigned changes = engine::Random::next31() % 3;
            for (unsigned c = 0; c < changes; ++c) change(map, engine::Random::next31(), spin);
            ASSERT_EQ(text.of(map), engine::JsonConvert::toJsonText(map))
                << "run " << run << ", spin " << spin;
        }
    }
}

class CustomDataBodyTest : public testing_support::ServerRequestTest {
  protected:
    void TearDown() override {
        CustomDataText::setKept(true);
        ServerRequestTest::TearDown();
    }
    // The custom data's update as the server receives it, sent with the text kept or fresh;
    // answered, so that the next replace of the column goes out.
    std::string sentText(bool kept) {
        CustomDataText::setKept(kept);
        const size_t before = received().size();
        server->updateCustomDataOnServer();
        while (script->unanswered() > 0) answer(R"({"result":1})");
        const std::vector<Received> sent = received();
        EXPECT_EQ(sent.size(), before + 1);
        return sent.empty() ? std::string() : sent.back().body.at("column_value").asString();
    }
};

TEST_F(CustomDataBodyTest, KeptAndFreshUpdatesSendTheSameBody) {
    ValueMap& custom = userDataInfo::getInstance()->custom_data;
    custom = sessionData();
    engine::Random::seed(31);
    for (int spin = 0; spin < 60; ++spin) {
        change(custom, engine::Random::next31(), spin);
        const std::string kept = sentText(true);
        ASSERT_EQ(kept, sentText(false)) << "spin " << spin;
        ASSERT_EQ(kept, engine::JsonConvert::toJsonText(custom));
    }
}

}  // namespace
