/*
 * Drives the whole game in-process through launch, login, updates, spins, downloads and purchases,
 * and checks what the loopback server saw against what the client holds. The tests shape the
 * server with scripted commands or cut the network with the online flag, then pump frames until a
 * condition holds. Order matters throughout: configuration comes before login, and login supplies
 * the session token that later game requests carry. Where order on the wire counts, it is recorded
 * on the client's side with watchWire, while received() tells what reached the server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/userDataInfo.h"
#include "engine/AssetCatalog.h"
#include "engine/Director.h"
#include "engine/JavaSide.h"
#include "engine/MainLoopQueue.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"
#include "host/Cipher.h"
#include "host/DesktopJavaSide.h"
#include "host/HostOptions.h"
#include "lobby/CustomButton.h"
#include "lobby/LayerTags.h"
#include "server/RemoteSprite.h"
#include "server/ResourcesDownloader.h"
#include "server/ServerData.h"
#include "store/IAPHandler.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackGameTest.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/HttpFrontEnd.h"
#include "tools/gameserver/JsonRef.h"
#include "tools/gameserver/ReceiptVerifier.h"

using gameserver::JsonRef;

namespace {

// The game in-process against the loopback server.
class GameApplicationE2ETest : public testing_support::LoopbackGameTest {};

TEST_F(GameApplicationE2ETest, LaunchFetchesTheConfigurationLogsInAsAGuestAndSendsUpdates) {
    logIn();
    // The arguments are column, value, data and action, as the checks at the end of the test read
    // them back; updates() lists the same request as "coins=e2e-first".
    ServerData::getInstance()->updateData("coins", "5000", "e2e-first", "update");
    ASSERT_TRUE(pumpUntil(
        [this] {
            std::vector<std::string> sent = updates();
            return std::find(sent.begin(), sent.end(), "coins=e2e-first") != sent.end();
        },
        2));

    std::vector<Arrival> arrivals = received();
    std::vector<std::string> order = paths(arrivals);
    auto config = std::find(order.begin(), order.end(), kConfigPath);
    auto login = std::find(order.begin(), order.end(), "login");
    auto update = std::find(order.begin(), order.end(), kUpdatePath);
    // All three must be found before the comparisons below, because a missing path would leave
    // end() and the positions taken from the iterators would index past the arrivals.
    ASSERT_NE(config, order.end());
    ASSERT_NE(login, order.end());
    ASSERT_NE(update, order.end());
    EXPECT_LT(config, login);
    EXPECT_LT(login, update);
    // paths() yields one entry per arrival in the same order, so an iterator's distance from the
    // start is also the index into arrivals.
    EXPECT_EQ(arrivals[config - order.begin()].method, "GET");

    const Arrival& loginBody = arrivals[login - order.begin()];
    EXPECT_EQ(loginBody.text("logged_as"), "guest");
    EXPECT_FALSE(loginBody.text("device_id").empty());

    // Every game request after the login carries the session the server handed out.
    const std::string userId = userDataInfo::getInstance()->getuser_id();
    const std::string token = ServerData::getInstance()->sessionToken;
    ASSERT_FALSE(userId.empty());
    ASSERT_EQ(token.size(), 32u);
    // The walk starts after the login, since the session does not exist until the login's reply
    // has come.
    for (auto it = login + 1; it != order.end(); ++it) {
        const Arrival& a = arrivals[it - order.begin()];
        // The geolocation look-up is not a game request.
        if (a.method != "POST" || a.path == "json.gp") continue;
        EXPECT_EQ(a.text("user_id"), userId) << a.path;
        EXPECT_EQ(a.text("session_token"), token) << a.path;
    }
    // The server's own player listing must contain the token too, which shows that the client
    // holds the session the server knows.
    EXPECT_NE(game->handle("POST", "/_control", R"({"command":"players"})").body.find(token),
              std::string::npos);
    auto ours = std::find_if(arrivals.begin(), arrivals.end(),
                             [](const Arrival& a) { return a.text("data") == "e2e-first"; });
    ASSERT_NE(ours, arrivals.end());
    EXPECT_EQ(ours->path, kUpdatePath);
    EXPECT_EQ(ours->text("column"), "coins");
    EXPECT_EQ(ours->text("column_value"), "5000");
    EXPECT_EQ(ours->text("action"), "update");
}

TEST_F(GameApplicationE2ETest, UpdatesMadeOfflineArriveOnceEachInOrderWhenTheNetworkReturns) {
    logIn();
    std::vector<std::string> sentOrder;
    // The sending order is recorded here because the arrivals are sorted before they are compared
    // below. The full url is matched, base included, so requests to other paths are left out.
    watchWire([&](const std::string& url, const JsonRef& body) {
        if (url == base + kUpdatePath) sentOrder.push_back(JsonRef::text(body.get(), "data"));
    });
    online = false;
    const std::vector<std::string> data = {"off-1", "off-2", "off-3"};
    for (const std::string& d : data)
        ServerData::getInstance()->updateData("coins", "1", d, "update");
    // The game's own updates of the login may still be on the way: only these count.
    auto arrived = [this] {
        std::vector<std::string> out;
        // The prefix "coins=" is six characters long, so "coins=off-1" is kept as "off-1".
        for (const std::string& u : updates())
            if (u.rfind("coins=off-", 0) == 0) out.push_back(u.substr(6));
        return out;
    };
    // The condition must stay false for the whole wait: nothing may reach the server while the
    // network is down.
    ASSERT_FALSE(pumpUntil([&] { return !arrived().empty(); }, 4));

    online = true;
    // At least three rather than exactly three, so a duplicate does not stall the wait but shows
    // up in the comparison that follows.
    ASSERT_TRUE(pumpUntil([&] { return arrived().size() >= 3; }, 3));
    // A while longer, so that a second delivery would have time to show.
    pumpUntil([] { return false; }, 3);
    std::vector<std::string> once = arrived();
    // Sorting drops the arrival order but keeps repeats: a second "off-1" would give four entries
    // and fail against the three in data.
    std::sort(once.begin(), once.end());
    EXPECT_EQ(once, data);
    // The wire also carried the login's own updates, so entries without the "off-" prefix are
    // dropped before the order is compared.
    sentOrder.erase(std::remove_if(sentOrder.begin(), sentOrder.end(),
                                   [](const std::string& d) { return d.rfind("off-", 0) != 0; }),
                    sentOrder.end());
    EXPECT_EQ(sentOrder, data);
}

TEST_F(GameApplicationE2ETest, AFailingConfigurationIsFetchedAgainUntilTheLoginSucceeds) {
    command(R"({"command":"fail","count":2,"status":503,"path":"Assets/config.json"})");
    logIn();
    std::vector<std::string> order = paths(received());
    auto login = std::find(order.begin(), order.end(), "login");
    // Two requests answered with 503 and one that succeeds make three, counted up to the login so
    // that any later fetch does not matter.
    EXPECT_EQ(std::count(order.begin(), login, kConfigPath), 3);
}

TEST_F(GameApplicationE2ETest, ADownloadedAssetPackLandsInTheMachineResourcesAndOpensTheMachine) {
    logIn();
    engine::Node* lobby =
        engine::Director::getInstance()->getRunningScene()->getChildByTag(LOBBY_LAYER_TAG);
    ASSERT_NE(lobby, nullptr);
    CustomButton* button = CustomButton::create(2007);
    lobby->addChild(button);
    // The machine number 2007 given to the button and the downloader is also the name of the pack
    // requested, which the count at the end of the test looks for.
    button->setDownloader(new ResourcesDownloader(button, 0, 2007));
    const std::string folder = writablePath() + "machineResources/ZXKDiamond/";
    // Transfers run on the downloader's threads: between frames, wait for them a bounded while.
    auto landed = [&] {
        // Both loops are bounded, so a transfer that hangs ends in a failed assertion: at most 600
        // frames, each preceded by a wait of at most two seconds. The loop stops early once the
        // machine has opened.
        for (int i = 0; i < 600 && !app->machineOpened; ++i) {
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            // Sleeping makes sense only while a transfer runs and nothing is queued for the main
            // loop. As soon as something is pending, a frame is needed to handle it, so the wait
            // gives way to advance().
            while (app->downloader->runningTasks() > 0 && engine::MainLoopQueue::pending() == 0 &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            advance(kFrame);
        }
        return app->machineOpened;
    };
    ASSERT_TRUE(landed());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "1.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "sheet/readme.txt"));
    // The archive must be gone once its contents have been unpacked into the folder.
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "machineResources/ZXKDiamond.zip"));
    EXPECT_EQ(count("assets/GameResources/2007.zip"), 1u);
}

TEST_F(GameApplicationE2ETest, ARemotePictureIsFetchedFromTheAssetServer) {
    logIn();
    RemoteSprite* sprite =
        RemoteSprite::createWithURL(base + "assets/images/7.png", "tournament/none.png", false);
    ASSERT_NE(sprite, nullptr);
    // The sprite is added to no node here, so the test holds its own reference while frames run
    // and gives it back at the end.
    sprite->retain();
    EXPECT_TRUE(pumpUntil([&] { return sprite->isDownloaded(); }, 2));
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 1);
    sprite->release();
}

// A server that answers garbage for a while: the client waits and asks again, then logs in.
struct BadReply {
    // This becomes the last part of the test's name, so GoogleTest needs it to be unique and made
    // of letters, digits or underscores.
    const char* name;
    const char* path;
    const char* reply;  // a JSON value as the script command takes it
};

// GoogleTest finds this overload by argument lookup when it prints a parameter; without it, a
// failure would show the raw bytes of the struct.
void PrintTo(const BadReply& bad, std::ostream* out) {
    *out << bad.name;
}

class GameApplicationBadReplyTest : public GameApplicationE2ETest,
                                    public ::testing::WithParamInterface<BadReply> {};

TEST_P(GameApplicationBadReplyTest, TheClientRetriesAndLogsInWithoutCrashing) {
    const BadReply& bad = GetParam();
    // The reply is spliced in unquoted, so each entry must already be valid JSON. With path
    // "login" and reply [1,2] the command reads
    // {"command":"script","times":2,"path":"login","reply":[1,2]}.
    command(std::string(R"({"command":"script","times":2,"path":")") + bad.path + R"(","reply":)" +
            bad.reply + "}");
    logIn();
    // Two spoiled replies and at least one good one make three requests or more on the path; any
    // smaller count would mean that the client did not ask again.
    EXPECT_GE(count(bad.path), 3u);
    EXPECT_FALSE(ServerData::getInstance()->sessionToken.empty());
}

// Entries whose reply is a JSON string can carry text that does not parse, such as an object cut
// off after a comma, or nothing at all. The others are well-formed JSON of the wrong shape or with
// members of the wrong type, which reach the checks behind the parser.
INSTANTIATE_TEST_SUITE_P(
    Replies, GameApplicationBadReplyTest,
    ::testing::Values(BadReply{"LoginBadJson", "login", R"("{\"result\":1,")"},
                      BadReply{"LoginEmpty", "login", R"("")"},
                      BadReply{"LoginWrongTypes", "login",
                               R"({"result":"one","session_token":7,"user":[1],"app_config":"x"})"},
                      BadReply{"LoginArray", "login", "[1,2]"},
                      BadReply{"ConfigBadJson", "Assets/config.json", R"("{\"SERVER_BASE_URL\":")"},
                      BadReply{"ConfigEmpty", "Assets/config.json", R"("")"},
                      BadReply{"ConfigArray", "Assets/config.json", R"(["SERVER_BASE_URL"])"}),
    [](const ::testing::TestParamInfo<BadReply>& info) { return info.param.name; });

TEST_F(GameApplicationE2ETest, AConfigurationOfWrongTypesLeavesTheClientOutWithoutCrashing) {
    // This reply is a proper object with its expected keys, and just the values have the wrong
    // types. The client therefore takes it as a configuration instead of asking again, and the
    // test expects exactly one configuration request.
    command(R"({"command":"script","times":1,"path":"Assets/config.json",)"
            R"("reply":{"SERVER_BASE_URL":42,"APPID":[7],"MACHINE_TUNING":"x",)"
            R"("PRODUCTION_MODE":{},"SERVER_UNDER_MAINTENANCE_DATA":5}})");
    launch();
    // The wait has to run out without a login; the frames it pumps also give a crash or a stray
    // request the time to show.
    EXPECT_FALSE(pumpUntil([this] { return loggedIn(); }, 5));
    // The login goes to the address the reply named, which is no address at all.
    EXPECT_EQ(paths(received()), std::vector<std::string>{kConfigPath});
}

}  // namespace

namespace {

// Arrivals are matched against this path as it stands, and requests on the wire against base
// followed by it.
const char* const kSpinPath = "game_user/spin";
const char* const kEmergencyPath = "inappservice/index.php/v2/slots/emergency_inapp/verify_receipt";

TEST_F(GameApplicationE2ETest, ASpinReportReachesTheServerWithItsKeysAndItsReplyComesBack) {
    logIn();
    std::vector<engine::Value> replies;
    // A win of 1500 on a bet of 100 is fifteen times the bet, so tenTimesWinFlag yields the flag
    // that is checked as "1" below. The callback collects replies into a local vector, which
    // outlives the wait.
    ServerData::getInstance()->updateReelSpin(
        1500, 2, ServerData::tenTimesWinFlag(1500, 100),
        [&](const engine::Value& reply) { replies.push_back(reply); }, 100, 0);
    // Once the reply has come back the server has surely recorded the request, so received() can
    // be searched without a further wait.
    ASSERT_TRUE(pumpUntil([&] { return !replies.empty(); }, 3));

    std::vector<Arrival> arrivals = received();
    auto spin = std::find_if(arrivals.begin(), arrivals.end(),
                             [](const Arrival& a) { return a.path == kSpinPath; });
    ASSERT_NE(spin, arrivals.end());
    std::vector<std::string> keys;
    const char* key;
    json_t* value;
    json_object_foreach(spin->body.get(), key, value) {
        keys.push_back(key);
    }
    // The object's keys come in no order the test relies on, so they are sorted to match the
    // alphabetical list.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "bet_amount", "custom_data", "extra_round", "last_played_theme", "level",
                        "machine_current_running_array", "max_bet_placed", "maximum_coins_reached",
                        "progressive_jackpot_winning_count", "session_token", "total_coins",
                        "user_id", "vip_points", "win_10x", "win_amount"}));
    EXPECT_EQ(spin->text("user_id"), userDataInfo::getInstance()->getuser_id());
    EXPECT_EQ(spin->text("session_token"), ServerData::getInstance()->sessionToken);
    EXPECT_EQ(spin->text("win_amount"), "1500");
    EXPECT_EQ(spin->text("win_10x"), "1");
    EXPECT_EQ(spin->text("machine_current_running_array"), "payout_array_97");
    EXPECT_EQ(spin->text("total_coins"), "250000");

    const engine::ValueMap& reply = replies[0].asValueMap();
    EXPECT_EQ(reply.at("result").asInt(), 1);
    EXPECT_EQ(reply.at("machine_tuning").asInt(), 0);
    EXPECT_TRUE(reply.at("piggy_bank").isMap());
    // An answered spin must leave no ping counted as unanswered.
    EXPECT_EQ(ServerData::getInstance()->unansweredPingCount, 0);
}

TEST_F(GameApplicationE2ETest, SpinReportsAndUpdatesMadeOfflineArriveOnceEachInOrder) {
    logIn();
    // What the client puts on the wire, in order: "u:" updates by their data, "s:" spin
    // reports by their win.
    std::vector<std::string> sentOrder;
    // Updates and spin reports go into one list, because the test is about their order relative to
    // each other and not just within each kind.
    watchWire([&](const std::string& url, const JsonRef& body) {
        if (url == base + kSpinPath)
            sentOrder.push_back("s:" + JsonRef::text(body.get(), "win_amount"));
        else if (url == base + kUpdatePath &&
                 JsonRef::text(body.get(), "data").rfind("off-", 0) == 0)
            sentOrder.push_back("u:" + JsonRef::text(body.get(), "data"));
    });
    online = false;
    ServerData* server = ServerData::getInstance();
    // The two kinds alternate on purpose: a client that queued updates and spins separately could
    // send u, u, s, s, which would differ from the expected order. The wins 11 and 22 serve as
    // names for the spin reports, and no reply callback is passed since only delivery matters
    // here.
    server->updateData("coins", "1", "off-1", "update");
    server->updateReelSpin(11, 0, 0, nullptr, 100, 0);
    server->updateData("coins", "2", "off-2", "update");
    server->updateReelSpin(22, 0, 0, nullptr, 100, 0);
    const std::vector<std::string> expected = {"u:off-1", "s:11", "u:off-2", "s:22"};
    auto arrived = [this] {
        std::vector<std::string> out;
        for (const Arrival& a : received()) {
            if (a.path == kSpinPath) out.push_back("s:" + a.text("win_amount"));
            if (a.path == kUpdatePath && a.text("data").rfind("off-", 0) == 0)
                out.push_back("u:" + a.text("data"));
        }
        return out;
    };
    ASSERT_FALSE(pumpUntil([&] { return !arrived().empty(); }, 4));
    // Spins held back while offline must not count as pings the server failed to answer.
    EXPECT_EQ(server->unansweredPingCount, 0);

    online = true;
    ASSERT_TRUE(pumpUntil([&] { return arrived().size() >= expected.size(); }, 3));
    // A while longer, so that a second delivery would have time to show.
    pumpUntil([] { return false; }, 3);
    std::vector<std::string> once = arrived();
    // The arrivals are checked for losses and duplicates regardless of order; sentOrder below
    // checks the order. Sorted, the expected list is s:11, s:22, u:off-1, u:off-2.
    std::sort(once.begin(), once.end());
    std::vector<std::string> sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(once, sortedExpected);
    EXPECT_EQ(sentOrder, expected);
}

TEST_F(GameApplicationE2ETest, AnOldOfflineInstallIsUploadedAndThenLogsInAsThatPlayer) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The three keys are written before the launch inside logIn(), because they are what makes the
    // client take the device for an old offline install.
    store->setStringForKey(DeviceKey::user_created, "1600000000");
    store->setStringForKey(DeviceKey::OfflineInstall::chips, "777777");
    store->setStringForKey(DeviceKey::user_id, "local-1");
    logIn();
    std::vector<std::string> order = paths(received());
    auto upgrade = std::find(order.begin(), order.end(), "app/offline/upgrade");
    auto login = std::find(order.begin(), order.end(), "login");
    ASSERT_NE(upgrade, order.end());
    // The upload has to come first, so that the login finds the uploaded player.
    EXPECT_LT(upgrade, login);
    // The creation mark of the old install is gone after the upload, and its chips are now found
    // under the record's own key in QMUserDefault.
    EXPECT_TRUE(store->getStringForKey(DeviceKey::user_created).empty());
    EXPECT_EQ(QMUserDefault::getInstance()->getStringForKey(RecordKey::chips), "777777");
}

TEST_F(GameApplicationE2ETest, AReceiptSignedUnderTheSessionIsVerifiedAndCreditedOnce) {
    // The lobby builds and carries the purchase handler, whose success step pays the coins.
    engine::UserDefault::getInstance()->setIntegerForKey("privacy_popup_accepted", 1);
    logIn();
    ServerData* server = ServerData::getInstance();
    // The emergency address is pointed at the loopback server so that an attempt would be counted
    // there; otherwise the zero expected below would prove nothing.
    server->emergencyReceiptUrl = ServerData::emergencyReceiptUrlOn(base);
    IAPHandler* store = IAPHandler::getInstance();
    const uint64_t before = GameManager::getInstance()->getChips();
    // The signature covers the session token and the receipt "r-1", so it can be made only after
    // the login and must name the same receipt as the calls below.
    const std::string signature = gameserver::ReceiptVerifier::sign(server->sessionToken, "r-1");
    server->updateInAppOnServer(signature, "product_1", "0.990000", "10000", 0, "t-1", "r-1", 20, 1,
                                1);
    // The same receipt again in its session, as after a lost reply: the server answers 1
    // without a second credit, which no emergency attempt shows (the device keys its own
    // credit on the transaction).
    server->updateInAppOnServer(signature, "product_1", "0.990000", "10000", 0, "t-1", "r-1", 20, 1,
                                1);
    ASSERT_TRUE(pumpUntil([&] { return count("game_user/inapp/verify_receipt") >= 2; }, 3));
    // A few more frames give a retry or an emergency attempt the time to arrive before the exact
    // counts are checked.
    pumpUntil([] { return false; }, 1);
    EXPECT_EQ(count("game_user/inapp/verify_receipt"), 2u);
    EXPECT_EQ(count(kEmergencyPath), 0u);
    EXPECT_TRUE(store->creditedInRun("t-1"));
    // Two calls of 10000 coins with the same transaction "t-1" must raise the chips by 10000, not
    // by 20000.
    EXPECT_EQ(GameManager::getInstance()->getChips(), before + 10000);
    EXPECT_NE(game->handle("POST", "/_control", R"({"command":"players"})").body.find("\"t-1\""),
              std::string::npos);
}

}  // namespace
