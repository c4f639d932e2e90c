/*
 * Builds deals from JSON text and checks how the values are read: 32-bit counts are held within
 * their range, coins keep 64 bits, and values of the wrong type fall back instead of being
 * converted. The last test follows the reference a deal holds on its picture through setting,
 * replacing and destruction.
 */
#include "server/InstantDealVar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/JsonTree.h"
#include "engine/Texture2D.h"
#include "tests/support/EngineTest.h"

namespace {

class InstantDealVarTest : public testing_support::EngineTest {
  protected:
    // A deal as the login reads it from the reply's tree.
    static engine::JsonTree deal(const char* text) { return engine::JsonTree::parse(text); }
};

TEST_F(InstantDealVarTest, ReadsEveryFieldOfAFullDeal) {
    engine::JsonTree json = deal(R"({"_id": 12, "aggressive_meter": 2, "template_type": 3,
        "device_type": 1, "max_buy_count": 2, "max_view_count": 5, "view_count": 1,
        "buy_count": 0, "image_url": "https://img.invalid/12.png", "product_id": "4.99",
        "button_label": "Grab it", "coins": 6000000000})");
    InstantDealVar d(json.root());
    EXPECT_EQ(d._id, 12);
    EXPECT_EQ(d.aggressive_meter, 2);
    EXPECT_EQ(d.template_type, 3);
    EXPECT_EQ(d.device_type, 1);
    EXPECT_EQ(d.max_buy_count, 2);
    EXPECT_EQ(d.max_view_count, 5);
    EXPECT_EQ(d.view_count, 1);
    EXPECT_EQ(d.buy_count, 0);
    EXPECT_EQ(d.image_url, "https://img.invalid/12.png");
    EXPECT_EQ(d.product_id, "4.99");
    EXPECT_EQ(d.button_label, "Grab it");
    // Past 4294967295, so the figure fits only in a 64-bit field.
    EXPECT_EQ(d.coins, 6000000000LL);
    EXPECT_EQ(d.getTexture(), nullptr);
}

TEST_F(InstantDealVarTest, CountsPastThirtyTwoBitsAreHeldAtTheEnds) {
    // 4294967297 is 2^32 + 1: plain truncation would give 1 and -1 here instead of the limits.
    engine::JsonTree json =
        deal(R"({"max_view_count": 4294967297, "view_count": -4294967297, "buy_count": 7})");
    InstantDealVar d(json.root());
    EXPECT_EQ(d.max_view_count, INT32_MAX);
    EXPECT_EQ(d.view_count, INT32_MIN);
    EXPECT_EQ(d.buy_count, 7);
}

TEST_F(InstantDealVarTest, MissingOrMistypedValuesReadZeroEmptyOrBuy) {
    struct Case {
        const char* json;
        int32_t maxViewCount;
        const char* productId;
        const char* buttonLabel;
    };
    // The text "5" is not turned into a number, nor the number 4.99 into text. An empty label
    // falls back to Buy just as a missing one does.
    const Case cases[] = {
        {R"({})", 0, "", "Buy"},
        {R"({"max_view_count": "5", "product_id": 4.99, "button_label": ""})", 0, "", "Buy"},
        {R"({"max_view_count": 3, "product_id": "0.99", "button_label": 7})", 3, "0.99", "Buy"},
    };
    for (const Case& c : cases) {
        // The tree is a temporary that is gone after this statement, so the checks read what the
        // deal itself holds.
        InstantDealVar d(deal(c.json).root());
        EXPECT_EQ(d.max_view_count, c.maxViewCount) << c.json;
        EXPECT_EQ(d.product_id, c.productId) << c.json;
        EXPECT_EQ(d.button_label, c.buttonLabel) << c.json;
    }
}

TEST_F(InstantDealVarTest, KeepsItsPictureUntilReplacedOrGone) {
    auto* first = new engine::Texture2D();
    auto* second = new engine::Texture2D();
    {
        // The test's own reference to each picture counts as 1, so 2 means that the deal holds one
        // too. It also keeps the pictures alive, so that the counts can be read after the deal
        // lets go.
        InstantDealVar d{engine::JsonNode()};
        d.setTexture(first);
        EXPECT_EQ(first->getReferenceCount(), 2u);
        d.setTexture(second);
        EXPECT_EQ(first->getReferenceCount(), 1u);
        EXPECT_EQ(second->getReferenceCount(), 2u);
    }
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
}

}  // namespace
