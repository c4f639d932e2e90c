/*
 * Runs CallFuncNV actions on a node in a live scene and checks what their handler gets: the node
 * the action runs on and the value given at creation, both for clones held in a sequence and for a
 * handler that removes that node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CallFuncNV.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "tests/support/EngineTest.h"

namespace {

using CallFuncNVTest = testing_support::EngineTest;

}  // namespace

TEST_F(CallFuncNVTest, ClonesInsideCompositesCallTheHandlerWithTheirNodeAndValue) {
    engine::Scene* scene = runScene();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    std::vector<std::string> calls;
    CallFuncNV* call = CallFuncNV::create(
        [&](engine::Node* target, const engine::Value& value) {
            calls.push_back((target == node ? "node " : "other ") + value.asString());
        },
        engine::Value("coins"));

    engine::Sequence* twice = engine::Sequence::create({call, call->clone()});
    // What runs is a clone of a sequence that already holds a clone, so handler and value pass
    // through copying twice.
    node->runAction(twice->clone());
    frame();

    EXPECT_EQ(calls, (std::vector<std::string>{"node coins", "node coins"}));
}

TEST_F(CallFuncNVTest, AHandlerMayRemoveItsNodeWhileItRuns) {
    engine::Scene* scene = runScene();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    std::string seen;
    node->runAction(CallFuncNV::create(
        [&](engine::Node* target, const engine::Value& value) {
            // The value is read after the removal, so the action has to keep it usable until the
            // handler returns.
            target->removeFromParentAndCleanup(true);
            seen = value.asString();
        },
        engine::Value("after removal")));
    frame();

    EXPECT_EQ(seen, "after removal");
    EXPECT_TRUE(scene->getChildren().empty());
}
