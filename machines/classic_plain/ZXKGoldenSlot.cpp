#include "machines/classic_plain/ZXKGoldenSlot.h"

#include "machines/classic_plain/ZXKGoldenSlotRules.h"

namespace {

PlainClassicMachine::Profile machineProfile(int code) {
    using Rules = ZXKGoldenSlotRules;
    PlainClassicMachine::Profile profile;
    profile.code = code;
    profile.strip = Rules::kStrip;
    profile.weights = Rules::kWeights;
    profile.pay = Rules::pay;
    profile.anticipates = Rules::anticipates;
    profile.flashes = Rules::flashes;
    profile.nearExact = Rules::kNearExact;
    profile.nearExactCount = 3;
    profile.nearList = Rules::kNearList;
    profile.nearListCount = 7;
    profile.glowZOrder = 5;
    return profile;
}

}  // namespace

ZXKGoldenSlot* ZXKGoldenSlot::create(int code) {
    return createMachine<ZXKGoldenSlot>(code);
}

engine::Scene* ZXKGoldenSlot::createScene(int code) {
    return createSceneOf<ZXKGoldenSlot>(code);
}

ZXKGoldenSlot::ZXKGoldenSlot(int code) : PlainClassicMachine(machineProfile(code)) {}

void ZXKGoldenSlot::setWinAnimation(int kind, int) {
    showReelHighlight(kind, false);
}
