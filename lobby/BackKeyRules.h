#pragma once

#include <functional>

// Which row of the lobby's back-key table acts: the first whose node is present, looked up on
// the running scene or on the lobby as the row says. Decided without a scene so that each
// row can be tested on its own.
struct BackKeyRules {
    enum Row {
        kPurchaseRunning = 1,  // nothing
        kLobbyPage = 2,
        kScenePage = 3,
        kRewardVideo = 4,
        kOfferFailure = 5,
        kOfferSuccess = 6,
        kUpdatePopup = 7,
        kStorePage = 8,
        kSettingsPopup = 9,
        kTimedDeal = 10,
        kInstantDeal = 11,
        kWheelOrLoading = 12,  // nothing
        kBusy = 13,            // nothing
        kExitDialog = 14,
    };
    using HasChild = std::function<bool(int tag)>;
    // busy: a scene change is under way or a popup shows.
    static Row row(const HasChild& sceneHas, const HasChild& lobbyHas, bool busy);
};
