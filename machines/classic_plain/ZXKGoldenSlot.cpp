/*
 * Builds machine 2024 from its rules through a profile with its own glow order, and sends wins to
 * the shared reel highlight. The highlight flag is false here, the screen index is ignored, and
 * machine 2021 passes true to the same call.
 */
#include "machines/classic_plain/ZXKGoldenSlot.h"

#include "machines/classic_plain/ZXKGoldenSlotRules.h"

namespace {

PlainClassicMachine::Profile machineProfile(int code) {
    using Rules = ZXKGoldenSlotRules;
    PlainClassicMachine::Profile profile =
        PlainClassicMachine::framedProfileOf<Rules>(code, Rules::kNearExact, Rules::kNearList);
    profile.glowZOrder = 5;
    return profile;
}

}  // namespace

ZXKGoldenSlot* ZXKGoldenSlot::create(int code) {
    return engine::createAndInit<ZXKGoldenSlot>(engine::ctor(code));
}

engine::Scene* ZXKGoldenSlot::createScene(int code) {
    return createSceneOf<ZXKGoldenSlot>(code);
}

ZXKGoldenSlot::ZXKGoldenSlot(int code) : PlainClassicMachine(machineProfile(code)) {}

void ZXKGoldenSlot::setWinAnimation(int kind, int) {
    showReelHighlight(kind, false);
}
