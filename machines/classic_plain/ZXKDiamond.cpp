#include "machines/classic_plain/ZXKDiamond.h"

#include "machines/classic_plain/ZXKDiamondRules.h"

namespace {

PlainClassicMachine::Profile diamondProfile(int code) {
    using Rules = ZXKDiamondRules;
    PlainClassicMachine::Profile profile;
    profile.code = code;
    profile.strip = Rules::kStrip;
    profile.weights = Rules::kWeights;
    profile.pay = Rules::pay;
    profile.anticipates = Rules::anticipates;
    profile.flashes = Rules::flashes;
    profile.nearExact = Rules::kNearExact;
    profile.nearExactCount = 2;
    profile.nearList = Rules::kNearList;
    profile.nearListCount = 3;
    return profile;
}

}  // namespace

ZXKDiamond* ZXKDiamond::create(int code) {
    return createMachine<ZXKDiamond>(code);
}

engine::Scene* ZXKDiamond::createScene(int code) {
    return createSceneOf<ZXKDiamond>(code);
}

ZXKDiamond::ZXKDiamond(int code) : PlainClassicMachine(diamondProfile(code)) {}
