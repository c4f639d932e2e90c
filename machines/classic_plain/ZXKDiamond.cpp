/*
 * Builds machine 2007 wholly from ZXKDiamondRules: machineProfile packs the rules and near-miss
 * stops into a profile, and the constructor hands it to the base, with no behaviour overridden
 * here.
 */
#include "machines/classic_plain/ZXKDiamond.h"

#include "machines/classic_plain/ZXKDiamondRules.h"

namespace {

PlainClassicMachine::Profile machineProfile(int code) {
    using Rules = ZXKDiamondRules;
    return PlainClassicMachine::framedProfileOf<Rules>(code, Rules::kNearExact, Rules::kNearList);
}

}  // namespace

ZXKDiamond* ZXKDiamond::create(int code) {
    return engine::createAndInit<ZXKDiamond>(engine::ctor(code));
}

engine::Scene* ZXKDiamond::createScene(int code) {
    return createSceneOf<ZXKDiamond>(code);
}

ZXKDiamond::ZXKDiamond(int code) : PlainClassicMachine(machineProfile(code)) {}
