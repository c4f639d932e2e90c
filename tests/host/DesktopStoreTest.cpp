#include "host/DesktopStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/JavaSide.h"
#include "engine/JsonConvert.h"
#include "engine/Value.h"
#include "tests/support/EngineTest.h"

namespace {

class DesktopStoreTest : public testing_support::EngineTest {};

// The session comes first, as the key, and the receipt second, as the message; the result is in
// lower-case hex. A published test vector catches swapped arguments, which a comparison of the
// function with itself would not.
TEST_F(DesktopStoreTest, SignatureIsTheHmacOfTheReceiptUnderTheSession) {
    // RFC 4231, test case 2.
    EXPECT_EQ(host::DesktopStore::sign("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST_F(DesktopStoreTest, ATransactionIsAnsweredNextFrameWithASignedReceipt) {
    std::string delivered;
    engine::JavaSide::setNativeMessageHandler([&](const std::string& text) { delivered = text; });
    // A function is passed and not a string, so the store can ask for the token when it needs it.
    host::DesktopStore::setSessionToken([] { return std::string("token-7"); });
    host::DesktopStore::answer(
        R"({"chips_to_credit":"250000","prod_Id":"com.brivant.tamberlyn_pack5",)"
        R"("strPriceValue":"com.brivant.tamberlyn_pack5"})");
    // The reply must not arrive inside the call, so the game gets to finish its own request before
    // it sees the result.
    EXPECT_TRUE(delivered.empty());
    frame();
    engine::Value message = engine::JsonConvert::parseJsonText(delivered);
    ASSERT_TRUE(message.isMap()) << delivered;
    const engine::ValueMap& map = message.asValueMap();
    EXPECT_EQ(map.at("calling_method_name").asString(), "ReceiptVerificationCBAndroid");
    const engine::ValueMap& params = map.at("calling_method_params").asValueMap();
    const std::string receipt = params.at("receipt").asString();
    // The signature covers the receipt text exactly as delivered. Parsing and writing it again
    // could change spacing or key order and give another signature, so the raw string is what must
    // be checked.
    EXPECT_EQ(params.at("signature").asString(), host::DesktopStore::sign("token-7", receipt));
    // The receipt is JSON held as a string inside the JSON message, so it needs a second parse.
    // Its transaction has to match the id sent beside it.
    engine::Value parsed = engine::JsonConvert::parseJsonText(receipt);
    ASSERT_TRUE(parsed.isMap());
    EXPECT_EQ(parsed.asValueMap().at("transaction").asString(),
              params.at("transactionID").asString());
    EXPECT_EQ(parsed.asValueMap().at("product").asString(), "com.brivant.tamberlyn_pack5");
    host::DesktopStore::setSessionToken(nullptr);
    engine::JavaSide::setNativeMessageHandler(nullptr);
}

// The Java side is handed the whole message, its fields under "calling_method_params".
TEST_F(DesktopStoreTest, TheProductIsReadFromTheWholeMessage) {
    std::string delivered;
    engine::JavaSide::setNativeMessageHandler([&](const std::string& text) { delivered = text; });
    // Here the product sits one level down, while the test above passes the fields at the top
    // level; the store has to find it in both forms.
    host::DesktopStore::answer(
        R"({"calling_method_name":"doTransaction","calling_method_params":)"
        R"({"chips_to_credit":"5000","prod_Id":"com.brivant.tamberlyn_pack1",)"
        R"("strPriceValue":"com.brivant.tamberlyn_pack1"}})");
    frame();
    engine::Value message = engine::JsonConvert::parseJsonText(delivered);
    ASSERT_TRUE(message.isMap()) << delivered;
    const engine::ValueMap& params = message.asValueMap().at("calling_method_params").asValueMap();
    engine::Value receipt = engine::JsonConvert::parseJsonText(params.at("receipt").asString());
    ASSERT_TRUE(receipt.isMap());
    EXPECT_EQ(receipt.asValueMap().at("product").asString(), "com.brivant.tamberlyn_pack1");
    engine::JavaSide::setNativeMessageHandler(nullptr);
}

TEST_F(DesktopStoreTest, TransactionIdsDoNotRepeat) {
    EXPECT_NE(host::DesktopStore::newTransactionId(), host::DesktopStore::newTransactionId());
}

// What reaches the game for each answer, and on which frame.
TEST_F(DesktopStoreTest, EachAnswerReachesTheGameAfterItsDelay) {
    // One way of answering and what should follow from it. The delay is in seconds and framesUntil
    // counts steps of 1/60 second, so 0.5 becomes 30; a delay of 0 still takes one frame.
    struct Case {
        const char* answer;
        double delay;
        const char* method;  // nullptr: nothing comes
        int framesUntil;
    };
    const Case cases[] = {
        {"receipt", 0, "ReceiptVerificationCBAndroid", 1},
        {"cancel", 0, "removeLoaderOnInAppPurchaseError", 1},
        {"verdict-2", 0, "ReceiptVerificationCB", 1},
        {"verdict-3", 0.5, "ReceiptVerificationCB", 30},
        {"silent", 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> delivered;
        // Setting the handler anew on each pass also replaces the one that refers to the previous
        // pass's vector, which no longer exists.
        engine::JavaSide::setNativeMessageHandler(
            [&](const std::string& text) { delivered.push_back(text); });
        std::optional<host::DesktopStore::Behaviour> how =
            host::DesktopStore::parseAnswer(c.answer);
        ASSERT_TRUE(how) << c.answer;
        how->delaySeconds = c.delay;
        host::DesktopStore::setBehaviour(*how);
        host::DesktopStore::answer(R"({"prod_Id":"pack5","strPriceValue":"pack5"})");
        int frames = 0;
        // The limit of 60 steps, one second, ends the wait for "silent", which never fills the
        // vector, and leaves ample room for the half-second case.
        while (delivered.empty() && frames < 60) {
            advance(1.0 / 60);
            ++frames;
        }
        if (!c.method) {
            EXPECT_TRUE(delivered.empty()) << c.answer;
            continue;
        }
        ASSERT_EQ(delivered.size(), 1u) << c.answer;
        // Thirty additions of 1/60 need not sum to exactly 0.5, so the reply may land one frame to
        // either side.
        EXPECT_NEAR(frames, c.framesUntil, 1) << c.answer;
        engine::Value message = engine::JsonConvert::parseJsonText(delivered[0]);
        ASSERT_TRUE(message.isMap()) << delivered[0];
        EXPECT_EQ(message.asValueMap().at("calling_method_name").asString(), c.method);
        // Searching backwards from position 0 can match just at the start, which makes this a
        // prefix test. The digit follows the eight characters of "verdict-", so index 8 of
        // "verdict-3" is '3' and the expected value is 3.
        if (std::string(c.answer).rfind("verdict", 0) == 0) {
            const engine::ValueMap& params =
                message.asValueMap().at("calling_method_params").asValueMap();
            EXPECT_EQ(params.at("responseValue").asInt(), c.answer[8] - '0');
        }
    }
    // An empty behaviour brings back the defaults for the tests that follow.
    host::DesktopStore::setBehaviour({});
    engine::JavaSide::setNativeMessageHandler(nullptr);
}

}  // namespace
