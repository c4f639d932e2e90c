/*
 * Drives NDKManager with the JSON text that the Java side would send and checks the effects it
 * leaves: calls recorded by ServerData, values in UserDefault, entries in the popup queue, nodes
 * on the running scene and opened addresses. The fixture replaces the app singletons around each
 * test, because the manager and its handlers share state through them. Most tests walk a table in
 * which a row sets the state, sends one message, lets two frames pass and compares. Rows of a
 * table share one set of singletons, so what a row could leave behind is reset inside the loop,
 * except where the sequence itself is under test.
 */
#include "app/NDKManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/NDKHelper.h"
#include "app/QMCAppHelper.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engine/AssetCatalog.h"
#include "engine/Director.h"
#include "engine/JavaSide.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "tests/support/EngineTest.h"

using engine::UserDefault;

namespace {

const int kLobbyLayerTag = 1101;
// Tag of a child of the running scene; finding that child is how the tests tell that the popup is
// open.
const int kInternetPopupTag = 2355;

class NDKManagerTest : public testing_support::EngineTest {
  protected:
    // The engine comes up first, since creating the manager installs it on the director as the
    // notification node. Old singletons go before that, so the manager starts from fresh ones.
    void SetUp() override {
        EngineTest::SetUp();
        destroySingletons();
        manager = NDKManager::getInstance();
    }
    // Reverse order of SetUp: the singletons are destroyed while the engine they hang on is still
    // up.
    void TearDown() override {
        destroySingletons();
        EngineTest::TearDown();
    }
    // Runs at both ends of a test, so it must work whether or not an instance exists. UserDefault
    // is not covered here; the tables that read a stored value delete its key before each row.
    static void destroySingletons() {
        NDKManager::destroyInstance();
        ServerData::destroyInstance();
        userDataInfo::destroyInstance();
        PopUps::destroyInstance();
        GameManager::destroyInstance();
        QMCAppHelper::destroyInstance();
        ZXKResizer::destroyInstance();
    }

    // What the Java side hands the native entry, up to the handler's action update.
    void fromJava(const std::string& name, const std::string& params = "") {
        // The params are pasted in as raw JSON, not quoted or escaped, so a caller can pass an
        // object, an array, a string or a bare literal. With no params the key is left out:
        // "screenEnable" gives {"calling_method_name":"screenEnable"}.
        std::string text = "{\"calling_method_name\":\"" + name + "\"";
        if (!params.empty()) text += ",\"calling_method_params\":" + params;
        engine::JavaSide::nativeEntry((text + "}").c_str());
        frame();
        frame();
    }

    // The layer is a child of the scene, so callers reach the scene through getParent() and must
    // not release the returned pointer.
    engine::Layer* runLobby() {
        engine::Scene* scene = runScene();
        engine::Layer* lobby = engine::Layer::create();
        scene->addChild(lobby, 0, kLobbyLayerTag);
        return lobby;
    }

    // Column and value of every record update sent, by either request.
    static std::map<std::string, std::string> sentUpdates() {
        // Keyed by column, so a later update of the same column replaces an earlier one, and
        // neither the order nor the number of sends can be checked through this map.
        std::map<std::string, std::string> sent;
        for (const ServerData::SentCall& call : ServerData::getInstance()->sentCallsForTest()) {
            // Other calls are skipped before their arguments are read, since only these two are
            // taken to carry a column and a value; at() throws if one of them has fewer than two
            // arguments.
            if (call.name != "updateData" && call.name != "updateOriginalSource") continue;
            sent[call.args.at(0)] = call.args.at(1);
        }
        return sent;
    }

    // Dangles once a test destroys the instance, so such a test has to assign it again or leave it
    // alone.
    NDKManager* manager = nullptr;
};

}  // namespace

TEST_F(NDKManagerTest, BecomesTheTaggedNotificationNodeAndEmptiesThePopupQueue) {
    // SetUp has already made a manager. It has to go first, so that the queue can be filled before
    // the next one is constructed and the emptying can be put down to that construction.
    NDKManager::destroyInstance();
    PopUps::getInstance()->popupQueue = {2606, 2802};
    manager = NDKManager::getInstance();
    EXPECT_EQ(director()->getNotificationNode(), manager);
    EXPECT_EQ(manager->getTag(), 20000182);
    EXPECT_TRUE(PopUps::getInstance()->popupQueue.empty());
}

