/*
 * Gives the machine scene's files short access to the stored player data and server switches,
 * along with arithmetic that clamps instead of wrapping. The drawing half turns flat triples of
 * floats into segments on a DrawNode and skips the redraw when the node already holds the same
 * bits. One function-local static switches that skip on or off for the whole program. playGaf
 * starts an animation and returns it without giving it a parent.
 */
#include "slot/GameSceneParts.h"

#include <algorithm>
#include <climits>
#include <string>

#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engagement/QMOnBoarding.h"
#include "engine/DrawNode.h"
#include "engine/ExactSums.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "server/AppConfigMiscData.h"
#include "server/ServerData.h"

namespace game_scene_parts {

int playerLevel() {
    return QMUserDefault::getInstance()->getIntegerForKey("level");
}

bool diagnosticsOn() {
    return ServerData::getInstance()->biasing_status != 0;
}

// True only while the server switch is on, the player has started but not completed the
// onboarding, and the level is at most 10; level 11 ends it even if unfinished. A null miscData
// counts as switched off.
bool onBoardingForced() {
    QMOnBoarding* onBoarding = QMOnBoarding::getInstance();
    ServerData* server = ServerData::getInstance();
    return server->miscData && server->miscData->is_app_onboarding_enabled != 0 &&
           !onBoarding->isOnBoardingCompleted() && onBoarding->is_started && playerLevel() <= 10;
}

QMUserDefault* record() {
    return QMUserDefault::getInstance();
}

// Returns the map itself, not a copy, so an assignment through it changes the shared data.
engine::ValueMap& customData() {
    return userDataInfo::getInstance()->custom_data;
}

int customInt(const char* key) {
    return engine::valueAt(customData(), key).asInt();
}

int customInt(const std::string& key) {
    return engine::valueAt(customData(), key).asInt();
}

// Subtracts in 64 bits and then holds the result to the int range: INT_MIN minus 1 stays INT_MIN.
int saturatedDifference(int value, int64_t minus) {
    int64_t result = int64_t(value) - minus;
    return int(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, result)));
}

namespace {

bool& linesKept() {
    static bool kept = true;
    return kept;
}

using engine::exact_sums::sameBits;

bool sameColour(const engine::Color4F& a, const engine::Color4F& b) {
    return sameBits(a.r, b.r) && sameBits(a.g, b.g) && sameBits(a.b, b.b) && sameBits(a.a, b.a);
}

bool samePoint(const engine::Vec2& point, float x, float y) {
    return sameBits(point.x, x) && sameBits(point.y, y);
}

// True when the node holds exactly the segments drawLineOverReels would draw.
bool showsLine(const engine::DrawNode& node, const std::vector<float>& points,
               const engine::Color4F& colour) {
    const std::vector<engine::DrawPrimitive>& shown = node.primitives();
    // Three floats make one segment, so 15 floats need exactly 5 primitives.
    if (shown.size() != points.size() / 3) return false;
    const engine::Color4F none(0, 0, 0, 0);
    for (size_t k = 0, i = 0; k + 2 < points.size(); k += 3, ++i) {
        const engine::DrawPrimitive& segment = shown[i];
        if (segment.kind != engine::DrawPrimitive::Kind::Segment || segment.points.size() != 2 ||
            !samePoint(segment.points[0], points[k], points[k + 1]) ||
            !samePoint(segment.points[1], points[k + 2], points[k + 1]) ||
            !sameBits(segment.radius, kLineRadius) || !sameColour(segment.fill, colour) ||
            !sameColour(segment.border, none))
            return false;
    }
    return true;
}

}  // namespace

void setLinesKept(bool kept) {
    linesKept() = kept;
}

bool areLinesKept() {
    return linesKept();
}

void drawLineOverReels(engine::DrawNode* node, const std::vector<float>& points,
                       const engine::Color4F& colour) {
    if (!node) return;
    if (linesKept() && showsLine(*node, points, colour)) return;
    node->clear();
    // A triple is start x, common y and end x: 10, 40, 90 runs from (10, 40) to (90, 40). One or
    // two trailing floats are ignored. showsLine reads the triples the same way, so change both
    // together.
    for (size_t k = 0; k + 2 < points.size(); k += 3) {
        node->drawSegment(engine::Vec2(points[k], points[k + 1]),
                          engine::Vec2(points[k + 2], points[k + 1]), kLineRadius, colour);
    }
}

// A win above INT64_MAX becomes INT64_MAX, so the signed amount cannot turn negative.
int64_t asAmount(uint64_t win) {
    return static_cast<int64_t>(std::min<uint64_t>(win, INT64_MAX));
}

engine::GAFObject* playGaf(const std::string& file, const std::string& sequence, bool looped) {
    engine::GAFAsset* asset = engine::GAFAsset::create(file);
    if (!asset) return nullptr;
    engine::GAFObject* object = asset->createObject();
    if (!object) return nullptr;
    object->playSequence(sequence, looped);
    object->start();
    return object;
}

}  // namespace game_scene_parts
