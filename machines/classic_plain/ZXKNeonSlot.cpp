#include "machines/classic_plain/ZXKNeonSlot.h"

#include "machines/classic_plain/ZXKNeonSlotRules.h"

namespace {

PlainClassicMachine::Profile machineProfile(int code) {
    using Rules = ZXKNeonSlotRules;
    PlainClassicMachine::Profile profile;
    profile.code = code;
    profile.strip = Rules::kStrip;
    profile.weights = Rules::kWeights;
    profile.pay = Rules::pay;
    profile.anticipates = Rules::anticipates;
    profile.flashes = Rules::flashes;
    profile.nearExact = ZXKGoldenSlotRules::kNearExact;
    profile.nearExactCount = 3;
    profile.nearList = ZXKGoldenSlotRules::kNearList;
    profile.nearListCount = 7;
    profile.winMark = 2408;
    profile.blankFactor = 275;
    profile.glowZOrder = 5;
    return profile;
}

}  // namespace

ZXKNeonSlot* ZXKNeonSlot::create(int code) {
    return createMachine<ZXKNeonSlot>(code);
}

engine::Scene* ZXKNeonSlot::createScene(int code) {
    return createSceneOf<ZXKNeonSlot>(code);
}

ZXKNeonSlot::ZXKNeonSlot(int code) : PlainClassicMachine(machineProfile(code)) {}

void ZXKNeonSlot::setWinAnimation(int kind, int) {
    showReelHighlight(kind, true);
}
