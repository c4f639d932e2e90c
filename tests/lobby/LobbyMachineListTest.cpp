/*
 * Builds a lobby from a fixed order of ten machines and checks the list it shows: order, tags,
 * favourite toggles, scroll position and which buttons count as on screen. The order and the
 * settings live in the ServerData singleton, so a test writes its own settings before builtLobby()
 * and reads the result from machineButtons and machineList afterwards.
 */
#include <gtest/gtest.h>

#include "engine/ui/ScrollView.h"
#include "lobby/CustomButton.h"
#include "lobby/FavriteButton.h"
#include "tests/support/LobbySceneTest.h"

namespace {

class LobbyMachineListTest : public testing_support::LobbySceneTest {
  protected:
    void SetUp() override {
        LobbySceneTest::SetUp();
        ServerData* server = ServerData::getInstance();
        // The two lists go together by place: 2028 stands fourth and takes the fourth level, 2.
        server->machine_order = {2001, 2013, 2017, 2028, 2027, 2018, 2002, 2023, 2026, 2009};
        server->level_array = {0, 0, 0, 2, 5, 8, 10, 12, 15, 22};
    }
};

TEST_F(LobbyMachineListTest, TheListHoldsTheButtonsInOrderWithTheirTagsAndToggles) {
    ServerData::getInstance()->setserver_hot_machine_order("0,2002");
    app->currentMachineCode = 2026;
    Lobby* lobby = builtLobby();
    std::vector<int> codes;
    for (CustomButton* button : lobby->machineButtons) codes.push_back(button->getiCode());
    // The last played 2026 comes first, then the hot 2002; the other eight follow in the server's
    // order, without a second 2026 or 2002.
    EXPECT_EQ(codes,
              (std::vector<int>{2026, 2002, 2001, 2013, 2017, 2028, 2027, 2018, 2023, 2009}));
    for (CustomButton* button : lobby->machineButtons) {
        EXPECT_EQ(lobby->machineList->getChildByTag(button->getiCode()), button);
        bool toggle = button->getChildByTag(FAVOURITE_TOGGLE_TAG) != nullptr;
        EXPECT_EQ(toggle,
                  !button->isLocked() && button->getiCode() != 2026 && button->getiCode() != 2002)
            << button->getiCode();
    }
    EXPECT_NE(lobby->machineList->getChildByTag(COMING_SOON_BUTTON_TAG), nullptr);
    // Each button right of the one before it, the first one's world place kept.
    for (size_t i = 1; i < lobby->machineButtons.size(); ++i)
        EXPECT_GT(lobby->machineButtons[i]->getPositionX(),
                  lobby->machineButtons[i - 1]->getPositionX());
    EXPECT_TRUE(lobby->getLayoutBuilt());
    EXPECT_NE(lobby->firstButtonWorldPosition.x, 0);
}

TEST_F(LobbyMachineListTest, ALastPlayedMachineTheOrderDoesNotListIsForgotten) {
    app->currentMachineCode = 2020;
    Lobby* lobby = builtLobby();
    // 2020 is not among the ten, so the code drops to 0 and the list starts with the order's first
    // machine.
    EXPECT_EQ(app->currentMachineCode, 0);
    EXPECT_EQ(lobby->machineButtons.front()->getiCode(), 2001);
}

TEST_F(LobbyMachineListTest, AClearedSettingShowsNoSectionInTheNextLobby) {
    ServerData::getInstance()->setserver_hot_machine_order("1,2002");
    builtLobby();
    // A switch of 1 gives no hot section, and building the lobby also empties the stored text.
    EXPECT_EQ(ServerData::getInstance()->getserver_hot_machine_order(), "");
}

TEST_F(LobbyMachineListTest, ScrollingToAMachineUsesItsPlaceInTheList) {
    Lobby* lobby = builtLobby();
    // 2018 has index 5 counted from 0, so the target is 5 / 10 of the way.
    lobby->moveScrollViewToMachine(2018);
    EXPECT_TRUE(lobby->machineList->isAutoScrolling());
    advance(1.1);
    // The fifth of ten buttons: 50 % of the way, never the end for the last one.
    EXPECT_NEAR(lobby->machineList->getScrolledPercentHorizontal(), 50, 1);
    // No button carries 1999, so no scroll starts.
    lobby->moveScrollViewToMachine(1999);
    EXPECT_FALSE(lobby->machineList->isAutoScrolling());
}

TEST_F(LobbyMachineListTest, OnlyButtonsOnScreenCountAsShown) {
    Lobby* lobby = builtLobby();
    EXPECT_TRUE(lobby->isOnScreen(lobby->machineButtons.front()));
    EXPECT_FALSE(lobby->isOnScreen(lobby->machineButtons.back()));
}

}  // namespace
