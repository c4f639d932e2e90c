/*
 * Follows messages from the Java side's native entry to handlers registered by group and name, and
 * checks the conversion of values back to JSON. The entry only queues work: a handler without a
 * target runs in the next frame, one with a target node a frame later through that node's actions.
 * Tests therefore send with fromJava, step with frame and then look at what the handlers wrote.
 * Registrations are shared through NDKHelper, so groups have to be removed when a test or a target
 * ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/NDKHelper.h"
#include "engine/JavaSide.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "tests/engine/ValuePrinter.h"
#include "tests/support/EngineTest.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// TearDown clears just these groups, so a test that uses a new group name must add it here.
const char* const kGroups[] = {"GameSelectors", "LobbySelectors", "OwnerSelectors"};

class NDKHelperTest : public testing_support::EngineTest {
  protected:
    // Handlers capture the fixture or a test's local variables by reference, so they must be gone
    // before the next test can send a message.
    void TearDown() override {
        for (const char* group : kGroups) NDKHelper::RemoveSelectorsInGroup(group);
        EngineTest::TearDown();
    }

    // What the Java side hands the native entry.
    static void fromJava(const std::string& name, const std::string& params = "") {
        std::string text = "{\"calling_method_name\":\"" + name + "\"";
        if (!params.empty()) text += ",\"calling_method_params\":" + params;
        engine::JavaSide::nativeEntry((text + "}").c_str());
    }

    // Registers a handler that writes its group's name, without a target.
    void addNamed(const std::string& group, const std::string& name) {
        NDKHelper::AddSelector(
            group, name, [this, group](engine::Node*, const Value&) { received.push_back(group); },
            nullptr);
    }

    std::vector<std::string> received;
};

// Registers its handler when made and drops its group when destroyed.
class Owner : public engine::Node {
  public:
    // calls is kept as a bare pointer in the handler and must outlive the registration.
    static Owner* create(int* calls) {
        Owner* owner = new Owner();
        NDKHelper::AddSelector(
            "OwnerSelectors", "screenEnable", [calls](engine::Node*, const Value&) { ++*calls; },
            owner);
        // Gives up the reference from new, so the caller has to add the node to a parent before
        // the next frame.
        owner->autorelease();
        return owner;
    }
    // Ties the registration to the node's life: once the node is destroyed, a later message finds
    // no handler and can't reach a dead target.
    ~Owner() override { NDKHelper::RemoveSelectorsInGroup("OwnerSelectors"); }
};

}  // namespace

TEST_F(NDKHelperTest, ParametersArriveAsVariantValues) {
    struct Case {
        std::string json;  // "" leaves the member out
        Value expected;
    };
    // Whole numbers keep their low 32 bits: 4294967297 is 2^32 + 1 and arrives as 1, while
    // 2147483648 is 2^31 and wraps to INT_MIN. A missing member and null both give an empty Value,
    // and the handler still runs.
    const Case cases[] = {
        {"", Value()},
        {"null", Value()},
        {"{\"coins\":4294967297,\"gift\":2147483648}",
         Value(ValueMap{{"coins", Value(1)}, {"gift", Value(INT_MIN)}})},
        {"1.5", Value(1.5)},
        {"2", Value(2)},
        {"false", Value(false)},
        {"\"caf\\u00e9\"", Value("caf\xc3\xa9")},
        {"[1,\"a\",null,{\"x\":true}]",
         Value(ValueVector{Value(1), Value("a"), Value(), Value(ValueMap{{"x", Value(true)}})})},
    };
    std::vector<Value> values;
    NDKHelper::AddSelector(
        "GameSelectors", "assignrFromObjC",
        [&](engine::Node*, const Value& value) { values.push_back(value); }, nullptr);
    for (const Case& c : cases) {
        values.clear();
        fromJava("assignrFromObjC", c.json);
        frame();
        ASSERT_EQ(values.size(), 1u) << c.json;
        EXPECT_EQ(values[0], c.expected) << c.json;
    }
}

TEST_F(NDKHelperTest, HandlersRunThroughTheMainLoopAndOnTheirNodesActionUpdate) {
    engine::Scene* scene = runScene();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    std::vector<std::string> calls;
    NDKHelper::AddSelector(
        "GameSelectors", "addPlists",
        [&](engine::Node* target, const Value&) { calls.push_back(target == node ? "node" : "?"); },
        node);
    NDKHelper::AddSelector(
        "LobbySelectors", "NetworkConnectionChanged",
        [&](engine::Node* target, const Value&) { calls.push_back(target ? "?" : "none"); },
        nullptr);

    fromJava("addPlists");
    fromJava("NetworkConnectionChanged");
    EXPECT_TRUE(calls.empty()) << "the entry never runs a handler at once";
    frame();
    EXPECT_EQ(calls, std::vector<std::string>{"none"});
    // addPlists was sent first but finishes last: the frame before only placed its action on the
    // node, and this one runs it.
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"none", "node"}));
}

TEST_F(NDKHelperTest, FirstRegisteredGroupAnswersUntilItIsRemoved) {
    addNamed("GameSelectors", "assignrFromObjC");
    addNamed("LobbySelectors", "addPlists");
    // The same name as in GameSelectors, registered later. One message runs one handler, so this
    // one stays silent until the earlier group is removed.
    addNamed("LobbySelectors", "assignrFromObjC");

    struct Step {
        const char* removeGroup;  // before the message; nullptr removes nothing
        std::vector<std::string> received;
    };
    // The steps build on one another, since a removed group stays removed: first both groups are
    // there, then only LobbySelectors, then none.
    const Step steps[] = {
        {nullptr, {"GameSelectors"}},
        {"GameSelectors", {"LobbySelectors"}},
        {"LobbySelectors", {}},
    };
    for (const Step& step : steps) {
        if (step.removeGroup) NDKHelper::RemoveSelectorsInGroup(step.removeGroup);
        received.clear();
        fromJava("assignrFromObjC");
        frame();
        EXPECT_EQ(received, step.received) << (step.removeGroup ? step.removeGroup : "none");
    }
}

TEST_F(NDKHelperTest, MessagesWithoutAHandlerAreDroppedSilently) {
    addNamed("GameSelectors", "addPlists");
    struct Case {
        const char* text;
        std::string errorOutput;
    };
    // The first text differs from the registered name only in case, the next three parse but hold
    // no usable name, and the last is cut off, which is the one case that writes to stderr.
    const Case cases[] = {
        {"{\"calling_method_name\":\"addplists\"}", ""},
        {"{\"calling_method_name\":5}", ""},
        {"{\"calling_method_params\":{}}", ""},
        {"[\"addPlists\"]", ""},
        {"{\"calling_method_name\":", "error: on line 1: "},
    };
    for (const Case& c : cases) {
        engine::Log::clear();
        testing::internal::CaptureStderr();
        engine::JavaSide::nativeEntry(c.text);
        frame();
        std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors.substr(0, c.errorOutput.size()), c.errorOutput) << c.text;
        // An empty expected prefix matches any output, so this check is what demands real silence
        // in the first four cases.
        EXPECT_EQ(errors.empty(), c.errorOutput.empty()) << c.text;
        EXPECT_TRUE(engine::Log::lines().empty()) << c.text;
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(NDKHelperTest, AMessageAfterItsOwnerIsGoneDoesNothing) {
    // The two Gone cases differ in how far the message got: before it is sent, the lookup finds no
    // handler; after the first frame, the action is already on the node and has to vanish with it.
    enum class Owned { Kept, GoneBeforeMessage, GoneBeforeActionUpdate };
    struct Case {
        Owned owned;
        int calls;
    };
    const Case cases[] = {
        {Owned::Kept, 1}, {Owned::GoneBeforeMessage, 0}, {Owned::GoneBeforeActionUpdate, 0}};
    engine::Scene* scene = runScene();
    for (const Case& c : cases) {
        int calls = 0;
        Owner* owner = Owner::create(&calls);
        scene->addChild(owner);
        frame();

        if (c.owned == Owned::GoneBeforeMessage) owner->removeFromParentAndCleanup(true);
        fromJava("screenEnable");
        // Carries the message as far as an action on owner, which the next frame would run.
        frame();
        if (c.owned == Owned::GoneBeforeActionUpdate) owner->removeFromParentAndCleanup(true);
        frame();
        EXPECT_EQ(calls, c.calls) << int(c.owned);
        // The handler points at this round's calls, so the owner has to go before that variable
        // does, and before the next round registers the same name.
        if (c.owned == Owned::Kept) owner->removeFromParentAndCleanup(true);
    }
}

TEST_F(NDKHelperTest, ValuesBecomeCompactAsciiJsonAtAnyDepth) {
    struct Case {
        Value value;
        std::string json;  // "" when the value has no JSON form
    };
    // A float has no JSON form but a double does, so 1.5f gives "" while 0.5 is written. In the
    // vector the unsigned 2 is skipped without a null in its place, so the map moves from index 2
    // to 1.
    const Case cases[] = {
        {Value(), ""},
        {Value(1.5f), ""},
        {Value(7), "7"},
        {Value(false), "false"},
        {Value("caf\xc3\xa9"), "\"caf\\u00E9\""},
        {Value(ValueVector{Value(1), Value(2u), Value(ValueMap{{"x", Value(0.5)}})}),
         "[1,{\"x\":0.5}]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NDKHelper::getJsonFromValue(c.value), c.json) << c.value.getDescription();
    }
}
