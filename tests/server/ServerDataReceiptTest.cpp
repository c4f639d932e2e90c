#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StoredKeys.h"
#include "app/userDataInfo.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "server/ServerData.h"
#include "store/IAPHandler.h"
#include "tests/support/ServerRequestTest.h"

namespace {

const char* const kEmergencyUrl =
    "http://127.0.0.1:9/inappservice/index.php/v2/slots/"
    "emergency_inapp/verify_receipt";
const char* const kFailed = nullptr;

class ServerDataReceiptTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        IAPHandler::destroyInstance();
        server->appIdText = "17";
        server->appNameId = "slots";
        server->productionMode = 1;
        server->emergencyReceiptUrl = ServerData::emergencyReceiptUrlOn("http://127.0.0.1:9/");
        engine::UserDefault::getInstance()->setStringForKey(DeviceKey::app_version, "2.1");
    }
    void TearDown() override {
        IAPHandler::destroyInstance();
        ServerRequestTest::TearDown();
    }
    void verify(const std::string& transaction, int retryFlag = 1) {
        server->updateInAppOnServer("sig-" + transaction, "product_1", "0.990000", "10000", 0,
                                    transaction, "receipt-" + transaction, 20, retryFlag, 1);
    }
    static void trust(bool trusted) { userDataInfo::getInstance()->is_inapp_verified = trusted; }
    // The transactions of these tests credited so far.
    static std::vector<std::string> credited() {
        std::vector<std::string> out;
        for (const char* transaction : {"t-1", "a", "b", "c", "d", "early"}) {
            if (IAPHandler::getInstance()->creditedInRun(transaction)) out.push_back(transaction);
        }
        return out;
    }
    // The verification requests sent; a credit sends the new balance besides.
    std::vector<Received> verifications() const {
        std::vector<Received> out;
        for (const Received& r : received()) {
            if (r.url.find("verify_receipt") != std::string::npos) out.push_back(r);
        }
        return out;
    }
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (const Received& r : verifications()) out.push_back(r.url);
        return out;
    }
    void answerReceipt(const char* body) { answerWhere("verify_receipt", body); }
};

TEST_F(ServerDataReceiptTest, AReceiptIsSentWithItsSeventeenKeys) {
    trust(true);
    server->updateInAppOnServer("sig", "product_3", "4.990000", "250000", 5, "t-1", "receipt",
                                6000000000ll, 2, 1);
    std::vector<Received> sent = verifications();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url, std::string(kBaseUrl) + "game_user/inapp/verify_receipt");
    const engine::ValueMap expected = {
        {"user_id", "u7"},
        {"session_token", "token-1"},
        {"device_type", "2"},
        {"app_id", "17"},
        {"app_name", "slots"},
        {"product_id", "product_3"},
        {"product_price", "4.990000"},
        {"chips", "250000"},
        {"vip_points", "6000000000"},
        {"app_version", "2.1"},
        {"is_deal", "5"},
        {"development", "1"},
        {"transaction_id", "t-1"},
        {"retry_flag", "2"},
        {"receipt_data", "receipt"},
        {"signature", "sig"},
        {"is_inapp_verified", "1"},
    };
    EXPECT_EQ(engine::Value(sent[0].body), engine::Value(expected));
    EXPECT_TRUE(engine::Log::contains("transId   t-1"));
}

