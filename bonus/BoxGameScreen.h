/*
 * Gathers constants and small helpers as inline definitions, so the sources that include it share
 * one copy of each. The helpers ask the running application or the stored settings anew at each
 * call; nothing is cached here, and a changed switch shows at the next call.
 */
#pragma once

// What the box game's screen files share: its folders, tags, sounds and the switches it reads.

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/QMUserDefault.h"
#include "bonus/BoxGameNodes.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"

namespace boxgame {
namespace screen {

using boxgame::nodes::amountLabel;
using boxgame::nodes::animation;
using boxgame::nodes::button;
using boxgame::nodes::dimmer;
using boxgame::nodes::emptyAndRemove;
using boxgame::nodes::fitted;
using boxgame::nodes::numbered;
using boxgame::nodes::onRelease;
using boxgame::nodes::sprite;
using boxgame::nodes::swallowTouches;
using boxgame::nodes::unitsLabel;

using TouchType = engine::ui::Widget::TouchEventType;

// The folders end in a slash because file names are appended directly: numbered(kPaidValues, 50)
// gives "ZXKDealNoDeal/Home_Page/BuyerMultipliers/50.png".
inline const char* const kHome = "ZXKDealNoDeal/Home_Page/";
inline const char* const kPaidValues = "ZXKDealNoDeal/Home_Page/BuyerMultipliers/";
inline const char* const kZoom = "ZXKDealNoDeal/zoom_reel/";
inline const char* const kOffer = "ZXKDealNoDeal/Offer_Show/";
inline const char* const kResult = "ZXKDealNoDeal/congratulations/";
inline const char* const kAmountFont = "fonts/TwCenMTCondensedExtraBold.ttf";
inline const int kWideDevice = 8001;
inline const int kPaidProduct = 103;
inline const int kPaidPage = 166;

// zoomReelFrame sets these two tags from constants of its own in bonus/BoxGameNodes.cpp, so the
// values must agree. The reel view is a child of the zoom sprite, not of the holder: a search by
// tag has to go through both levels.
inline const int kZoomSpriteTag = 300001;
inline const int kReelViewTag = 10001;
inline const int kValueViewTag = 10004;
inline const int kLeverAnimationTag = 200001;
inline const int kSpinButtonTag = 200003;
inline const int kSpinTextTag = 2;
inline const int kParticleTag = 500;
inline const int kWelcomeFigureTag = 101;
inline const int kWelcomeTitleTag = 102;
inline const float kIdleSpeed = 3;

// Sounds of the game (folder "sounds/").
inline const int kIntro = 1068;
inline const int kMusic = 1069;
inline const int kRaceSound = 1070;
inline const int kIdleReelSound = 1071;
inline const int kBoxSound = 1072;
inline const int kReelShown = 1073;
inline const int kBoardsIn = 1074;
inline const int kItemsIn = 1075;
inline const int kWelcomeSound = 1076;
inline const int kReelStop = 1077;
inline const int kLever = 1078;
inline const int kLobbyMusic = 1002;
inline const int kClick = 1005;
inline const int kCoinsSound = 1012;
inline const int kValueLands = 1031;
inline const int kPopupSound = 1080;
inline const int kStopEffects = 1090;
inline const int kStopMusic = 1091;

// The order counts, since kSelectionSound is an index into this list.
inline const std::vector<std::string> kSoundFiles = {
    "sounds/dealnodealIntro.mp3",      "sounds/dealnodealbg.mp3",
    "sounds/dealreelExcitement.mp3",   "sounds/dealreel_normal.mp3",
    "sounds/dealMachineSelection.mp3", "sounds/dealMachineAppearance.mp3",
    "sounds/dealSideBoardEntry.mp3",   "sounds/dealmultiappearance.mp3",
    "sounds/dealergirlappearance.mp3", "sounds/dealreelStop.mp3",
    "sounds/dealhandle.mp3",           "sounds/qmt_congratulations.mp3",
};
// Counted from 0, this is "sounds/dealMachineSelection.mp3"; a file inserted before it shifts the
// index.
inline const size_t kSelectionSound = 4;

inline void play(int id, bool loop = false) {
    // Silent when no application is running.
    if (GameApplication* app = GameApplication::running()) app->jukeBox(id, loop, "sounds/", false);
}

inline void dropUnusedTextures() {
    // Frees textures that nothing but the cache still holds, so it takes effect once the nodes
    // showing them are gone.
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

inline bool wideDevice() {
    GameApplication* app = GameApplication::running();
    // Without a running application the answer is false, as for a narrow device.
    return app && app->DeviceClassCode == kWideDevice;
}

inline bool musicOn() {
    // The second argument is the default: music counts as on until a choice is stored. soundOn
    // works the same way.
    return QMUserDefault::getInstance()->getBoolForKey("music", true);
}
inline bool soundOn() {
    return QMUserDefault::getInstance()->getBoolForKey("sound", true);
}


}  // namespace screen
}  // namespace boxgame
