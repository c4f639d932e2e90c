/*
 * Checks by reference counts that the vector and map own what they hold: an element adds one
 * count, given back when it is erased or replaced or the container goes. A new node's first count
 * belongs to the release pool, so running a frame leaves just the references under test. The last
 * test covers the string type's formatting and number reading.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/RefMap.h"
#include "engine/RefString.h"
#include "engine/RefVector.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using RefContainerTest = testing_support::EngineTest;

TEST_F(RefContainerTest, VectorHoldsOneReferencePerElement) {
    Node* a = Node::create();
    Node* b = Node::create();
    {
        RefVector<Node> kept;
        kept.pushBack(a);
        kept.pushBack(b);
        // Null is not stored, so the size stays 2.
        kept.pushBack(nullptr);
        EXPECT_EQ(kept.size(), 2u);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        RefVector<Node> copy = kept;
        EXPECT_EQ(a->getReferenceCount(), 3u);
        copy.eraseObject(a);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        frame();  // the pool gives up its references; the vector keeps them alive
        EXPECT_EQ(a->getReferenceCount(), 1u);
        // Keeps the node alive past the erase, so its count can still be read.
        a->retain();
        kept.erase(0);
        EXPECT_EQ(a->getReferenceCount(), 1u);
        a->release();  // destroyed here: nothing else held it
        EXPECT_EQ(kept.front(), b);
    }
}

TEST_F(RefContainerTest, MapReplacesAndReleasesValues) {
    Node* first = Node::create();
    Node* second = Node::create();
    first->retain();
    second->retain();
    frame();
    {
        RefMap<std::string, Node> assets;
        assets.insert("Jackpot_Win", first);
        // The same key again: the map lets go of the first node and holds the second.
        assets.insert("Jackpot_Win", second);
        EXPECT_EQ(first->getReferenceCount(), 1u);
        EXPECT_EQ(second->getReferenceCount(), 2u);
        EXPECT_EQ(assets.at("Jackpot_Win"), second);
        EXPECT_EQ(assets.at("missing"), nullptr);
    }
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
}

TEST_F(RefContainerTest, StringFormatsAndReadsAsNumbers) {
    RefString* text = RefString::createWithFormat("%llu", 1000000000000ULL);
    EXPECT_STREQ(text->getCString(), "1000000000000");
    EXPECT_EQ(RefString::create(" 42 coins")->intValue(), 42);
    EXPECT_FALSE(RefString::create("0")->boolValue());
}

}  // namespace
