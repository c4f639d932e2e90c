#pragma once

#include <string>
#include <vector>

#include "app/BonusTimer.h"
#include "app/GameApplication.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/userDataInfo.h"
#include "engine/AssetCatalog.h"
#include "engine/Clock.h"
#include "engine/JavaSide.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"
#include "store/PromotionalHandler.h"
#include "tests/support/EngineTest.h"

namespace testing_support {

// A lobby on the test clock with an application object, as the game runs one, and the Java
// messages it sends. The first lobby of a launch waits for the login; a later one builds.
class LobbySceneTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        app = new GameApplication();
        app->machineResourceRoot = writablePath() + "machineResources/";
        app->onScreen = true;
        engine::JavaSide::setMessageReceiver(
            [this](const std::string& name, const std::string&) { messages.push_back(name); });
        engine::UserDefault::getInstance()->setStringForKey("app_version", "3.0");
        // Nothing due: a lobby's start-up shows no daily wheel unless a test asks for one.
        BonusTimer::getInstance()->setTime("bonus_day", 86400);
    }
    void TearDown() override {
        director()->reset();
        delete app;
        PopUps::destroyInstance();
        ServerData::destroyInstance();
        QMUserDefault::destroyInstance();
        userDataInfo::destroyInstance();
        BonusTimer::destroyInstance();
        PromotionalHandler::destroyInstance();
        AdvertiseHandler::destroyInstance();
        YQUtils::getInstance()->setLobbyBtnClicked(false);
        YQUtils::getInstance()->lobbyDownloadsActive = false;
        EngineTest::TearDown();
    }

    // The lobby's scene running; the first frame has switched to it.
    Lobby* showLobby(bool firstOfLaunch) {
        app->firstLobbyOfLaunch = firstOfLaunch;
        engine::Scene* scene = Lobby::createScene(-1);
        bool first = !director()->getRunningScene();
        if (first)
            director()->runWithScene(scene);
        else
            director()->replaceScene(scene);
        frame();
        // As at launch: the first scene has nothing to replace.
        if (first) app->setChangingScene(false);
        return runningLobby();
    }
    Lobby* runningLobby() {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)) : nullptr;
    }
    // A later lobby, built to its end.
    Lobby* builtLobby() {
        Lobby* lobby = showLobby(false);
        frame();
        return lobby;
    }
    int sent(const std::string& name) const {
        int n = 0;
        for (const std::string& m : messages) n += m == name;
        return n;
    }
    // The lobby's report that it shows, as the record update it makes.
    int lobbyReports() const {
        int n = 0;
        for (const auto& call : ServerData::getInstance()->sentCallsForTest())
            n += call.name == "updateData" && call.args.size() == 4 &&
                 call.args[3] == "multiplereplace" &&
                 call.args[2].find("\"active_game\":\"Lobby\"") != std::string::npos;
        return n;
    }
    static engine::MenuItem* findItem(engine::Node* node, int tag) {
        return engine::MenuItem::findBelow(node, tag);
    }
    int serverCalls(const std::string& name) const {
        int n = 0;
        for (const auto& call : ServerData::getInstance()->sentCallsForTest())
            n += call.name == name;
        return n;
    }

    GameApplication* app = nullptr;
    std::vector<std::string> messages;
};

}  // namespace testing_support
