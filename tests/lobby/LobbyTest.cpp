/*
 * Checks two things about Lobby: createScene gives a scene with one tagged layer that keeps its
 * argument, and updateWinCoin moves the shown coins one step towards the target and writes them to
 * the top bar's label.
 */
#include "lobby/Lobby.h"

#include <gtest/gtest.h>

#include "app/QMUserDefault.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "lobby/LayerTags.h"
#include "lobby/TopBarLayer.h"
#include "tests/support/EngineTest.h"

namespace {

class LobbyTest : public testing_support::EngineTest {};

}  // namespace

TEST_F(LobbyTest, CreateSceneHoldsALobbyLayerThatKeepsItsArgument) {
    // The index comes back as given, -1 included, with no cut to a valid range.
    for (int index : {-1, 0, 27}) {
        engine::Scene* scene = Lobby::createScene(index);
        auto* lobby = dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG));
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(lobby->getMachineIndex(), index);
        EXPECT_EQ(scene->getChildren().size(), 1u);
    }
}

TEST_F(LobbyTest, CountUpMovesTowardTheTotalAndStopsThere) {
    struct Case {
        uint64_t shown, target, step, expected;
    };
    // The amounts are unsigned: 90 + 30 would pass 100 and is cut to it, and 150 against 100 must
    // not wrap round.
    const Case cases[] = {
        {0, 100, 30, 30},    // one step
        {90, 100, 30, 100},  // never past the total
        {0, 100, 0, 1},      // a zero step still moves
        {150, 100, 30, 100}  // above the total snaps back
    };
    for (const Case& c : cases) {
        Lobby* lobby = Lobby::create(-1);
        // The step writes to the top bar's label, so the bar has to exist first.
        lobby->topBar = TopBarLayer::create(true);
        lobby->addChild(lobby->topBar);
        lobby->shownCoins = c.shown;
        lobby->targetCoins = c.target;
        lobby->countUpStep = c.step;
        lobby->updateWinCoin(0);
        EXPECT_EQ(lobby->shownCoins, c.expected) << c.shown << " " << c.target;
        EXPECT_EQ(lobby->topBar->coinLabel->getString(), std::to_string(c.expected));
    }
    QMUserDefault::destroyInstance();
}
