/*
 * Checks the free functions in instantdeal that filter, price, group, sort and pick deals, without
 * opening a popup or a scene. The tests build deals from short JSON texts, own them through
 * unique_ptr and hand most rules raw pointers, so the owners have to outlive the call and its
 * result. Results are turned back into ids, which lets one comparison cover both content and
 * order. Grouping draws from engine::Random, which is shared state, so its test seeds the
 * generator before each call.
 */
#include "store/InstantDealRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/JsonTree.h"
#include "engine/Random.h"
#include "server/InstantDealParams.h"
#include "server/InstantDealVar.h"

namespace {

std::unique_ptr<InstantDealVar> deal(const std::string& json) {
    return std::make_unique<InstantDealVar>(engine::JsonTree::parse(json).root());
}

// The price is spliced in as quoted JSON text, so "4.99" and "4.990" stay different strings. The
// limits of 3 views and 1 purchase leave a new deal not used up until a test raises one of its
// counts.
std::unique_ptr<InstantDealVar> priced(int id, const std::string& price) {
    return deal(R"({"_id": )" + std::to_string(id) + R"(, "product_id": ")" + price +
                R"(", "max_view_count": 3, "max_buy_count": 1})");
}

std::vector<int> ids(const std::vector<InstantDealVar*>& deals) {
    std::vector<int> out;
    for (const InstantDealVar* d : deals) out.push_back(d->_id);
    return out;
}

// A deal stays only if its template has a layout for the device and neither count has reached its
// limit. Types 0 and 4 pass on both devices, while 5 and -1 fail on both. For type 2 the
// device_type decides: 1 keeps it on tablets, 2 on phones, 3 on both. The last two rows fail by
// count alone, with 3 views of 3 and 1 purchase of 1.
TEST(InstantDealRules, KeepsTheTemplatesWithALayoutForThisDeviceNotUsedUp) {
    struct Case {
        const char* json;
        bool onPhone;
        bool onTablet;
    };
    const Case cases[] = {
        {R"({"template_type": 0})", true, true},
        {R"({"template_type": 4})", true, true},
        {R"({"template_type": 5})", false, false},
        {R"({"template_type": -1})", false, false},
        {R"({"template_type": 2, "device_type": 1})", false, true},
        {R"({"template_type": 2, "device_type": 2})", true, false},
        {R"({"template_type": 2, "device_type": 3})", true, true},
        {R"({"template_type": 1, "view_count": 3})", false, false},
        {R"({"template_type": 1, "buy_count": 1})", false, false},
    };
    for (const Case& c : cases) {
        // 8000 is checked against the phone column and 8001 against the tablet column.
        for (int deviceClass : {8000, 8001}) {
            std::string json = c.json;
            // Position 1 is just behind the opening brace. The inserted text ends in a comma, so
            // each row needs at least one member of its own to stay valid JSON.
            json.insert(1, R"("max_view_count": 3, "max_buy_count": 1, )");
            // filterDeals erases from the vector it is given, so each check starts with a new one
            // holding a single deal; a size of 1 afterwards means it was kept.
            std::vector<std::unique_ptr<InstantDealVar>> deals;
            deals.push_back(deal(json));
            instantdeal::filterDeals(deals, deviceClass);
            EXPECT_EQ(deals.size() == 1, deviceClass == 8000 ? c.onPhone : c.onTablet)
                << c.json << " on " << deviceClass;
        }
    }
}

// Missing limits do not mean unlimited: a deal that names neither max_view_count nor max_buy_count
// is dropped.
TEST(InstantDealRules, ADealWithoutLimitsIsNeverKept) {
    std::vector<std::unique_ptr<InstantDealVar>> deals;
    deals.push_back(deal(R"({"_id": 1})"));
    instantdeal::filterDeals(deals, 8000);
    EXPECT_TRUE(deals.empty());
}

