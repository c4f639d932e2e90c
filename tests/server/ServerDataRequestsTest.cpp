#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/GameManager.h"
#include "app/userDataInfo.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/JavaSide.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "engine/UserDefault.h"
#include "store/PromotionalHandler.h"
#include "tests/support/ServerRequestTest.h"

namespace {

const uint64_t kCap = 1000000000000ULL;

class ServerDataRequestsTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        server->appIdText = "7";
        engine::JavaSide::setMessageReceiver(
            [this](const std::string& name, const std::string&) { messages.push_back(name); });
    }
    void TearDown() override {
        PromotionalHandler::destroyInstance();
        ServerRequestTest::TearDown();
    }

    // A lobby on the running scene; its piggy item is the bottom bar's or, without one, the
    // top bar's.
    engine::MenuItem* runLobby(bool bottomBarItem) {
        engine::Scene* scene = runScene();
        Lobby* lobby = Lobby::create(-1);
        // The lobby stays on its loading layer: its build would bring bars of its own.
        lobby->unschedule(Lobby::loaderTick());
        scene->addChild(lobby, 0, LOBBY_LAYER_TAG);
        lobby->topBar = TopBarLayer::create(true);
        lobby->addChild(lobby->topBar);
        lobby->topBar->piggyButton = engine::MenuItem::create();
        lobby->topBar->addChild(lobby->topBar->piggyButton);
        if (!bottomBarItem) return lobby->topBar->piggyButton;
        lobby->piggyItem = engine::MenuItem::create();
        lobby->addChild(lobby->piggyItem, 0, LOBBY_PIGGY_ITEM_TAG);
        return lobby->piggyItem;
    }
    engine::MenuItem* runMachine() {
        engine::Scene* scene = runScene();
        engine::Layer* machine = engine::Layer::create();
        TopBarLayer* topBar = TopBarLayer::create(false);
        topBar->piggyButton = engine::MenuItem::create();
        topBar->addChild(topBar->piggyButton);
        machine->addChild(topBar);
        scene->addChild(machine, 0, MACHINE_LAYER_TAG);
        return topBar->piggyButton;
    }
    static std::string piggyFields() {
        userDataInfo* info = userDataInfo::getInstance();
        return info->getpiggy_bank_id() + "/" + info->getpiggy_bank_coins() + "/" +
               info->getpiggy_bank_max_coins();
    }

    std::vector<std::string> messages;
};

engine::ValueMap bodyWith(std::initializer_list<std::pair<const std::string, engine::Value>> own) {
    engine::ValueMap body = {{"user_id", "u7"}, {"session_token", "token-1"}};
    for (const auto& entry : own) body[entry.first] = entry.second;
    return body;
}

