#pragma once

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/YQUtils.h"
#include "engagement/JXDailyChallenge.h"
#include "engagement/QMOnBoarding.h"
#include "engine/AssetCatalog.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "lobby/CustomButton.h"
#include "lobby/LayerTags.h"
#include "lobby/PopUps.h"
#include "tests/support/ProbeMachine.h"
#include "slot/GameScene.h"
#include "tests/support/ServerRequestTest.h"

namespace testing_support {

// A logged-in game with its application object, art standing in, and a probe machine opened
// the way the machine factory opens one.
class MachineSceneTest : public ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        engine::AssetCatalog::getInstance()->setActive(false);
        app = new GameApplication();
    }
    void TearDown() override {
        delete app;
        ServerRequestTest::TearDown();
    }
    void destroySingletons() override {
        ServerRequestTest::destroySingletons();
        PopUps::destroyInstance();
        QMOnBoarding::destroyInstance();
        JXDailyChallenge::destroyInstance();
        YQUtils::destroyInstance();
    }

    // The probe's scene becomes the running one; its staged build has not run yet.
    ProbeMachine* openProbe(int code = 2001) {
        engine::Scene* scene = ProbeMachine::createScene(code);
        director()->runWithScene(scene);
        frame();
        // The scene left behind lowers the changing-scene flag as it goes; here there is none.
        app->setChangingScene(false);
        return dynamic_cast<ProbeMachine*>(scene->getChildren().front());
    }
    // Frames until the build has ended; at most a frame per build step and one more.
    ProbeMachine* openLoadedProbe(int code = 2001) {
        ProbeMachine* machine = openProbe(code);
        for (int i = 0; i < 20 && machine->isLoading; ++i) frame();
        return machine;
    }
    // A machine opened through the machine factory with these chips, built, and at this bet;
    // null (and a failure) when the factory makes no scene for the code.
    GameScene* openFromFactory(int code, uint64_t chips, int bet) {
        GameManager::getInstance()->setChips(chips);
        engine::Scene* scene = CustomButton::getScene(code);
        if (!scene) {
            ADD_FAILURE() << "the factory makes no scene for " << code;
            return nullptr;
        }
        director()->runWithScene(scene);
        frame();
        app->setChangingScene(false);
        auto* machine = dynamic_cast<GameScene*>(scene->getChildren().front());
        if (!machine) return nullptr;
        for (int i = 0; i < 30 && machine->isLoading; ++i) frame();
        app->setChangingScene(false);
        EXPECT_NE(machine->spinButton, nullptr);
        machine->currentBet = bet;
        return machine;
    }
    // A press of the machine's spin button.
    static void tapSpin(GameScene* machine) {
        machine->touchEvent(machine->spinButton, engine::ui::Widget::TouchEventType::BEGAN);
        machine->touchEvent(machine->spinButton, engine::ui::Widget::TouchEventType::ENDED);
    }
    // The requests sent so far to a path after the base URL.
    std::vector<Received> sentTo(const std::string& path) const {
        std::vector<Received> out;
        for (const Received& r : received())
            if (r.url == std::string(kBaseUrl) + path) out.push_back(r);
        return out;
    }

    GameApplication* app = nullptr;
};

}  // namespace testing_support