TEST_F(NDKManagerTest, UserInformationSendsOnlyTheFirstBranchThatApplies) {
    struct Case {
        const char* params;
        // Empty stands for a user who has no id yet.
        const char* userId;
        const char* knownToken;
        const char* knownAdvertisingId;
        std::map<std::string, std::string> sent;  // of the columns checked below
        // A token can be stored without being sent, which is why this is checked apart from the
        // sent columns.
        const char* storedToken;                  // "deviceToken" afterwards
        // The user's own token afterwards. It equals knownToken in each row: the handler stores or
        // sends a new token but leaves the model as it was.
        const char* modelToken;
    };
    // A media source wins over the token beside it, so t2 is neither sent nor stored in the first
    // row. A token alone is stored in each case, but sent only when the user has an id and a known
    // token that differs: t1 to t2 is sent, empty to t2 is not. An advertising identifier is sent
    // when it differs from the known one, and "N/A" is sent even when it matches. A bare JSON
    // string that merely spells a key does nothing.
    const Case cases[] = {
        {R"({"media_source":"fb","device_token":"t2","media_source_engagement":"e1"})",
         "u1",
         "t1",
         "",
         {{"media_source", "fb"}, {"media_source_engagement", "e1"}},
         "",
         "t1"},
        {R"({"device_token":"t2"})", "", "", "", {}, "t2", ""},
        {R"({"device_token":"t1"})", "u1", "t1", "", {}, "t1", "t1"},
        {R"({"device_token":"t2"})", "u1", "t1", "", {{"device_token", "t2"}}, "t2", "t1"},
        {R"({"device_token":"t2"})", "u1", "", "", {}, "t2", ""},
        {R"({"advertising_identifier":"a1"})", "u1", "", "a1", {}, "", ""},
        {R"({"advertising_identifier":"a2"})",
         "u1",
         "",
         "a1",
         {{"advertising_identifier", "a2"}},
         "",
         ""},
        {R"({"advertising_identifier":"N/A"})",
         "u1",
         "",
         "N/A",
         {{"advertising_identifier", "N/A"}},
         "",
         ""},
        {R"("device_token")", "u1", "t1", "", {}, "", "t1"},
    };
    // Only these columns are compared; an update of another column would pass unnoticed.
    const char* const checked[] = {"media_source", "media_source_engagement", "device_token",
                                   "advertising_identifier"};
    for (const Case& c : cases) {
        userDataInfo* user = userDataInfo::getInstance();
        user->setuser_id(c.userId);
        user->setdevice_token(c.knownToken);
        user->advertising_identifier = c.knownAdvertisingId;
        // The stored token and the call log outlive a row, and without this reset a value from the
        // row before could satisfy or break the next one.
        UserDefault::getInstance()->deleteValueForKey("deviceToken");
        ServerData::getInstance()->clearSentCallsForTest();

        fromJava("updateUserInformationOnServer", c.params);

        std::map<std::string, std::string> sent = sentUpdates();
        for (const char* column : checked) {
            auto expected = c.sent.find(column);
            auto actual = sent.find(column);
            // The marker "(none)" keeps a column that was not sent apart from one sent with an
            // empty value.
            EXPECT_EQ(actual == sent.end() ? "(none)" : actual->second,
                      expected == c.sent.end() ? "(none)" : expected->second)
                << c.params << " " << column;
        }
        EXPECT_EQ(UserDefault::getInstance()->getStringForKey("deviceToken"), c.storedToken)
            << c.params;
        EXPECT_EQ(user->getdevice_token(), c.modelToken) << c.params;
    }
}

TEST_F(NDKManagerTest, SignOutClearsItsLoginFlagAndSignInKeepsIt) {
    struct Case {
        const char* message;
        const char* params;
        bool facebook, apple;  // flags afterwards, both set before
    };
    // With both a login and a logout key in one message the login wins, so the flag stays set. The
    // array in the last row contains the logout word but is not an object with that key, so it
    // changes nothing.
    const Case cases[] = {
        {"updateFbInformationOnServer", R"({"fb_logout":"1"})", false, true},
        {"updateFbInformationOnServer", R"({"fb_login":"1","fb_logout":"1"})", true, true},
        {"updateAppleInformationOnServer", R"({"Apple_logout":"1"})", true, false},
        {"updateAppleInformationOnServer", R"({"Apple_login":"1"})", true, true},
        {"updateAppleInformationOnServer", R"(["Apple_logout"])", true, true},
    };
    for (const Case& c : cases) {
        ServerData* server = ServerData::getInstance();
        // Both flags are raised again for each row, so a row can show a flag being cleared, or the
        // other one being left alone, but not a flag being set.
        server->isFacebookLogin = true;
        server->isAppleLogin = true;
        fromJava(c.message, c.params);
        EXPECT_EQ(server->isFacebookLogin, c.facebook) << c.params;
        EXPECT_EQ(server->isAppleLogin, c.apple) << c.params;
    }
}

