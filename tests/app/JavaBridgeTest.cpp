/*
 * Checks how a name and a variant value become one JSON text that reaches the Java side under that
 * same name. The fixture's receiver stores what arrives in sent, and the tests compare whole
 * strings, so member order and spacing count as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/JavaBridge.h"
#include "engine/JavaSide.h"
#include "engine/Log.h"
#include "tests/support/EngineTest.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

class JavaBridgeTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::JavaSide::setMessageReceiver(
            [this](const std::string& name, const std::string& json) {
                sent.push_back(name + " " + json);
            });
    }

    std::vector<std::string> sent;
};

}  // namespace

TEST_F(JavaBridgeTest, SendsTheParametersAsCompactAsciiJson) {
    struct Case {
        Value params;
        std::string members;  // after the name's member
    };
    // Null and float values have no JSON form here: alone they leave out the whole params member,
    // inside a map or vector just their own entry. The vector of five thus shrinks to three,
    // losing its unsigned int and unsigned char.
    const Case cases[] = {
        {Value(), ""},
        {Value(1.5f), ""},
        {Value(
             ValueMap{{"coins", Value(5)}, {"f", Value(1.5f)}, {"d", Value(2.5)}, {"n", Value()}}),
         ",\"calling_method_params\":{\"coins\":5,\"d\":2.5}"},
        {Value(ValueMap{{"name", Value("Jos\xc3\xa9")}}),
         ",\"calling_method_params\":{\"name\":\"Jos\\u00E9\"}"},
        {Value(ValueVector{Value(1), Value(true), Value("x"), Value(2u),
                           Value(static_cast<unsigned char>(3))}),
         ",\"calling_method_params\":[1,true,\"x\"]"},
        {Value(7), ",\"calling_method_params\":7"},
    };
    for (const Case& c : cases) {
        sent.clear();
        SendMessageWithParams("doTransaction", c.params);
        EXPECT_EQ(sent, std::vector<std::string>{"doTransaction {\"calling_method_name\":"
                                                 "\"doTransaction\"" +
                                                 c.members + "}"})
            << c.params.getDescription();
    }
}

TEST_F(JavaBridgeTest, NothingIsSentWithoutANameOrAJavaMethod) {
    // An empty name stops before the Java side is reached, so no call is recorded at all.
    SendMessageWithParams("", Value(ValueMap{{"a", Value(1)}}));
    EXPECT_EQ(sendMessageGetParams("SampleSelector"), nullptr);
    EXPECT_TRUE(engine::JavaSide::calls().empty());

    // With the receiver gone the call is still recorded, but with found false and a log line.
    engine::JavaSide::setMessageReceiver(nullptr);
    SendMessageWithParams("SystemError", Value());
    ASSERT_EQ(engine::JavaSide::calls().size(), 1u);
    EXPECT_FALSE(engine::JavaSide::calls()[0].found);
    EXPECT_TRUE(engine::Log::contains("JavaSide: method SystemError"));
    EXPECT_TRUE(sent.empty());
}
