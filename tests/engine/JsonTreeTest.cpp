#include <gtest/gtest.h>

#include "engine/JsonTree.h"

#include <cstdint>
#include <limits>
#include <string>

using namespace engine;

namespace {

const char* const kReply =
    "{\"coins\": 1000000000000, \"bet\": 2.9, \"loss\": -2.9, \"text\": \"123abc\","
    " \"negText\": \" -42\", \"neg\": -5, \"flag\": true, \"off\": false, \"none\": null,"
    " \"list\": [10, 20, 30], \"bigText\": \"99999999999999999999\", \"huge\": 1e30}";

}  // namespace

TEST(JsonTree, ReadsMembersKeepingAll64Bits) {
    const std::int64_t maxI = std::numeric_limits<std::int64_t>::max();
    const std::uint64_t maxU = std::numeric_limits<std::uint64_t>::max();
    struct Row {
        const char* key;
        std::int64_t asInt64;
        std::uint64_t asUInt64;
        double asDouble;
        bool asBool;
        const char* asString;
    };
    const Row rows[] = {
        {"coins", 1000000000000, 1000000000000u, 1e12, true, "1000000000000"},
        {"bet", 2, 2u, 2.9, true, "2.9"},
        {"loss", -2, 0u, -2.9, true, "-2.9"},
        {"text", 123, 123u, 123.0, true, "123abc"},
        {"negText", -42, 0u, -42.0, true, " -42"},
        {"neg", -5, 0u, -5.0, true, "-5"},
        {"flag", 1, 1u, 1.0, true, "true"},
        {"off", 0, 0u, 0.0, false, "false"},
        {"none", 0, 0u, 0.0, false, ""},
        {"list", 0, 0u, 0.0, false, ""},
        {"absent", 0, 0u, 0.0, false, ""},
        {"bigText", maxI, maxU, 1e20, true, "99999999999999999999"},
        {"huge", maxI, maxU, 1e30, true, "1000000000000000019884624838656"},
    };
    JsonTree tree = JsonTree::parse(kReply);
    ASSERT_TRUE(tree.ok());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        JsonNode node = tree.root()[row.key];
        EXPECT_EQ(node.asInt64(), row.asInt64);
        EXPECT_EQ(node.asUInt64(), row.asUInt64);
        EXPECT_EQ(node.asDouble(), row.asDouble);
        EXPECT_EQ(node.asBool(), row.asBool);
        EXPECT_EQ(node.asString(), row.asString);
    }
}

TEST(JsonTree, WalksStructureAndTellsMissingFromNull) {
    JsonTree tree = JsonTree::parse(kReply);
    JsonNode root = tree.root();
    EXPECT_TRUE(root.isObject());
    EXPECT_EQ(root.size(), 12u);
    EXPECT_TRUE(root["coins"].isInteger());
    EXPECT_TRUE(root["bet"].isReal());
    EXPECT_TRUE(root["text"].isString());
    EXPECT_TRUE(root["flag"].isBool());

    JsonNode list = root.member(std::string("list"));
    ASSERT_TRUE(list.isArray());
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(2).asInt64(), 30);
    EXPECT_TRUE(list.at(3).isMissing());
    EXPECT_TRUE(list["coins"].isMissing());
    EXPECT_TRUE(root.at(0).isMissing());

    EXPECT_TRUE(root["none"].isNull());
    EXPECT_FALSE(root["none"].isMissing());
    EXPECT_TRUE(root["absent"]["deeper"].isMissing());
    EXPECT_FALSE(root["absent"].isNull());
    EXPECT_EQ(root["absent"].size(), 0u);
}

TEST(JsonTree, TextThatDoesNotParseGivesMissingRoot) {
    for (const char* text : {"42", "garbage", "", "{\"a\":"}) {
        JsonTree tree = JsonTree::parse(text);
        EXPECT_FALSE(tree.ok()) << text;
        EXPECT_TRUE(tree.root().isMissing()) << text;
    }
}

TEST(JsonTree, ReportsWhereParsingFailed) {
    int line = -1;
    std::string message;
    EXPECT_FALSE(JsonTree::parse("{\n\"a\" 1}", line, message).ok());
    EXPECT_EQ(line, 2);
    EXPECT_FALSE(message.empty());

    EXPECT_EQ(JsonTree::parse("[7]", line, message).root().at(0).asInt64(), 7);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(message, "");
}

TEST(JsonTree, CopyKeepsDocumentAlive) {
    JsonTree kept;
    {
        JsonTree parsed = JsonTree::parse("{\"coins\": 9000000000}");
        kept = parsed;
    }
    EXPECT_EQ(kept.root()["coins"].asInt64(), 9000000000);
}