TEST_F(ServerDataReceiptTest, EachPurchaseIsCreditedOnceAndRefusalsAskTheEmergencyService) {
    struct Case {
        const char* name;
        bool trusted;
        std::vector<const char*> replies;
        size_t attempts;  // 1: the game server only; 2: then the emergency service
        bool creditedBeforeReply;
        bool creditedAtEnd;
    };
    const Case cases[] = {
        {"untrusted, verified", false, {"{\"result\":1}"}, 1, false, true},
        {"untrusted, refused twice", false, {"{\"result\":0}", "{\"result\":0}"}, 2, false, false},
        {"untrusted, verified by the emergency service",
         false,
         {"{\"result\":0}", "{\"result\":1}"},
         2,
         false,
         true},
        {"untrusted, two failed exchanges", false, {kFailed, kFailed}, 2, false, false},
        {"untrusted, failed then verified", false, {kFailed, "{\"result\":1}"}, 2, false, true},
        {"untrusted, not json then verified", false, {"oops", "{\"result\":1}"}, 2, false, true},
        {"trusted, verified", true, {"{\"result\":1}"}, 1, true, true},
        {"trusted, refused then verified",
         true,
         {"{\"result\":0}", "{\"result\":1}"},
         2,
         true,
         true},
        {"trusted, refused twice", true, {"{\"result\":0}", "{\"result\":0}"}, 2, true, true},
        {"trusted, failed exchange", true, {kFailed}, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script = engine::network::ScriptedTransport::install();
        IAPHandler::destroyInstance();
        trust(c.trusted);
        verify("t-1", 2);
        EXPECT_EQ(credited().size(), c.creditedBeforeReply ? 1u : 0u);
        for (const char* reply : c.replies) answerReceipt(reply);
        EXPECT_EQ(openWhere("verify_receipt"), 0u);
        std::vector<std::string> expectedUrls = {std::string(kBaseUrl) +
                                                 "game_user/inapp/verify_receipt"};
        if (c.attempts == 2) expectedUrls.push_back(kEmergencyUrl);
        EXPECT_EQ(urls(), expectedUrls);
        for (const Received& r : verifications())
            EXPECT_EQ(r.body.at("retry_flag").asString(), "2");
        EXPECT_EQ(credited(),
                  c.creditedAtEnd ? std::vector<std::string>{"t-1"} : std::vector<std::string>{});
    }
}

TEST_F(ServerDataReceiptTest, OverlappingVerificationsKeepTheirOwnCredit) {
    // An untrusted purchase in flight is not mistaken for the trusted one credited meanwhile.
    trust(false);
    verify("a");
    trust(true);
    verify("b");
    EXPECT_EQ(credited(), (std::vector<std::string>{"b"}));
    answerReceipt("{\"result\":1}");
    answerReceipt("{\"result\":1}");
    EXPECT_EQ(credited(), (std::vector<std::string>{"a", "b"}));

    // A trusted purchase refused and sent to the emergency service is not credited twice when
    // another verification starts in between.
    script = engine::network::ScriptedTransport::install();
    IAPHandler::destroyInstance();
    trust(true);
    verify("c");
    answerReceipt("{\"result\":0}");  // c goes to the emergency service
    trust(false);
    verify("d");
    answerReceipt("{\"result\":1}");  // c's emergency verdict
    EXPECT_EQ(credited(), (std::vector<std::string>{"c"}));
    answerReceipt("{\"result\":1}");  // d's verdict
    EXPECT_EQ(credited(), (std::vector<std::string>{"c", "d"}));
}

TEST_F(ServerDataReceiptTest, AReceiptWaitsForThePlayerAndForTheNetwork) {
    trust(false);
    userDataInfo::getInstance()->setuser_id("");
    verify("early");
    advance(3.0);
    EXPECT_TRUE(received().empty());
    // The id arrives while the network is gone: the receipt waits on.
    online = false;
    userDataInfo::getInstance()->setuser_id("u8");
    advance(3.0);
    EXPECT_TRUE(received().empty());
    online = true;
    advance(1.0);
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].body.at("user_id").asString(), "u8");
    EXPECT_EQ(received()[0].body.at("transaction_id").asString(), "early");
    answerReceipt("{\"result\":1}");
    EXPECT_EQ(credited(), std::vector<std::string>{"early"});
}

// A reply that comes back after a new login answers a request of the session before: the
// login has sent the purchase again, so the old reply neither credits nor goes on.
TEST_F(ServerDataReceiptTest, OnlyARequestOfTheCurrentSessionIsAnswered) {
    trust(false);
    for (const char* reply : {"{\"result\":1}", "{\"result\":0}", kFailed}) {
        SCOPED_TRACE(reply ? reply : "failed");
        script = engine::network::ScriptedTransport::install();
        IAPHandler::destroyInstance();
        server->sessionToken = "token-1";
        verify("t-1");
        server->sessionToken = "token-2";
        answerReceipt(reply);
        EXPECT_TRUE(credited().empty());
        EXPECT_EQ(urls().size(), 1u);
    }
    // A request sent in the new session counts.
    verify("t-1");
    answerReceipt("{\"result\":1}");
    EXPECT_EQ(credited(), std::vector<std::string>{"t-1"});
    EXPECT_EQ(verifications().back().body.at("session_token").asString(), "token-2");
}

TEST_F(ServerDataReceiptTest, TheEmergencyHostIsASetting) {
    EXPECT_EQ(ServerData::emergencyReceiptUrlOn("https://verify.example/"),
              "https://verify.example/inappservice/index.php/v2/slots/emergency_inapp/"
              "verify_receipt");
    ServerData::destroyInstance();
    EXPECT_EQ(ServerData::getInstance()->emergencyReceiptUrl,
              ServerData::emergencyReceiptUrlOn(ServerData::defaultEmergencyReceiptHost()));
}

}  // namespace