TEST_F(ServerDataRequestsTest, EachRequestGoesToItsPathWithExactlyItsKeys) {
    struct Case {
        const char* name;
        std::function<void(ServerData*)> send;
        const char* path;
        engine::ValueMap body;
    };
    auto ignore = [](const engine::Value&) {};
    const Case cases[] = {
        {"hourly bonus", [](ServerData* s) { s->collectBonus("hourly_bonus", 2500); },
         "game_user/bonus/collect", bodyWith({{"bonus_type", "hourly_bonus"}, {"coins", "2500"}})},
        {"lotto bonus", [](ServerData* s) { s->collectBonus("megacash_ball", 5000000000LL); },
         "game_user/bonus/collect",
         bodyWith({{"bonus_type", "megacash_ball"}, {"coins", "5000000000"}})},
        {"new challenges", [](ServerData* s) { s->updateChallengesStr("[1,2]", true); },
         "game_user/daily_challenge",
         bodyWith({{"daily_challenges_string", "[1,2]"}, {"is_to_update", "True"}})},
        {"challenge progress", [](ServerData* s) { s->updateChallengesStr("[3]", false); },
         "game_user/daily_challenge",
         bodyWith({{"daily_challenges_string", "[3]"}, {"is_to_update", "False"}})},
        {"deal-or-no-deal play", [](ServerData* s) { s->callDealNoDealService("PLAY", 0); },
         "game/user/deal_no_deal/index",
         bodyWith({{"app_id", "7"}, {"action", "PLAY"}, {"coins", "0"}})},
        {"deal-or-no-deal collect",
         [](ServerData* s) { s->callDealNoDealService("COLLECT", 7500000000LL); },
         "game/user/deal_no_deal/index",
         bodyWith({{"app_id", "7"}, {"action", "COLLECT"}, {"coins", "7500000000"}})},
        {"paid game chips", [](ServerData* s) { s->callDealNoDealPaidChipsService(120000); },
         "update/inapp_chips", bodyWith({{"chips", "120000"}, {"is_deal", "13"}})},
        {"piggy init", [](ServerData* s) { s->updateDataPiggyInitOnServer(); },
         "game/user/piggy_bank/init", bodyWith({{"app_id", "7"}, {"is_deal", "5"}})},
        {"offer verify",
         [&](ServerData* s) { s->hitServerWithCodeAndCallBack(ignore, "o1", 5001); },
         "game/user/offer/verify", bodyWith({{"app_id", "7"}, {"offer_id", "o1"}})},
        {"offer collect",
         [&](ServerData* s) { s->hitServerWithCodeAndCallBack(ignore, "o2", 5002); },
         "game/user/offer/collect", bodyWith({{"app_id", "7"}, {"offer_id", "o2"}})},
        {"offer, code 0", [&](ServerData* s) { s->hitServerWithCodeAndCallBack(ignore, "o3", 0); },
         "game/user/offer/collect", bodyWith({{"app_id", "7"}, {"offer_id", "o3"}})},
        {"instant deal view", [](ServerData* s) { s->instantDealViewAndBuy(12, true); },
         "game_user/instant_deal",
         bodyWith({{"instant_deal_id", engine::Value(12)}, {"field", "view_count"}})},
        {"instant deal buy", [](ServerData* s) { s->instantDealViewAndBuy(12, false); },
         "game_user/instant_deal",
         bodyWith({{"instant_deal_id", engine::Value(12)}, {"field", "buy_count"}})},
        {"timed deal", [](ServerData* s) { s->updateDealActive(1800, "deal_3", 6000000000LL, 1); },
         "game_user/deal",
         bodyWith({{"request_type", "1"},
                   {"deal_active_seconds", "1800"},
                   {"deal_product_id", "deal_3"},
                   {"deal_reward_chips", "6000000000"}})},
        {"promotion view", [](ServerData* s) { s->updatePromotionalAdsViewOrVisitCount(4, true); },
         "game/user/promotional-ad",
         bodyWith({{"promotional_ad_id", engine::Value(4)}, {"field", "view_count"}})},
        {"promotion visit",
         [](ServerData* s) { s->updatePromotionalAdsViewOrVisitCount(4, false); },
         "game/user/promotional-ad",
         bodyWith({{"promotional_ad_id", engine::Value(4)}, {"field", "visit_count"}})},
    };
    for (const Case& c : cases) {
        script = engine::network::ScriptedTransport::install();
        c.send(server);
        std::vector<Received> sent = received();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].path, c.path) << c.name;
        EXPECT_EQ(engine::Value(sent[0].body), engine::Value(c.body)) << c.name;
    }
    EXPECT_EQ(server->lastOfferId, "o3");
}

TEST_F(ServerDataRequestsTest, ABonusThatWouldReachTheCapIsReportedAndNeverSent) {
    struct Case {
        int64_t coins;
        bool refused;
    };
    const Case cases[] = {
        {999, false},
        {1000, true},  // exactly 1,000,000,000,000
        {std::numeric_limits<int64_t>::max(), true},
        {-5000, false},
    };
    for (const Case& c : cases) {
        script = engine::network::ScriptedTransport::install();
        messages.clear();
        GameManager::getInstance()->setChips(kCap - 1000);
        engine::EventDispatcher* events = director()->getEventDispatcher();
        engine::EventListenerTouchOneByOne* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        events->addEventListenerWithFixedPriority(touches, 1);
        server->collectBonus("daily_bonus", c.coins);
        std::vector<std::string> sent = paths();
        ASSERT_EQ(sent.size(), 1u) << c.coins;
        if (c.refused) {
            EXPECT_EQ(sent[0], "game_user/update_data") << c.coins;
            const engine::ValueMap body = received()[0].body;
            EXPECT_EQ(body.at("column").asString(), "system_error");
            EXPECT_EQ(body.at("column_value").asString(), "1");
            EXPECT_EQ(body.at("action").asString(), "singleincrement");
            EXPECT_EQ(messages, std::vector<std::string>{"SystemError"});
            EXPECT_EQ(events->getListenerCount(), 0u);
        } else {
            EXPECT_EQ(sent[0], "game_user/bonus/collect") << c.coins;
            EXPECT_TRUE(messages.empty());
            EXPECT_GT(events->getListenerCount(), 0u);
        }
        events->removeAllEventListeners();
    }
}