// The cached ids are one string with a comma on both sides of each id. Those commas keep a search
// for 1 from hitting 12, and a search for 12 from hitting the end of 112. Adding to an empty list
// writes both commas, and adding an id already there changes nothing.
TEST(InstantDealRules, CachedIdsLoseAndGainOneIdAtATime) {
    EXPECT_EQ(instantdeal::withoutCachedId(",12,15,", 12), ",15,");
    EXPECT_EQ(instantdeal::withoutCachedId(",12,15,", 1), ",12,15,");
    EXPECT_EQ(instantdeal::withoutCachedId(",112,12,", 12), ",112,");
    EXPECT_EQ(instantdeal::withCachedId("", 7), ",7,");
    EXPECT_EQ(instantdeal::withCachedId(",7,", 7), ",7,");
    EXPECT_EQ(instantdeal::withCachedId(",7,", 17), ",7,17,");
}

TEST(InstantDealRules, PricesMatchTheLadderExactly) {
    struct Case {
        const char* price;
        int product;
    };
    // The match is on the whole text, not on the number: "4.990" and "4.99 " equal 4.99 in value
    // but give 0, the result for no product.
    const Case cases[] = {{"0.99", 101},  {"1.99", 102},  {"4.99", 103},  {"9.99", 104},
                          {"19.99", 105}, {"49.99", 106}, {"99.99", 107}, {"4.990", 0},
                          {"4.99 ", 0},   {"", 0},        {"2.99", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(instantdeal::productOfPrice(c.price), c.product) << c.price;
}

TEST(InstantDealRules, OneDealPerPriceIsDrawnAmongExactMatchesOnly) {
    auto a = priced(1, "4.99");
    auto b = priced(2, "4.99");
    auto longer = priced(3, "4.990");
    auto other = priced(4, "0.99");
    // Deal 3 has no exact partner and must not form a group of its own either, so only two prices
    // come back: 4.99 with deal 1 or 2, then 0.99 with deal 4.
    std::vector<InstantDealVar*> loaded = {a.get(), b.get(), longer.get(), other.get()};
    bool seen[3] = {};
    // The seeds are fixed, so the test gives the same result on each run; sixteen draws are enough
    // for both deals at 4.99 to turn up.
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        engine::Random::seed(seed);
        std::vector<int> group = ids(instantdeal::groupByPrice(loaded));
        // This has to stop the test on failure, because the lines below index the first two
        // entries.
        ASSERT_EQ(group.size(), 2u) << seed;
        EXPECT_TRUE(group[0] == 1 || group[0] == 2) << seed;
        EXPECT_EQ(group[1], 4);
        seen[group[0]] = true;
        engine::Random::seed(seed);
        EXPECT_EQ(ids(instantdeal::groupByPrice(loaded)), group) << "the seed repeats it";
    }
    EXPECT_TRUE(seen[1] && seen[2]) << "both exact matches are drawn";
}

// The order must come from the numbers. Sorted as text from high to low, "9.99" would come before
// "49.99"; here 49.99, 19.99, 9.99 and 0.99 give the ids 3, 2, 1, 4.
TEST(InstantDealRules, TheDearestWholeDollarsComeFirst) {
    auto nine = priced(1, "9.99");
    auto nineteen = priced(2, "19.99");
    auto fortyNine = priced(3, "49.99");
    auto one = priced(4, "0.99");
    std::vector<InstantDealVar*> deals = {nine.get(), one.get(), nineteen.get(), fortyNine.get()};
    instantdeal::sortDearestFirst(deals);
    EXPECT_EQ(ids(deals), (std::vector<int>{3, 2, 1, 4}));
}

TEST(InstantDealRules, AMachineSwitchWaitsForTheTimeDifference) {
    struct Case {
        const char* params;
        time_t elapsed;
        bool due;
    };
    // With a time_diff of 60, 10 seconds are too few, while exactly 60 already count as due. A
    // deal count of 0 turns the switch off however long it has been, and without a time_diff it is
    // due at once.
    const Case cases[] = {
        {R"({"time_diff": 60, "show_no_of_deals_on_machine_switch": 2})", 10, false},
        {R"({"time_diff": 60, "show_no_of_deals_on_machine_switch": 2})", 60, true},
        {R"({"time_diff": 60, "show_no_of_deals_on_machine_switch": 2})", 70, true},
        {R"({"time_diff": 60, "show_no_of_deals_on_machine_switch": 0})", 70, false},
        {R"({"show_no_of_deals_on_machine_switch": 1})", 0, true},
    };
    for (const Case& c : cases) {
        engine::Value value = engine::JsonTree::parse(c.params).root().toValue();
        InstantDealParams params(value.asValueMap());
        EXPECT_EQ(instantdeal::machineSwitchDue(params, 1000, 1000 + c.elapsed), c.due)
            << c.params << " after " << c.elapsed;
    }
}

TEST(InstantDealRules, AMachineSwitchPicksAmongDealsNotUsedUp) {
    auto spent = priced(1, "99.99");
    // Three views reach the limit of 3 set by priced, so this deal is used up although it is the
    // dearest.
    spent->view_count = 3;
    auto cheap = priced(2, "0.99");
    auto dear = priced(3, "49.99");
    std::vector<InstantDealVar*> group = {spent.get(), dear.get(), cheap.get()};
    // Asking for 5 returns just the two usable deals. With a limit of 1 only the size is checked,
    // so the test leaves open which deal is picked.
    EXPECT_EQ(ids(instantdeal::pickForMachineSwitch(group, 5)), (std::vector<int>{3, 2}));
    EXPECT_EQ(instantdeal::pickForMachineSwitch(group, 1).size(), 1u);
    EXPECT_TRUE(instantdeal::pickForMachineSwitch(group, 0).empty());
}

TEST(InstantDealRules, TheCountsListHoldsEachDealInOrder) {
    auto first = priced(7, "4.99");
    first->view_count = 2;
    auto second = priced(9, "0.99");
    second->buy_count = 1;
    // The output key is "id", although the deals are read from JSON under "_id".
    engine::ValueVector list = instantdeal::countsList({first.get(), second.get()});
    ASSERT_EQ(list.size(), 2u);
    const engine::ValueMap& a = list[0].asValueMap();
    const engine::ValueMap& b = list[1].asValueMap();
    EXPECT_EQ(engine::valueAt(a, "id").asInt(), 7);
    EXPECT_EQ(engine::valueAt(a, "view_count").asInt(), 2);
    EXPECT_EQ(engine::valueAt(a, "buy_count").asInt(), 0);
    EXPECT_EQ(engine::valueAt(b, "id").asInt(), 9);
    EXPECT_EQ(engine::valueAt(b, "buy_count").asInt(), 1);
}

TEST(InstantDealRules, EachTemplateHasItsButtonImages) {
    struct Case {
        int type;
        const char* buy;
        const char* close;
    };
    // Types 0 and 4 share both images. Type 2 alone closes with the reject button, and types 1 and
    // 3 differ from the rest in their buy button.
    const Case cases[] = {
        {0, "instant_deal/qmt_instant_deal_accept_claim_button.png",
         "instant_deal/qmt_instant_deal_close_button.png"},
        {1, "instant_deal/qmt_instant_deal_blank_button.png",
         "instant_deal/qmt_instant_deal_close_button.png"},
        {2, "instant_deal/qmt_instant_deal_accept_claim_button.png",
         "instant_deal/qmt_instant_deal_reject_button.png"},
        {3, "instant_deal/qmt_instant_deal_coins_button.png",
         "instant_deal/qmt_instant_deal_close_button.png"},
        {4, "instant_deal/qmt_instant_deal_accept_claim_button.png",
         "instant_deal/qmt_instant_deal_close_button.png"},
    };
    for (const Case& c : cases) {
        const instantdeal::Layout layout = instantdeal::layoutFor(c.type, 8001);
        EXPECT_EQ(layout.buyImage, c.buy) << c.type;
        EXPECT_EQ(layout.closeImage, c.close) << c.type;
    }
}

}  // namespace
