/*
 * Drives ServerData's fetch of its JSON configuration, with scripted replies in place of a
 * network. A test starts the fetch, delivers a reply, then reads the stored settings and looks
 * through the recorded calls to see whether a login or an upgrade followed. Waits are measured by
 * stepping simulated time until another exchange appears. The server, the script and the online
 * switch are shared state inherited from the base fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/NDKManager.h"
#include "engine/AssetCatalog.h"
#include "engine/MessageBox.h"
#include "engine/Screen.h"
#include "engine/UserDefault.h"
#include "engine/network/ScriptedTransport.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "tests/support/ServerRequestTest.h"

using engine::network::ScriptedTransport;

namespace {

class ServerDataConfigTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        loggedOut();
        engine::AssetCatalog::getInstance()->setActive(false);
        server->setConfigUrl("http://127.0.0.1:9/Assets/config.json");
        runScene();
    }
    void destroySingletons() override {
        NDKManager::destroyInstance();
        ServerRequestTest::destroySingletons();
    }
    // Fetches the configuration and answers it.
    void fetch(long status, const std::string& body) {
        server->loadAppConfigJSONData();
        answer(status, body);
    }
    bool called(const std::string& name) const {
        for (const ServerData::SentCall& call : server->sentCallsForTest())
            if (call.name == name) return true;
        return false;
    }
    // The maintenance text is pasted between quotes unescaped, so it must not hold a quote or a
    // backslash.
    static std::string config(const std::string& maintenance) {
        return "{\"APP_NAME_ID\":\"slots\",\"APPID\":\"17\",\"SERVER_BASE_URL\":"
               "\"http://127.0.0.1:9/api/\",\"ASSET_URL\":\"http://127.0.0.1:9/cdn/\","
               "\"PRODUCTION_MODE\":1,\"SERVER_UNDER_MAINTENANCE_DATA\":\"" +
               maintenance + "\"}";
    }
};

TEST_F(ServerDataConfigTest, ReplyFillsTheSettingsAndTheMaintenanceGateDecidesTheLogin) {
    // The login is held back when both numbers are nonzero, as in "1:600". A zero on either side
    // lets it through, and so does text without a colon.
    const struct {
        const char* data;
        bool maintenance;
    } rows[] = {{"1:600", true}, {"1:0", false}, {"0:600", false}, {"600", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.data);
        // Both singletons are rebuilt so that settings kept from the last row cannot pass for this
        // one's. Until it is reassigned, server points at a destroyed object, and the new one
        // needs its URL again.
        ServerData::destroyInstance();
        NDKManager::destroyInstance();
        director()->setNotificationNode(nullptr);  // with the popup of the last row
        server = ServerData::getInstance();
        server->setConfigUrl("http://127.0.0.1:9/Assets/config.json");
        script = ScriptedTransport::install();  // the last row's login stays unanswered
        fetch(200, config(row.data));
        // front() is this row's fetch because the script is new; a login may follow it in the
        // list.
        EXPECT_EQ(script->exchanges().front().method, "GET");
        EXPECT_EQ(server->serverBaseUrl, "http://127.0.0.1:9/api/");
        // The asset address gains "GameResources/", while the base address is kept as sent.
        EXPECT_EQ(server->assetUrl, "http://127.0.0.1:9/cdn/GameResources/");
        EXPECT_EQ(server->appIdText, "17");
        EXPECT_EQ(server->appIdNumber, 17);
        EXPECT_EQ(server->productionMode, 1);
        EXPECT_EQ(called("login"), !row.maintenance);
        EXPECT_EQ(engine::Screen::findByImage("serverMaintenenceBg.png") != nullptr,
                  row.maintenance);
        if (std::string(row.data) == "600") {
            EXPECT_EQ(server->getmaintenance(), 0);  // no colon: the values stay
        }
    }
}

TEST_F(ServerDataConfigTest, AnOldOfflinePlayerIsUpgradedInsteadOfLoggedIn) {
    // Must be stored before the fetch, because the reply handler chooses between upgrade and
    // login.
    engine::UserDefault::getInstance()->setStringForKey("user_created", "1500000000");
    fetch(200, config("0:0"));
    EXPECT_TRUE(called("migrateOlduserOnNewTool"));
    EXPECT_FALSE(called("login"));
}

TEST_F(ServerDataConfigTest, FailedOrBrokenFetchesAreRetriedAfterAGrowingWait) {
    // Answers the latest fetch and tells how long the next one took to come.
    auto answerAndTimeTheRetry = [&](long status, const std::string& body) {
        script->queueResponse(status, body);
        script->deliverNext();
        frame();  // the reply is handled here
        // Counted after the reply is handled, so the loop ends on the retry itself. Without a
        // retry it gives up after 3600 frames and returns 60 instead of hanging.
        size_t fetches = script->exchanges().size();
        int frames = 0;
        while (script->exchanges().size() == fetches && frames < 3600) {
            advance(1.0 / 60);
            ++frames;
        }
        return frames / 60.0;
    };
    server->loadAppConfigJSONData();
    EXPECT_DOUBLE_EQ(answerAndTimeTheRetry(500, ""), 1.0);
    EXPECT_DOUBLE_EQ(answerAndTimeTheRetry(200, "not json"), 2.0);
    EXPECT_DOUBLE_EQ(answerAndTimeTheRetry(200, "[1,2]"), 4.0);
    // The helper returned once the third retry was sent, so this answers that one. Success puts
    // the wait back to 1 second.
    script->queueResponse(200, config("0:0"));
    script->deliverNext();
    frame();
    EXPECT_DOUBLE_EQ(server->configRetryWait, 1.0);
    EXPECT_TRUE(called("login"));
}

TEST_F(ServerDataConfigTest, OfflineLaunchTellsThePlayerAndFetchesWhenTheNetworkReturns) {
    online = false;
    server->loadAppConfigJSONData();
    EXPECT_TRUE(script->exchanges().empty());
    ASSERT_EQ(engine::MessageBox::shown().size(), 1u);
    EXPECT_EQ(engine::MessageBox::shown()[0].title, "Sorry!");
    EXPECT_NE(director()->getRunningScene()->getChildByTag(INTERNET_POPUP_TAG), nullptr);
    online = true;
    // Coming back online is noticed as time passes: within a second the popup goes and a single
    // fetch is sent.
    advance(1.0);
    EXPECT_EQ(script->exchanges().size(), 1u);
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(INTERNET_POPUP_TAG), nullptr);
}

TEST_F(ServerDataConfigTest, NotificationTextsLieBesideTheConfiguration) {
    EXPECT_EQ(server->getNotificationJsonURL(),
              "http://127.0.0.1:9/Assets/notification_message.json");
    // The replacement contains the pattern, so the search has to resume behind the inserted text
    // or it would never end. An empty pattern is turned down and the text stays as it was.
    std::string text = "a-b-c";
    EXPECT_TRUE(ServerData::replace(text, "-", "--"));
    EXPECT_EQ(text, "a--b--c");
    EXPECT_FALSE(ServerData::replace(text, "", "x"));
    EXPECT_EQ(text, "a--b--c");
}

}  // namespace