TEST_F(ServerDataRequestsTest, BonusesMadeOfflineAreSentOnceWhenTheNetworkReturnsAndTestedAgain) {
    online = false;
    server->collectBonus("hourly_bonus", 900);
    server->collectBonus("daily_bell_bonus", 800);
    advance(3.0);
    EXPECT_TRUE(received().empty());
    // Meanwhile the balance came close enough to the cap to refuse the first one.
    GameManager::getInstance()->setChips(kCap - 850);
    online = true;
    advance(1.0);
    advance(5.0);
    std::vector<Received> sent = received();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].body.at("column").asString(), "system_error");
    EXPECT_EQ(sent[1].path, "game_user/bonus/collect");
    EXPECT_EQ(sent[1].body.at("bonus_type").asString(), "daily_bell_bonus");
    EXPECT_EQ(sent[1].body.at("coins").asString(), "800");
    EXPECT_EQ(messages, std::vector<std::string>{"SystemError"});
}

TEST_F(ServerDataRequestsTest, TheOfferCallbackRunsOnceWithTheReplyOrTheNullValue) {
    struct Case {
        const char* name;
        bool fail;
        const char* body;
        bool isMap;
    };
    const Case cases[] = {
        {"reply", false, R"({"result":2,"message":"used"})", true},
        {"failure", true, "", false},
        {"not JSON", false, "<html>", false},
    };
    for (const Case& c : cases) {
        std::vector<engine::Value> replies;
        server->hitServerWithCodeAndCallBack(
            [&replies](const engine::Value& reply) { replies.push_back(reply); }, "o9", 5001);
        if (c.fail)
            answerFailure();
        else
            answer(c.body);
        advance(1.0);
        ASSERT_EQ(replies.size(), 1u) << c.name;
        EXPECT_EQ(replies[0].isMap(), c.isMap) << c.name;
        EXPECT_EQ(replies[0].isNull(), !c.isMap) << c.name;
    }
}

TEST_F(ServerDataRequestsTest, AnOfferMadeOfflineWaitsAndItsCallbackStillRuns) {
    online = false;
    int calls = 0;
    server->hitServerWithCodeAndCallBack([&calls](const engine::Value&) { ++calls; }, "o5", 5002);
    EXPECT_TRUE(received().empty());
    EXPECT_TRUE(server->lastOfferId.empty());
    online = true;
    advance(1.0);
    ASSERT_EQ(paths(), std::vector<std::string>{"game/user/offer/collect"});
    EXPECT_EQ(server->lastOfferId, "o5");
    answer(R"({"result":1})");
    EXPECT_EQ(calls, 1);
}

TEST_F(ServerDataRequestsTest, APiggyReplyFillsTheBankAndEnablesTheItemOnlyWhenComplete) {
    const char* kGood =
        R"({"result":1,"piggy_bank":{"product_id":"piggy_2","coins":"0","max_coins":"5000000"}})";
    struct Case {
        const char* name;
        const char* reply;  // null: the exchange fails
        bool filled;
    };
    const Case cases[] = {
        {"good", kGood, true},
        {"result 0", R"({"result":0,"piggy_bank":{"product_id":"x"}})", false},
        {"no bank", R"({"result":1})", false},
        {"empty bank", R"({"result":1,"piggy_bank":{}})", false},
        {"bank as text", R"({"result":1,"piggy_bank":"x"})", false},
        {"coins not a number",
         R"({"result":1,"piggy_bank":{"product_id":"p","coins":"abc","max_coins":"9"}})", false},
        {"coins negative",
         R"({"result":1,"piggy_bank":{"product_id":"p","coins":-5,"max_coins":"9"}})", false},
        {"most missing", R"({"result":1,"piggy_bank":{"product_id":"p","coins":"1"}})", false},
        {"most an array",
         R"({"result":1,"piggy_bank":{"product_id":"p","coins":"1","max_coins":[9]}})", false},
        {"failure", nullptr, false},
    };
    enum Screen { kLobbyBottomBar, kLobbyTopBar, kMachine };
    for (Screen screen : {kLobbyBottomBar, kLobbyTopBar, kMachine}) {
        for (const Case& c : cases) {
            userDataInfo::destroyInstance();
            userDataInfo::getInstance()->setuser_id("u7");
            engine::MenuItem* item =
                screen == kMachine ? runMachine() : runLobby(screen == kLobbyBottomBar);
            frame();
            server->updateDataPiggyInitOnServer();
            EXPECT_FALSE(item->isEnabled()) << c.name;
            if (c.reply)
                answer(c.reply);
            else
                answerFailure();
            EXPECT_EQ(item->isEnabled(), c.filled) << c.name << " on screen " << screen;
            EXPECT_EQ(piggyFields(), c.filled ? "piggy_2/0/5000000" : "//") << c.name;
        }
    }
}

