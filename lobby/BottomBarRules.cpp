/*
 * Decides how the bottom bar is arranged and what a press on it may do, as plain functions of
 * their arguments. A slot carries the same tag that pressOf later switches on, so a button added
 * to the layout needs a case there too, or its press falls to Silent.
 */
#include "lobby/BottomBarRules.h"

#include <cstdlib>

#include "lobby/LobbyBottomBarTags.h"

namespace bottombar {

float tabletLift(int deviceClass, bool largeScreen) {
    return deviceClass == kTabletClass && largeScreen ? 5.0f : 0.0f;
}

std::vector<BottomBarSlot> layout(bool socialLogin, bool buyer, int deviceClass, bool largeScreen) {
    bool tablet = deviceClass == kTabletClass;
    float addY = tablet ? (largeScreen ? 0.3f : 0.2f) : 0.0f;
    float firstX = tablet ? (largeScreen ? 0.45f : 0.35f) : 0.0f;
    float otherX = tablet ? (largeScreen ? 0.4f : 0.3f) : 0.0f;
    float wheelX = tablet ? 0.4f : 0.0f;
    float lift = tabletLift(deviceClass, largeScreen);
    float megaBonusLift = tablet ? 2.0f : 0.0f;
    std::vector<BottomBarSlot> slots;
    if (socialLogin) {
        slots.push_back({MEGA_LOTTO_BUTTON_TAG, 0.27f, 0.6f, 0, firstX, addY});
        slots.push_back({PIGGY_BUTTON_TAG, 0.42f, 0.6f, 0, otherX, addY});
    } else {
        slots.push_back({FACEBOOK_BUTTON_TAG, 0.27f, 0.6f, 0, firstX, addY});
        slots.push_back({MEGA_LOTTO_BUTTON_TAG, 0.42f, 0.6f, 0, otherX, addY});
    }
    // The hourly button is fitted by height alone.
    slots.push_back({HOURLY_BUTTON_TAG, 0.91f, 0.64f, 0, 0, 0});
    slots.push_back({MEGA_BONUS_BUTTON_TAG, 0.58f, 0.6f, megaBonusLift, otherX, addY});
    slots.push_back({DAILY_CHALLENGE_BUTTON_TAG, 0.73f, 0.6f, 0, otherX, addY});
    if (buyer)
        slots.push_back({BUYER_WHEEL_BUTTON_TAG, 0.09f, 0.64f, lift, wheelX, addY});
    else
        slots.push_back({FREE_COINS_BUTTON_TAG, 0.09f, 0.65f, lift, otherX, addY});
    return slots;
}

// Compared as numbers because text order would put "900" after "1000". Text without leading digits
// reads as 0, so two empty strings give "piggy_full".
const char* piggySequence(const std::string& coins, const std::string& capacity) {
    long long have = std::atoll(coins.c_str());
    long long most = std::atoll(capacity.c_str());
    return have >= most ? "piggy_full" : "piggy_enable";
}

Press pressOf(int tag, bool changingScene, bool showingScreen, bool hourlyReady,
              bool rewardPopupOpen) {
    // Tested before the tag, so a ready button is still Ignored during a scene change.
    if (changingScene || showingScreen) return Press::Ignored;
    switch (tag) {
        case HOURLY_BUTTON_TAG:
            return hourlyReady ? Press::Opens : Press::Silent;
        case FREE_COINS_BUTTON_TAG:
            return rewardPopupOpen ? Press::Silent : Press::Opens;
        case PIGGY_BUTTON_TAG:
        case FACEBOOK_BUTTON_TAG:
        case DAILY_CHALLENGE_BUTTON_TAG:
        case BUYER_WHEEL_BUTTON_TAG:
        case MEGA_BONUS_BUTTON_TAG:
        case MEGA_LOTTO_BUTTON_TAG:
            return Press::Opens;
        case LOBBY_PAGE_CLOSE_TAG:
        default:
            return Press::Silent;
    }
}

}  // namespace bottombar