TEST_F(NDKManagerTest, SupportPageCarriesEveryValuePercentEncoded) {
    // Has to exist before the message is sent: the handler is not given the application and still
    // records the opened address on it.
    GameApplication app;
    UserDefault::getInstance()->setStringForKey("userEmail", "a+b&c d@x.com");
    ServerData::getInstance()->appIdText = "slots#1";
    // Covers three kinds of character: the slash must be encoded, the marks -._~ must stay as they
    // are, and the last letter is two UTF-8 bytes, each of which gets its own escape, %C3%A9.
    userDataInfo::getInstance()->setuser_id("u/1-._~\xc3\xa9");

    fromJava("openMailUrl");

    ASSERT_EQ(app.openedUrls().size(), 1u);
    const std::string url = app.openedUrls()[0];
    // A plus becomes %2B and a space %20, so a literal plus in the address cannot be read back as
    // a space.
    const std::string query =
        "support/new/?email=a%2Bb%26c%20d%40x.com&app_id=slots%231&user_id=u%2F1-._~%C3%A9";
    // Guards the unsigned subtraction below, which would wrap round for a shorter address. Only
    // the tail is compared, so the host in front may change freely.
    ASSERT_GE(url.size(), query.size());
    EXPECT_EQ(url.substr(url.size() - query.size()), query);
}

TEST_F(NDKManagerTest, NotificationRewardIsKeptOnlyAfterLoginAndOnlyAsAPlainNumber) {
    enum Handler { Local, Push };
    struct Case {
        Handler handler;
        bool loggedIn;
        const char* params;
        std::vector<int> queueBefore;
        const char* stored;  // under the handler's key afterwards
        // A popup shown at once leaves no entry here; one that finds the queue occupied is
        // appended, as 2803 is behind 2606.
        std::vector<int> queueAfter;
        bool shownAtOnce;
    };
    // The reward is kept as text, so "0012" keeps its zeros. The check accepts digits only: a
    // sign, an exponent, a leading space or a thousands comma drops the reward, and so does the
    // longer of the two runs of nines, while the run one digit shorter passes. A dropped reward
    // also brings up no popup.
    const Case cases[] = {
        {Local, false, R"({"Rewards":"500"})", {}, "", {}, false},
        {Local, true, R"({"Rewards":"500","NotifName":"hourly"})", {}, "500", {}, true},
        {Push, true, R"({"Rewards":"750"})", {2606}, "750", {2606, 2803}, false},
        {Push, true, R"({"Rewards":"0012"})", {}, "0012", {}, true},
        {Local, true, R"({"Rewards":"9999999999999999999"})", {}, "9999999999999999999", {}, true},
        {Local, true, R"({"Rewards":"99999999999999999999"})", {}, "", {}, false},
        {Local, true, R"({"Rewards":"-500"})", {}, "", {}, false},
        {Push, true, R"({"Rewards":"5e3"})", {}, "", {}, false},
        {Push, true, R"({"Rewards":" 500"})", {}, "", {}, false},
        {Local, true, R"({"Rewards":"1,000"})", {}, "", {}, false},
        {Local, true, R"({"NotifName":"hourly"})", {}, "", {}, false},
        {Push, true, R"("500")", {}, "", {}, false},
    };
    engine::Layer* lobby = runLobby();
    for (const Case& c : cases) {
        const char* key = c.handler == Local ? "user_Local_info" : "user_info";
        // The number is the tag of the popup's node, and for the push reward also its entry in the
        // queue.
        const int popup = c.handler == Local ? 2802 : 2803;
        ServerData::getInstance()->isLoggedIn = c.loggedIn;
        UserDefault::getInstance()->deleteValueForKey(key);
        PopUps::getInstance()->popupQueue = c.queueBefore;
        // A popup left standing from the row before would be found again and make shownAtOnce look
        // true.
        lobby->removeAllChildren();
        // The reward popup stands on the running scene, above the lobby.
        engine::Node* scene = lobby->getParent();
        for (int tag : {2802, 2803}) scene->removeChildByTag(tag);

        fromJava(c.handler == Local ? "notificationCredit" : "pushnotificationCredit", c.params);

        EXPECT_EQ(UserDefault::getInstance()->getStringForKey(key), c.stored) << c.params;
        EXPECT_EQ(PopUps::getInstance()->popupQueue, c.queueAfter) << c.params;
        EXPECT_EQ(scene->getChildByTag(popup) != nullptr, c.shownAtOnce) << c.params;
    }
}