TEST_F(ServerDataRequestsTest, APiggyReplyAfterTheScreenWentFillsTheBankAndTouchesNoScreen) {
    const char* kGood =
        R"({"result":1,"piggy_bank":{"product_id":"p","coins":"10","max_coins":"90"}})";
    struct Case {
        const char* name;
        bool fromMachine;
        bool toMachine;  // else a scene with neither layer
    };
    const Case cases[] = {
        {"lobby to empty scene", false, false},
        {"lobby to machine", false, true},
        {"machine to lobby", true, false},
    };
    for (const Case& c : cases) {
        userDataInfo::destroyInstance();
        userDataInfo::getInstance()->setuser_id("u7");
        c.fromMachine ? runMachine() : runLobby(true);
        frame();
        server->updateDataPiggyInitOnServer();
        engine::MenuItem* now = nullptr;
        if (c.toMachine) {
            now = runMachine();
        } else if (c.fromMachine) {
            now = runLobby(true);
        } else {
            runScene();
        }
        if (now) now->setEnabled(false);
        // The old screen's nodes are freed before the reply comes.
        frame();
        frame();
        answer(kGood);
        EXPECT_EQ(piggyFields(), "p/10/90") << c.name;
        if (now) {
            EXPECT_FALSE(now->isEnabled()) << c.name;
        }
    }
}

TEST_F(ServerDataRequestsTest, PromotionsOfTheLoginRecordGoToTheHandlerWhenTheyAreAList) {
    struct Case {
        const char* name;
        engine::Value ads;
        size_t kept;
        bool refreshed;
    };
    engine::ValueMap banner = {{"template_type", 1}, {"_id", 11}};
    engine::ValueMap popup = {{"template_type", 2}, {"_id", 12}};
    engine::ValueMap other = {{"template_type", 5}, {"_id", 13}};
    const Case cases[] = {
        {"absent", engine::Value(), 0, false},
        {"text", engine::Value("[1]"), 0, false},
        {"empty list", engine::Value(engine::ValueVector()), 0, true},
        {"three",
         engine::Value(engine::ValueVector{engine::Value(banner), engine::Value(other),
                                           engine::Value(popup)}),
         2, true},
    };
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    for (const Case& c : cases) {
        PromotionalHandler::destroyInstance();
        // A picture no promotion shows any more: the refresh of the pictures drops it.
        settings->setStringForKey(PromotionalHandler::kCachedIdsKey, "7,");
        engine::ValueMap info = {{"coins", 5}};
        if (!c.ads.isNull()) info["promotional_ads"] = c.ads;
        server->initPromotionalModuleData(info);
        const engine::RefVector<PromotionalModel>& kept =
            PromotionalHandler::getInstance()->getPromotions();
        ASSERT_EQ(kept.size(), c.kept) << c.name;
        EXPECT_EQ(settings->getStringForKey(PromotionalHandler::kCachedIdsKey, ""),
                  c.refreshed ? "" : "7,")
            << c.name;
        if (c.kept == 2) {
            EXPECT_EQ(kept.at(0)->getPromotionID(), 11);
            EXPECT_EQ(kept.at(1)->getPromotionID(), 12);
        }
    }
}

TEST_F(ServerDataRequestsTest, TheCountingAndGameRequestsAreSentEvenOffline) {
    online = false;
    server->updateChallengesStr("[]", true);
    server->callDealNoDealService("PLAY", 0);
    server->callDealNoDealPaidChipsService(10);
    server->updateDataPiggyInitOnServer();
    server->instantDealViewAndBuy(1, true);
    server->updatePromotionalAdsViewOrVisitCount(1, true);
    EXPECT_EQ(received().size(), 6u);
    EXPECT_FALSE(server->hasParkedActionForTest());
}

TEST_F(ServerDataRequestsTest, ATimedDealReportMadeOfflineIsMadeAgainWithRequestTypeOne) {
    online = false;
    server->updateDealActive(600, "deal_1", 40000, 2);
    EXPECT_TRUE(received().empty());
    online = true;
    advance(1.0);
    std::vector<Received> sent = received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.at("request_type").asString(), "1");
    EXPECT_EQ(sent[0].body.at("deal_active_seconds").asString(), "600");
    EXPECT_EQ(sent[0].body.at("deal_reward_chips").asString(), "40000");
}

}  // namespace
