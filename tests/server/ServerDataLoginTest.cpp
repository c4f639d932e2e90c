/*
 * Tests the login from both ends: the body ServerData builds from the device store, and what the
 * reply does to the session, the player's record, the deals and the lobby. The fixture seeds the
 * device store and the app identity; a test then calls login, answers it through the scripted
 * transport and reads the outcome from ServerData and the other singletons. Much of this state
 * outlives a single login, so the table-driven tests set it back by hand where a row must not see
 * the last one's. Failed and refused logins share one back-off, which a good reply resets.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "app/BonusTimer.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/userDataInfo.h"
#include "engagement/JXDailyChallenge.h"
#include "engagement/JXNotificationsHandler.h"
#include "engine/JavaSide.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/network/ScriptedTransport.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"
#include "store/InstantDealPopup.h"
#include "tests/support/ServerRequestTest.h"

using engine::network::ScriptedTransport;

namespace {

// The device store keeps memory in bytes, while the login body and the device class work in
// megabytes.
const double kMegabyte = 1024.0 * 1024.0;

class ServerDataLoginTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        loggedOut();
        // The callback reads the member at call time, so a test can sign in or out of Facebook
        // between logins without registering it again.
        engine::JavaSide::registerBool(engine::JavaSide::mainActivityClass(), "isUserFacebookLogin",
                                       "()Z",
                                       [this](const std::string&) { return facebookSignedIn; });
        // No configuration is fetched in these tests, so the settings it would have delivered are
        // put in place directly.
        server->appIdText = "17";
        server->appNameId = "slots";
        server->productionMode = 1;
        ServerData::setClientToken(clientToken);
        engine::UserDefault* device = engine::UserDefault::getInstance();
        for (const auto& entry : deviceTexts) device->setStringForKey(entry.first, entry.second);
        device->setDoubleForKey(DeviceKey::memoryRamSize, 2048 * kMegabyte);
    }
    void TearDown() override {
        // The token is set through a static function and is not tied to this fixture's server, so
        // it is cleared before the base class tears down.
        ServerData::setClientToken("");
        ServerRequestTest::TearDown();
    }

    // Logs in and answers the login with the reply text.
    void loginAnswered(const std::string& reply) {
        settle();
        // The arguments are the game reset and the lobby refresh. With the first one false the
        // login keeps the running lobby and the session data, which tests with several logins in a
        // row rely on.
        server->login(false, true);
        answer(reply);
    }
    // Both arguments are bare JSON members without the surrounding braces; an empty string adds
    // none.
    static std::string reply(const std::string& userInfo, const std::string& appConfig) {
        return loginReply(userInfo, appConfig);
    }
    // Counts by path, so that other requests sent in between do not disturb the figure.
    size_t logins() const {
        size_t count = 0;
        for (const Received& r : received()) count += r.path == "login";
        return count;
    }
    // The "unset" default keeps a key that was never written apart from one holding "0".
    std::string record(const char* key) const {
        return QMUserDefault::getInstance()->getStringForKey(key, "unset");
    }

    bool facebookSignedIn = false;
    const std::string clientToken = std::string(14, 'c');
    // The Facebook and Apple details differ on purpose, Ann against Bea, so that a body shows
    // which set it was built from.
    const std::vector<std::pair<const char*, const char*>> deviceTexts = {
        {DeviceKey::userName, "Ann"},
        {DeviceKey::userEmail, "ann@mail"},
        {DeviceKey::userAppleName, "Bea"},
        {DeviceKey::userAppleEmail, "bea@mail"},
        {DeviceKey::userGender, "f"},
        {DeviceKey::device_name, "Pixel"},
        {DeviceKey::deviceToken, "push-0123456789"},
        {DeviceKey::device_model, "Pixel 7"},
        {DeviceKey::device_version, "14"},
        {DeviceKey::user_id, "u7"},
        {DeviceKey::unique_id, "dev-1"},
        {DeviceKey::app_version, "1.0"},
        {"media_source", "organic"},
    };
};

TEST_F(ServerDataLoginTest, EachSignInKindSendsItsExactBody) {
    struct Case {
        const char* name;
        bool facebookSignedIn;
        const char* facebookId;
        const char* appleId;
        engine::ValueMap ownKeys;
    };
    // Facebook wins when both sign-ins are present, as the second case holds an Apple id too. The
    // Apple id is used when Facebook is signed out, and apple_id appears in that body alone.
    const Case cases[] = {
        // Signed out of Facebook: its stored details are gone, and one character is no id.
        {"guest",
         false,
         "7",
         "",
         {{"logged_as", "guest"},
          {"facebook_id", ""},
          {"name", ""},
          {"email_id", ""},
          {"gender", ""}}},
        {"facebook",
         true,
         "1234",
         "a.b",
         {{"logged_as", "facebook"},
          {"facebook_id", "1234"},
          {"name", "Ann"},
          {"email_id", "ann@mail"},
          {"gender", "f"}}},
        {"apple",
         false,
         "",
         "a.b",
         {{"logged_as", "apple"},
          {"apple_id", "a.b"},
          {"facebook_id", ""},
          {"name", "Bea"},
          {"email_id", "bea@mail"},
          {"gender", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UserDefault* device = engine::UserDefault::getInstance();
        // Stored again for each case, because the guest login wipes the Facebook details that the
        // next case expects to send.
        for (const auto& entry : deviceTexts) device->setStringForKey(entry.first, entry.second);
        device->setStringForKey(DeviceKey::userFacebookId, c.facebookId);
        device->setStringForKey(DeviceKey::userAppleId, c.appleId);
        facebookSignedIn = c.facebookSignedIn;
        // Cleared so that a true seen afterwards was set by this login.
        server->isAppleLogin = false;
        server->login(false, true);

        EXPECT_EQ(script->exchanges().back().url, "http://127.0.0.1:9/api/login");
        // The keys common to the three kinds. The memory is sent as text in megabytes with two
        // decimals, so 2048 * 1024 * 1024 bytes become "2048.00".
        engine::ValueMap expected = {
            {"app_id", "17"},
            {"app_name", "slots"},
            {"security_token", clientToken},
            {"device_type", "2"},
            {"development", 1},
            {"device_name", "Pixel"},
            {"device_token", "push-0123456789"},
            {"device_model", "Pixel 7"},
            {"device_version", "14"},
            {"user_id", "u7"},
            {"device_id", "dev-1"},
            {"app_version", "1.0"},
            {"device_ram", "2048.00"},
            {"media_source", "organic"},
        };
        for (const auto& entry : c.ownKeys) expected[entry.first] = entry.second;
        // Whole maps are compared, so an extra key fails the test just as a missing or wrong one
        // does.
        EXPECT_EQ(engine::Value(lastBody()), engine::Value(expected));
        EXPECT_EQ(server->isAppleLogin, std::string(c.name) == "apple");
        EXPECT_EQ(server->isFacebookLogin, c.facebookSignedIn);
    }
}

TEST_F(ServerDataLoginTest, TheClientTokenAndThePushTokenNeverReachTheLog) {
    server->login(false, true);
    // The log may show the first four characters of the push token followed by dots, enough to
    // tell that one was present.
    EXPECT_TRUE(engine::Log::contains("device_token push..."));
    EXPECT_FALSE(engine::Log::contains("push-0123456789"));
    EXPECT_FALSE(engine::Log::contains(clientToken));
}

TEST_F(ServerDataLoginTest, LowMemoryOrAnSMJModelMakesALowEndDevice) {
    // Class 1 is the low end. Memory decides between 1025 and 1026 megabytes, and a model
    // containing "SM-J" is low end even with 4096. The text may stand anywhere in the name, as
    // "Galaxy SM-J5" shows, while "SM-G991" does not match.
    const struct {
        double megabytes;
        const char* model;
        int deviceClass;
    } rows[] = {
        {1025, "Pixel 7", 1},  {1026, "Pixel 7", 2},      {512, "Pixel 7", 1},
        {4096, "SM-J700F", 1}, {4096, "Galaxy SM-J5", 1}, {4096, "SM-G991", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.model + std::string(" ") + std::to_string(row.megabytes));
        engine::UserDefault::getInstance()->setDoubleForKey(DeviceKey::memoryRamSize,
                                                            row.megabytes * kMegabyte);
        engine::UserDefault::getInstance()->setStringForKey(DeviceKey::device_model, row.model);
        // The class is worked out while the request is being made, so no reply is needed here.
        server->login(false, true);
        EXPECT_EQ(GameManager::getInstance()->getDeviceClass(), row.deviceClass);
        EXPECT_DOUBLE_EQ(GameManager::getInstance()->getDeviceMemory(), row.megabytes);
    }
}

TEST_F(ServerDataLoginTest, TheReplyFillsTheSessionAndTheRecordWithWholeAmounts) {
    // Seeded to show that a bonus of 0 leaves the stored amount alone instead of overwriting it.
    QMUserDefault::getInstance()->setStringForKey(RecordKey::arear_coins, "77");
    // Most of these amounts do not fit in 32 bits. 4294967296 is 2 to the power 32 and would turn
    // into 0 if it were cut to that width anywhere on the way to the record.
    loginAnswered(
        reply("\"user_id\":\"u7\",\"coins\":5000000000,\"total_bet_amount\":"
              "9000000000,\"last_bet_placed\":500,\"max_bet_placed\":3000000000,"
              "\"maximum_win\":4294967296,\"bonus_coins\":0,"
              "\"progressive_jackpot\":250",
              ""));
    EXPECT_EQ(server->sessionToken, "s-42");
    EXPECT_TRUE(server->isLoggedIn);
    EXPECT_EQ(record(RecordKey::chips), "5000000000");
    EXPECT_EQ(GameManager::getInstance()->getTotalBet(), 9000000000ULL);
    EXPECT_EQ(record(RecordKey::last_played_bet), "500");
    EXPECT_EQ(record(RecordKey::maxbetplaced), "3000000000");
    EXPECT_EQ(record(RecordKey::maximumwin), "4294967296");
    EXPECT_EQ(record(RecordKey::maximumcoinsreached), "0");  // missing reads as 0
    EXPECT_EQ(record(RecordKey::arear_coins), "77");         // no bonus coins: untouched
    EXPECT_EQ(userDataInfo::getInstance()->progressive_jackpot, 250);
    EXPECT_EQ(userDataInfo::getInstance()->getuser_id(), "u7");

    // A bonus above 0 does replace the stored 77. The final 1 would be lost if the amount passed
    // through a float.
    loginAnswered(reply("\"bonus_coins\":3000000001", ""));
    EXPECT_EQ(record(RecordKey::arear_coins), "3000000001");
}

TEST_F(ServerDataLoginTest, TheReplyClampsWinControlFalseWinAndTheBetFactor) {
    // A win control from 1 to 99 is raised to 100, while 0 and larger values stay. A false win of
    // 1 or -1 becomes 2, but 0 stays. The bet factor has a floor of 20, with no exception for low
    // values: 19, 5 and -4 all end at 20.
    const struct {
        int64_t winControl;
        int32_t falseWin;
        int64_t betFactor;
        int64_t winControlAfter;
        int32_t falseWinAfter;
        int64_t betFactorAfter;
    } rows[] = {
        {50, 1, 5, 100, 2, 20},   {0, 0, 19, 0, 0, 20},   {150, 3, 40, 150, 3, 40},
        {99, -1, -4, 100, 2, 20}, {1, 2, 20, 100, 2, 20}, {100, 15, 21, 100, 15, 21},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.winControl);
        // The settings as the reply's app settings leave them.
        server->setserver_win_control(row.winControl);
        server->setserver_false_win(row.falseWin);
        server->setserver_bet_factor_3reel(row.betFactor);
        // The three settings travel in different forms: win_control as quoted text, false_win as a
        // plain number, and bet_control as a string that itself holds JSON, hence the double
        // escaping around reel_3.
        loginAnswered(reply(
            "", "\"win_control\":\"" + std::to_string(row.winControl) +
                    "\",\"false_win\":" + std::to_string(row.falseWin) +
                    ",\"bet_control\":\"{\\\"reel_3\\\":" + std::to_string(row.betFactor) + "}\""));
        EXPECT_EQ(server->getserver_win_control(), row.winControlAfter);
        EXPECT_EQ(server->getserver_false_win(), row.falseWinAfter);
        EXPECT_EQ(server->getserver_bet_factor_3reel(), row.betFactorAfter);
    }
}

TEST_F(ServerDataLoginTest, InstantDealsAreBuiltOnceAndTheirParamsAlways) {
    // An empty list builds no deals but still creates the params with their defaults, 300 seconds
    // and 0. It does not count as the one build either, so the next reply can still bring deals.
    loginAnswered(reply("", "\"instant_deals\":[]"));
    ASSERT_NE(server->instantDealParams, nullptr);
    EXPECT_EQ(server->instantDealParams->time_diff, 300);
    EXPECT_EQ(server->instantDealParams->show_no_of_deals_on_machine_switch, 0);

    loginAnswered(reply("",
                        "\"instant_deals\":[{\"_id\":5,\"coins\":6000000000},{\"_id\":6,"
                        "\"button_label\":\"Grab\"}],\"instant_deal_params\":{\"time_diff\":"
                        "120,\"show_no_of_deals_on_machine_switch\":1}"));
    // With deals already present this reply changes neither part: the two old deals stay, and
    // time_diff remains 120 instead of becoming 30.
    loginAnswered(reply("",
                        "\"instant_deals\":[{\"_id\":9}],\"instant_deal_params\":{"
                        "\"time_diff\":30}"));
    ASSERT_EQ(server->instantDeals.size(), 2u);
    EXPECT_EQ(server->instantDeals[0]->_id, 5);
    EXPECT_EQ(server->instantDeals[0]->coins, 6000000000LL);
    // The first deal came without a label and gets the default "Buy"; the second brought its own.
    EXPECT_EQ(server->instantDeals[0]->button_label, "Buy");
    EXPECT_EQ(server->instantDeals[1]->button_label, "Grab");
    EXPECT_EQ(server->instantDealParams->time_diff, 120);
    EXPECT_EQ(server->instantDealParams->show_no_of_deals_on_machine_switch, 1);
}

TEST_F(ServerDataLoginTest, TheReplyRepairsWhatTheServerRecordLacks) {
    // "N/A" marks a column the server lacks, and the device's value is sent for it. A differing
    // token or media source is left alone, as "t" and "x" show. The advertising identifier is also
    // sent when it merely differs, "ad-0" against "ad-1". A media source absent from the reply, as
    // in the last row, is not repaired.
    const struct {
        const char* userInfo;
        std::vector<std::string> columns;
    } rows[] = {
        {"\"device_token\":\"N/A\",\"media_source\":\"N/A\",\"advertising_identifier\":\"N/A\"",
         {"device_token=push-0123456789", "media_source=organic", "advertising_identifier=ad-1"}},
        {"\"device_token\":\"t\",\"media_source\":\"x\",\"advertising_identifier\":\"ad-1\"", {}},
        {"\"device_token\":\"t\",\"advertising_identifier\":\"ad-0\"",
         {"advertising_identifier=ad-1"}},
    };
    engine::UserDefault::getInstance()->setStringForKey(DeviceKey::advertising_identifier, "ad-1");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.userInfo);
        // Drops the calls recorded so far, or the repairs of earlier rows would be collected again
        // below.
        server->clearSentCallsForTest();
        script = ScriptedTransport::install();  // the last row's repairs stay unanswered
        loginAnswered(reply(std::string("\"user_id\":\"u7\",") + row.userInfo, ""));
        std::vector<std::string> columns;
        for (const ServerData::SentCall& call : server->sentCallsForTest())
            if (call.name == "updateData") columns.push_back(call.args[0] + "=" + call.args[1]);
        // The vectors are compared in order, so the sequence of the repairs counts too.
        EXPECT_EQ(columns, row.columns);
    }
}

TEST_F(ServerDataLoginTest, AResettingLoginStartsAFreshLobby) {
    // A reset needs all three conditions: the reset asked for, the lobby refresh asked for and a
    // scene running. Each of the last three rows takes one of them away.
    const struct {
        bool resetGame;
        bool refreshLobby;
        bool sceneRunning;
        bool resets;
    } rows[] = {
        {true, true, true, true},
        {true, false, true, false},
        {false, true, true, false},
        {true, true, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.resetGame) + std::to_string(row.refreshLobby) +
                     std::to_string(row.sceneRunning));
        // Leaves no running scene behind, which the last row depends on.
        director()->reset();
        engine::Scene* old = row.sceneRunning ? runScene() : nullptr;
        // This first login fills the deals and marks the player as logged in, so that there is
        // something for the reset to clear.
        loginAnswered(reply("", "\"instant_deals\":[{\"_id\":5}]"));
        server->gameWasReset = false;
        // The 7 is a marker: a reset brings back the default of 50000, and without one the 7
        // survives.
        server->miscData->app_onboarding_welcome_coins = 7;
        PopUps::getInstance()->popupQueue = {POPUP_DEAL, POPUP_PROMOTION};

        server->login(row.resetGame, row.refreshLobby);
        frame();
        // What follows is checked while the second login is still unanswered. A reset has already
        // ended the old session by then, whereas the other rows stay logged in throughout. Without
        // a scene both pointers are null, so nothing counts as changed.
        engine::Scene* running = director()->getRunningScene();
        EXPECT_EQ(server->gameWasReset, row.resets);
        EXPECT_EQ(server->isLoggedIn, !row.resets);
        EXPECT_EQ(server->instantDeals.empty(), row.resets);
        EXPECT_EQ(PopUps::getInstance()->popupQueue.empty(), row.resets);
        EXPECT_EQ(server->miscData->app_onboarding_welcome_coins, row.resets ? 50000 : 7);
        EXPECT_EQ(running != old, row.resets);
        if (row.resets) {
            EXPECT_NE(dynamic_cast<Lobby*>(running->getChildByTag(LOBBY_LAYER_TAG)), nullptr);
        }
        // Answers the pending login, after which the player is logged in whether or not the game
        // was reset.
        answerLatest(reply("", ""));
        EXPECT_TRUE(server->isLoggedIn);
    }
}

TEST_F(ServerDataLoginTest, FailedLoginsAreRetriedAfterAGrowingWait) {
    // Answers the latest login and tells how long the next one took to come.
    auto answerAndTimeTheRetry = [&](bool fail, const std::string& body) {
        if (fail) {
            script->queueFailure("refused");
        } else {
            script->queueResponse(200, body);
        }
        script->deliverNext();
        frame();
        // Taken once the failure has been handled, so the next exchange to appear is the retry.
        // The limit of 3600 frames, or 60 seconds, lies well above the longest wait of 30.
        size_t sent = script->exchanges().size();
        int frames = 0;
        while (script->exchanges().size() == sent && frames < 60 * 60) {
            advance(1.0 / 60);
            ++frames;
        }
        return frames / 60.0;
    };
    server->login(false, true);
    // The wait doubles from 1 to 16 seconds and then stops at 30 where doubling would give 32. A
    // failed exchange, unreadable text and a result of 0 all advance the same wait.
    const struct {
        bool fail;
        const char* body;
        double wait;
    } rows[] = {
        {true, "", 1},  {false, "not json", 2}, {false, "{\"result\":0}", 4},
        {true, "", 8},  {true, "", 16},         {true, "", 30},
        {true, "", 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        EXPECT_DOUBLE_EQ(answerAndTimeTheRetry(row.fail, row.body), row.wait);
        EXPECT_FALSE(server->isLoggedIn);
        EXPECT_EQ(server->sessionToken, "");
    }
    EXPECT_TRUE(engine::Log::contains("CONFIG_URL Login Failed 1"));
    // Each timed failure leaves a fresh login in flight, and this answers the last of them. The
    // failure after it waits 1 second again, so success has reset the back-off.
    answer(reply("", ""));
    EXPECT_TRUE(server->isLoggedIn);
    server->login(false, true);
    EXPECT_DOUBLE_EQ(answerAndTimeTheRetry(true, ""), 1);
}

TEST_F(ServerDataLoginTest, AReplyThatIsNoLoginChangesNothingAndTheLoginIsAskedAgain) {
    const std::string goodInfo = "\"user_id\":\"u9\",\"coins\":5000";
    auto withInfo = [](const std::string& info) {
        return "{\"result\":1,\"session_token\":\"s-9\",\"user_info\":{" + info + "}}";
    };
    // A reply is taken whole or not at all. In the row with the negative bet total the token, user
    // id and coins are all good, yet none of them may be stored. Whole numbers are accepted as
    // text or as a real, so "6000" and 7000.0 pass where "12abc" and 12.5 do not. Coins past the
    // cap are a special case: the login is taken but the stored 777 chips stay.
    const struct {
        const char* name;
        std::string body;
        bool taken;
        const char* chips;
    } rows[] = {
        {"user_info missing", "{\"result\":1,\"session_token\":\"s-9\"}", false, ""},
        {"user_info an array", "{\"result\":1,\"session_token\":\"s-9\",\"user_info\":[1]}", false,
         ""},
        {"user_info text", "{\"result\":1,\"session_token\":\"s-9\",\"user_info\":\"u\"}", false,
         ""},
        {"token missing", "{\"result\":1,\"user_info\":{" + goodInfo + "}}", false, ""},
        {"token a number", "{\"result\":1,\"session_token\":9,\"user_info\":{" + goodInfo + "}}",
         false, ""},
        {"token an object", "{\"result\":1,\"session_token\":{},\"user_info\":{" + goodInfo + "}}",
         false, ""},
        {"token empty", "{\"result\":1,\"session_token\":\"\",\"user_info\":{" + goodInfo + "}}",
         false, ""},
        {"coins negative", withInfo("\"coins\":-5000"), false, ""},
        {"coins null", withInfo("\"coins\":null"), false, ""},
        {"coins not a number", withInfo("\"coins\":\"abc\""), false, ""},
        {"coins an array", withInfo("\"coins\":[1]"), false, ""},
        {"coins with a fraction", withInfo("\"coins\":12.5"), false, ""},
        {"coins past 64 bits", withInfo("\"coins\":1e300"), false, ""},
        {"coins text with a tail", withInfo("\"coins\":\"12abc\""), false, ""},
        {"bet total negative", withInfo(goodInfo + ",\"total_bet_amount\":-1"), false, ""},
        {"a bet that is text", withInfo(goodInfo + ",\"max_bet_placed\":\"x\""), false, ""},
        {"result as text",
         "{\"result\":\"1\",\"session_token\":\"s-9\",\"user_info\":{" + goodInfo + "}}", true,
         "5000"},
        {"coins as text", withInfo("\"coins\":\"6000\""), true, "6000"},
        {"coins as a whole real", withInfo("\"coins\":7000.0"), true, "7000"},
        {"coins past the cap", withInfo("\"coins\":2000000000000"), true, "777"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settle();
        // The last row ended with a good login, so the session is put back to known old values.
        // They differ from those in the replies, so a partly applied reply would show.
        server->isLoggedIn = false;
        server->sessionToken = "old";
        userDataInfo::getInstance()->setuser_id("u1");
        QMUserDefault::getInstance()->setStringForKey(RecordKey::chips, "777");
        QMUserDefault::getInstance()->setStringForKey(RecordKey::lifetime_bet, "40");
        // Emptied so that the refusal found below was logged by this row.
        engine::Log::clear();

        server->login(false, true);
        answer(row.body);
        if (row.taken) {
            EXPECT_TRUE(server->isLoggedIn);
            EXPECT_EQ(server->sessionToken, "s-9");
            EXPECT_EQ(record(RecordKey::chips), row.chips);
            // The rest deals with refusals; an accepted login has no retry to wait for.
            continue;
        }
        EXPECT_FALSE(server->isLoggedIn);
        EXPECT_EQ(server->sessionToken, "old");
        EXPECT_EQ(userDataInfo::getInstance()->getuser_id(), "u1");
        EXPECT_EQ(record(RecordKey::chips), "777");
        EXPECT_EQ(record(RecordKey::lifetime_bet), "40");
        EXPECT_TRUE(engine::Log::contains("Login reply refused"));
        // The retry comes after the back-off, as for any failed login.
        size_t sent = logins();
        // Just past the first wait of 1 second, which holds because the back-off starts afresh in
        // each row.
        advance(1.1);
        ASSERT_EQ(logins(), sent + 1);
        // A good reply resets the back-off for the next row.
        answerLatest(withInfo(goodInfo));
        EXPECT_TRUE(server->isLoggedIn);
    }
}

TEST_F(ServerDataLoginTest, ExtremeFiguresAreHeldAtTheEndsOfTheRangeThroughTickAndLevelUp) {
    // Figures outside the range of an int are held at its nearer end instead of wrapping.
    // 2147483648 is one past the top and becomes 2147483647, where a plain wrap would give the
    // lowest int. Numbers sent as text are treated alike.
    const struct {
        const char* name;
        const char* figure;
        int held;
    } rows[] = {
        {"past 32 bits", "2147483648", INT_MAX},     {"the top of 32 bits", "2147483647", INT_MAX},
        {"a huge real", "1e300", INT_MAX},           {"huge text", "\"99999999999\"", INT_MAX},
        {"a huge negative real", "-1e300", INT_MIN},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string figure = row.figure;
        // The coins stay at an ordinary 100, because an extreme amount there would get the whole
        // reply refused and nothing would be left to check.
        loginAnswered(reply("\"coins\":100,\"vip_points\":" + figure + ",\"level\":" + figure +
                                ",\"deal_remaining_seconds\":" + figure +
                                ",\"deal_reflush_remaining_seconds\":" + figure +
                                ",\"hourly_bonus_remaining_seconds\":" + figure +
                                ",\"session_count\":" + figure,
                            "\"win_control\":" + figure + ",\"machine_tuning_loyal_user\":3"));
        ASSERT_TRUE(server->isLoggedIn);
        QMUserDefault* player = QMUserDefault::getInstance();
        EXPECT_EQ(player->getIntegerForKey(RecordKey::vip), row.held);
        EXPECT_EQ(player->getIntegerForKey(RecordKey::level), row.held);
        EXPECT_EQ(server->getserver_win_control(), row.held);
        userDataInfo* info = userDataInfo::getInstance();
        // Copied before the tick below changes the countdown.
        const int64_t seconds = info->deal_remaining_seconds;
        EXPECT_EQ(seconds > 0, row.held > 0);
        // A second of the countdowns and a level-up on these figures stay defined.
        BonusTimer::getInstance()->backgroundTimerHandler(1.0f);
        if (seconds > 0) {
            EXPECT_GT(info->deal_remaining_seconds, 0);
        }
        // The level was just filled with the extreme figure, so it is put back to 1 to give
        // setLevel room to raise it.
        player->setIntegerForKey(RecordKey::level, 1);
        PopUps::getInstance()->setLevel(1, 1000000000000ULL, nullptr);
        EXPECT_TRUE(PopUps::getInstance()->isLevelUp);
        // Levelling up adds VIP points. At the top of the range the sum has to stay at INT_MAX,
        // while from INT_MIN it must move upwards.
        if (row.held > 0) {
            EXPECT_EQ(player->getIntegerForKey(RecordKey::vip), INT_MAX);
        } else {
            EXPECT_GT(player->getIntegerForKey(RecordKey::vip), INT_MIN);
        }
    }
}

}  // namespace
