/*
 * Compares exactCast with dynamic_cast over a small class tree, a plain node and null, asking for
 * three target types each time.
 */
#include "slot/ExactCast.h"

#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "tests/support/EngineTest.h"

namespace {

struct Symbol : engine::Sprite {};
struct MarkedSymbol : Symbol {};
struct OtherSprite : engine::Sprite {};

class ExactCastTest : public testing_support::EngineTest {};

// Whatever the node's class, the quick cast answers what dynamic_cast does.
TEST_F(ExactCastTest, AnswersAsDynamicCastForEveryKindOfNode) {
    // A MarkedSymbol asked for as a Symbol is the telling case: its exact class differs, yet the
    // cast must still succeed.
    engine::Node* nodes[] = {new Symbol,         new MarkedSymbol, new OtherSprite,
                             new engine::Sprite, new engine::Node, nullptr};
    for (engine::Node* node : nodes) {
        EXPECT_EQ(exactCast<Symbol>(node), dynamic_cast<Symbol*>(node));
        EXPECT_EQ(exactCast<MarkedSymbol>(node), dynamic_cast<MarkedSymbol*>(node));
        EXPECT_EQ(exactCast<engine::Sprite>(node), dynamic_cast<engine::Sprite*>(node));
    }
    for (engine::Node* node : nodes)
        if (node) node->release();
}

}  // namespace
