/*
 * Runs the whole welcome from the lobby with no tap at all, so that only the clock moves it from
 * text to bonus, to machine offer, to open machine. The configuration has to be in place before
 * the lobby is built, because the lobby starts the on-boarding from it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameManager.h"
#include "engagement/QMOnBoarding.h"
#include "engagement/QMOnBoardingUI.h"
#include "lobby/CustomButton.h"
#include "server/AppConfigMiscData.h"
#include "slot/GameScene.h"
#include "tests/support/LobbySceneTest.h"

namespace {

class QMOnBoardingWelcomeTest : public testing_support::LobbySceneTest {
  protected:
    void SetUp() override {
        LobbySceneTest::SetUp();
        ServerData* server = ServerData::getInstance();
        server->miscData = std::make_unique<AppConfigMiscData>();
        server->miscData->is_app_onboarding_enabled = 1;
        server->miscData->app_onboarding_slot_machine = 2001;
        server->miscData->app_onboarding_welcome_coins = 50000;
    }
    void TearDown() override {
        QMOnBoarding::destroyInstance();
        LobbySceneTest::TearDown();
    }
    // Looks for a GameScene among the direct children of the running scene, so a machine nested
    // deeper would not be found.
    bool machineShows() {
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (dynamic_cast<GameScene*>(child)) return true;
        return false;
    }
};

}  // namespace

TEST_F(QMOnBoardingWelcomeTest, APlayerWhoNeverTapsIsPaidAndTheMachineOpensByItself) {
    GameManager::getInstance()->setChips(1000);
    // A fresh player: the lobby starts the on-boarding and its queue shows the welcome.
    Lobby* lobby = builtLobby();
    auto* welcome = dynamic_cast<QMOnBoardingUI*>(lobby->getChildByTag(QMOnBoardingUI::kTag));
    ASSERT_NE(welcome, nullptr);
    // Stops at 7.0 s; the bonus pays itself at 2.2 + 5 = 7.2 s, inside the next 0.3 s.
    advance(2.2 + 4.8);  // the welcome text, then not quite 5 s of the bonus offer
    EXPECT_EQ(GameManager::getInstance()->getChips(), 1000u);
    advance(0.3);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 51000u);
    EXPECT_EQ(welcome->featuredMachine, nullptr);
    advance(1.6);  // the bonus fades: the machine offer
    ASSERT_NE(welcome->featuredMachine, nullptr);
    // The machine offer came at 7.2 + 1.5 = 8.7 s and runs out at 13.7 s. This reaches 13.6 s, and
    // the step after it 13.9 s.
    advance(4.7);
    EXPECT_FALSE(machineShows());
    advance(0.3);
    frame();
    EXPECT_TRUE(machineShows());
    EXPECT_EQ(GameManager::getInstance()->getChips(), 51000u) << "paid once";
}
