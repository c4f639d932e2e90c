/*
 * Builds machine 2021 from its own rules and machine 2024's near-miss stops, then sets its win
 * mark, blank factor and glow order before the base receives the profile.
 */
#include "machines/classic_plain/ZXKNeonSlot.h"

#include "machines/classic_plain/ZXKNeonSlotRules.h"

namespace {

// The borrowed stops are strip positions, not codes: on this machine's strip 3, 5 and 7 hold 2102,
// 2103 and 2104, and 15 to 21 the four wilds.
PlainClassicMachine::Profile machineProfile(int code) {
    // The near-miss stops are machine 2024's.
    PlainClassicMachine::Profile profile = PlainClassicMachine::framedProfileOf<ZXKNeonSlotRules>(
        code, ZXKGoldenSlotRules::kNearExact, ZXKGoldenSlotRules::kNearList);
    profile.winMark = 2408;
    profile.blankFactor = 275;
    profile.glowZOrder = 5;
    return profile;
}

}  // namespace

ZXKNeonSlot* ZXKNeonSlot::create(int code) {
    return engine::createAndInit<ZXKNeonSlot>(engine::ctor(code));
}

engine::Scene* ZXKNeonSlot::createScene(int code) {
    return createSceneOf<ZXKNeonSlot>(code);
}

ZXKNeonSlot::ZXKNeonSlot(int code) : PlainClassicMachine(machineProfile(code)) {}

void ZXKNeonSlot::setWinAnimation(int kind, int) {
    showReelHighlight(kind, true);
}
