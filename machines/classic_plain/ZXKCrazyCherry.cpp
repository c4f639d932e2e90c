/*
 * Connects the rules of this machine to the shared classic machine, which does all the spinning
 * and paying; only the profile, with the rules' near-miss lists, is specific to it.
 */
#include "machines/classic_plain/ZXKCrazyCherry.h"

#include "machines/classic_plain/ZXKCrazyCherryRules.h"

namespace {

PlainClassicMachine::Profile machineProfile(int code) {
    using Rules = ZXKCrazyCherryRules;
    return PlainClassicMachine::framedProfileOf<Rules>(code, Rules::kNearExact, Rules::kNearList);
}

}  // namespace

ZXKCrazyCherry* ZXKCrazyCherry::create(int code) {
    return engine::createAndInit<ZXKCrazyCherry>(engine::ctor(code));
}

engine::Scene* ZXKCrazyCherry::createScene(int code) {
    return createSceneOf<ZXKCrazyCherry>(code);
}

ZXKCrazyCherry::ZXKCrazyCherry(int code) : PlainClassicMachine(machineProfile(code)) {}
