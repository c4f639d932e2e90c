#pragma once

#include <string>
#include <vector>

// One button of the lobby's bottom bar: where it goes as fractions of the bar background
// and what the tablet fitting adds to its scales.
struct BottomBarSlot {
    int tag = 0;
    float x = 0;
    float y = 0;
    float liftY = 0;  // points on top of y
    float addScaleX = 0;
    float addScaleY = 0;
};

namespace bottombar {

constexpr int kTabletClass = 8001;

// The bar's buttons in the order they are made, laid out by the social login, the buyer
// flag and the device class (with its large-screen flag).
std::vector<BottomBarSlot> layout(bool socialLogin, bool buyer, int deviceClass, bool largeScreen);
// The tablet lift of the free-coins and buyer-wheel buttons, in points.
float tabletLift(int deviceClass, bool largeScreen);
// The piggy button's sequence for its coins and capacity (integers in text).
const char* piggySequence(const std::string& coins, const std::string& capacity);
// What the dispatcher does with a press, before any feature opens.
enum class Press { Ignored, Silent, Opens };
Press pressOf(int tag, bool changingScene, bool showingScreen, bool hourlyReady,
              bool rewardPopupOpen);

}  // namespace bottombar
