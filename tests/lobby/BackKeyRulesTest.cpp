/*
 * Checks which rule the back key follows when several things are open at once. BackKeyRules::row
 * gets two lookups, one for tags on the scene and one for tags in the lobby, plus a busy flag, and
 * returns a single row.
 */
#include "lobby/BackKeyRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Case {
    std::set<int> scene;
    std::set<int> lobby;
    bool busy;
    BackKeyRules::Row row;
};

TEST(BackKeyRules, TheFirstPresentRowActs) {
    using R = BackKeyRules;
    // Rows with two tags fix the priority: with 2319 in both places the lobby page wins, and 2601
    // beats 2618. Busy matters only when no tag matches, so 164 still gives the instant deal while
    // busy.
    const Case cases[] = {
        {{2324}, {2319, 2619}, false, R::kPurchaseRunning},
        {{2319}, {2319}, false, R::kLobbyPage},
        {{2319}, {}, false, R::kScenePage},
        {{2613, 2612}, {}, false, R::kRewardVideo},
        {{2612}, {2601}, false, R::kOfferFailure},
        {{2605}, {2601}, false, R::kOfferSuccess},
        {{}, {2601, 2618}, false, R::kUpdatePopup},
        {{}, {2618, 2619}, false, R::kStorePage},
        {{}, {2619, 164}, false, R::kSettingsPopup},
        {{}, {2607, 164}, false, R::kTimedDeal},
        {{}, {164}, true, R::kInstantDeal},
        {{}, {502}, false, R::kWheelOrLoading},
        {{}, {2345}, false, R::kWheelOrLoading},
        {{}, {2331}, false, R::kWheelOrLoading},
        {{}, {2309}, false, R::kWheelOrLoading},
        {{2319}, {2324}, true, R::kScenePage},  // the purchase overlay counts on the scene only
        {{}, {}, true, R::kBusy},
        {{}, {}, false, R::kExitDialog},
    };
    for (const Case& c : cases) {
        auto sceneHas = [&](int tag) { return c.scene.count(tag) > 0; };
        auto lobbyHas = [&](int tag) { return c.lobby.count(tag) > 0; };
        EXPECT_EQ(R::row(sceneHas, lobbyHas, c.busy), c.row) << int(c.row);
    }
}

}  // namespace
