#include <gtest/gtest.h>

#include "engine/MenuItem.h"
#include "engine/UserDefault.h"
#include "lobby/CustomButton.h"
#include "lobby/FavriteButton.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "tests/support/LoopbackGameTest.h"

namespace {

class LobbyE2ETest : public testing_support::LoopbackGameTest {
  protected:
    Lobby* lobby() {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)) : nullptr;
    }
    bool built() { return lobby() && lobby()->isBuilt(); }
    engine::MenuItem* acceptButton() {
        engine::Node* popup = lobby() ? lobby()->getChildByTag(POPUP_PRIVACY_POLICY) : nullptr;
        return popup ? findItem(popup, PRIVACY_ACCEPT_TAG) : nullptr;
    }
    static engine::MenuItem* findItem(engine::Node* node, int tag) {
        return engine::MenuItem::findBelow(node, tag);
    }
    // Logged in, the privacy popup accepted, the lobby built.
    void intoTheLobby() {
        logIn();
        ASSERT_TRUE(pumpUntil([this] { return acceptButton() != nullptr; }, 5));
        acceptButton()->activate();
        ASSERT_TRUE(pumpUntil([this] { return built(); }, 10));
    }
};

TEST_F(LobbyE2ETest, AFreshInstallAsksForThePrivacyPolicyOnceThenBuilds) {
    logIn();
    ASSERT_TRUE(pumpUntil([this] { return acceptButton() != nullptr; }, 5));
    pumpUntil([] { return false; }, 3);
    EXPECT_FALSE(built()) << "nothing builds behind the gate";
    acceptButton()->activate();
    ASSERT_TRUE(pumpUntil([this] { return built(); }, 10));
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("privacy_popup_accepted"), 1);
    EXPECT_EQ(lobby()->getChildByTag(POPUP_PRIVACY_POLICY), nullptr);

    // The next run of the app finds it accepted.
    delete app;
    app = nullptr;
    ServerData::destroyInstance();
    PopUps::destroyInstance();
    ServerData::getInstance()->setConfigUrl(base + kConfigPath);
    logIn();
    ASSERT_TRUE(pumpUntil([this] { return built(); }, 10));
    EXPECT_EQ(acceptButton(), nullptr);
}

TEST_F(LobbyE2ETest, AMandatoryUpdateStopsTheLobbyOnItsLoadingLayer) {
    command(R"({"command":"app_config","values":{"current_version_check":1,)"
            R"("current_version":"99.0","later_mandatory_update_status":0}})");
    engine::UserDefault::getInstance()->setIntegerForKey("privacy_popup_accepted", 1);
    logIn();
    ASSERT_TRUE(pumpUntil([this] { return lobby()->getChildByTag(POPUP_UPDATE_AVAILABLE); }, 5));
    pumpUntil([] { return false; }, 3);
    EXPECT_FALSE(built());
    EXPECT_NE(lobby()->getChildByTag(LOADING_LAYER_TAG), nullptr);
}

TEST_F(LobbyE2ETest, AFavouriteIsKeptAcrossLogins) {
    intoTheLobby();
    CustomButton* button = lobby()->buttonOf(2001);
    ASSERT_NE(button, nullptr);
    auto* toggle = dynamic_cast<FavriteButton*>(button->getChildByTag(FAVOURITE_TOGGLE_TAG));
    ASSERT_NE(toggle, nullptr);
    toggle->dispatchTouchEvent(engine::ui::Widget::TouchEventType::BEGAN);
    toggle->dispatchTouchEvent(engine::ui::Widget::TouchEventType::ENDED);
    ASSERT_TRUE(pumpUntil([this] { return count("game/user/machines/favourite") == 1; }, 5));

    // A login that resets the game builds a new lobby from the server's record.
    userDataInfo::getInstance()->favourite_machines.clear();
    ServerData::getInstance()->login(true, true);
    ASSERT_TRUE(pumpUntil([this] { return loggedIn() && built(); }, 10));
    EXPECT_EQ(lobby()->favouriteMachines, std::vector<int>{2001});
    CustomButton* again = lobby()->buttonOf(2001);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->getIsFavourite());
    auto* kept = dynamic_cast<FavriteButton*>(again->getChildByTag(FAVOURITE_TOGGLE_TAG));
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->getenable());
}

}  // namespace
