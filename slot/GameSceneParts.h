#pragma once

// Constants and helpers that several job files of the machine scene share; each job file keeps
// its own in an anonymous namespace.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "engine/Value.h"

class QMUserDefault;

namespace engine {
class DrawNode;
class GAFObject;
}  // namespace engine

namespace game_scene_parts {

const engine::Color3B kYellow(255, 255, 0);

// Node tags.
const int kSpinGlowTag = 2318;
const int kCelebrationTag = 2338;
const int kMegaWinTag = 2404;
const int kStrategyLabelTag = 2101;
const int kWinControlLabelTag = 2105;
const int kFalseWinLabelTag = 2209;
const int kWinLabelTag = 2306;
const int kVipPopupTag = 2319;
const int kCloseButtonTag = 2202;

// Sound ids.
const int kStopAllEffects = 1090;

const char kDiagnosticFont[] = "fonts/GEORGIAB.TTF";

const float kLineRadius = 2.5f;

int playerLevel();
bool diagnosticsOn();
bool onBoardingForced();

QMUserDefault* record();
engine::ValueMap& customData();
int customInt(const char* key);
// For a key read often whose text is kept, past the short-text room.
int customInt(const std::string& key);

int saturatedDifference(int value, int64_t minus);
int64_t asAmount(uint64_t win);

// The line over a grid's reels in a colour, each reel's part a segment of kLineRadius.
void drawLineOverReels(engine::DrawNode* node, const std::vector<float>& points,
                       const engine::Color4F& colour);
// On (the default), a node that shows the very segments asked for is left as it is; off, it is
// drawn again.
void setLinesKept(bool kept);
bool areLinesKept();
engine::GAFObject* playGaf(const std::string& file, const std::string& sequence, bool looped);

}  // namespace game_scene_parts