TEST_F(NDKManagerTest, NetworkChangesOpenAndCloseTheConnectionLostPopup) {
    struct Step {
        const char* params;
        bool popupAfter;
    };
    // The order matters, because each step starts from the popup state the step before left. An
    // object without the key counts as disconnected, so {} opens the popup. Params that are not an
    // object change nothing in either direction: the string comes while the popup is closed and
    // the bare true while it is open.
    const Step steps[] = {
        {R"({"isConnected":false})", true},
        {R"({"isConnected":false})", true},
        {R"({"isConnected":true})", false},
        {R"("isConnected")", false},
        {R"({})", true},
        {R"(true)", true},
        {R"({"isConnected":true})", false},
    };
    engine::Scene* scene = runScene();
    for (const Step& step : steps) {
        fromJava("NetworkConnectionChanged", step.params);
        EXPECT_EQ(scene->getChildByTag(kInternetPopupTag) != nullptr, step.popupAfter)
            << step.params;
    }
}

TEST_F(NDKManagerTest, WeakSignalIsBuiltOnFirstUseAndThenOnlyShownOrHidden) {
    engine::AssetCatalog* catalog = engine::AssetCatalog::getInstance();
    // The size fixes the expected position of the bars: the centre of 40 by 30 is (20, 15).
    catalog->declareImage("weakSignal/weak_Signal_Base.png", engine::Size(40, 30));
    for (int i = 1; i <= 4; ++i) {
        catalog->declareImage("weakSignal/weak_Signal_" + std::to_string(i) + ".png",
                              engine::Size(20, 20));
    }
    ZXKResizer::getInstance()->setFinalScaling(engine::Vec2(1, 1));

    // The first call builds the nodes even though it asks for hiding, so the base exists but is
    // invisible.
    manager->showWeakSignal(false);
    ASSERT_EQ(manager->getChildrenCount(), 1u);
    engine::Node* base = manager->getChildren()[0];
    EXPECT_FALSE(base->isVisible());
    // Placed by fractions of the 1024 by 768 screen, which comes to about (921.6, 652.8).
    EXPECT_EQ(base->getPosition(), engine::Vec2(1024 * 0.9f, 768 * 0.85f));
    ASSERT_EQ(base->getChildrenCount(), 1u);
    engine::Node* bars = base->getChildren()[0];
    EXPECT_EQ(bars->getPosition(), engine::Vec2(20, 15));
    EXPECT_EQ(bars->getNumberOfRunningActions(), 1u);

    for (bool show : {true, false, true}) {
        manager->showWeakSignal(show);
        EXPECT_EQ(base->isVisible(), show);
    }
    // Still one child after four calls, so later calls reuse the base that the pointer above
    // refers to.
    EXPECT_EQ(manager->getChildrenCount(), 1u);
}

TEST_F(NDKManagerTest, HandlersAreGoneOnceTheManagerIsDestroyedOrDropped) {
    // The manager can go in two ways, by its own destroyInstance() or by the director letting go
    // of its notification node; the third value checks that a new instance registers its handlers
    // again.
    enum class End { Destroyed, DroppedByTheEngine, DestroyedAndMadeAgain };
    struct Case {
        End end;
        bool handled;
    };
    const Case cases[] = {{End::Destroyed, false},
                          {End::DroppedByTheEngine, false},
                          {End::DestroyedAndMadeAgain, true}};
    GameApplication app;
    for (const Case& c : cases) {
        // Returns the manager of SetUp in the first row and replaces the one that ended in the row
        // before after that.
        NDKManager::getInstance();
        if (c.end == End::DroppedByTheEngine) {
            director()->setNotificationNode(nullptr);
        } else {
            NDKManager::destroyInstance();
        }
        if (c.end == End::DestroyedAndMadeAgain) NDKManager::getInstance();
        // Raised before each message, so that finding it lowered proves that a handler ran.
        app.setshowingScreen(true);
        fromJava("screenEnable");
        EXPECT_EQ(!app.getshowingScreen(), c.handled) << int(c.end);
    }
}
