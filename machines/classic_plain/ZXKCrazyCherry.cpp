#include "machines/classic_plain/ZXKCrazyCherry.h"

#include "machines/classic_plain/ZXKCrazyCherryRules.h"

namespace {

PlainClassicMachine::Profile machineProfile(int code) {
    using Rules = ZXKCrazyCherryRules;
    PlainClassicMachine::Profile profile;
    profile.code = code;
    profile.strip = Rules::kStrip;
    profile.weights = Rules::kWeights;
    profile.pay = Rules::pay;
    profile.anticipates = Rules::anticipates;
    profile.flashes = Rules::flashes;
    profile.nearExact = Rules::kNearExact;
    profile.nearExactCount = 4;
    profile.nearList = Rules::kNearList;
    profile.nearListCount = 4;
    return profile;
}

}  // namespace

ZXKCrazyCherry* ZXKCrazyCherry::create(int code) {
    return createMachine<ZXKCrazyCherry>(code);
}

engine::Scene* ZXKCrazyCherry::createScene(int code) {
    return createSceneOf<ZXKCrazyCherry>(code);
}

ZXKCrazyCherry::ZXKCrazyCherry(int code) : PlainClassicMachine(machineProfile(code)) {}
