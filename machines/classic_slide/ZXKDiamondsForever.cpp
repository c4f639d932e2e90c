#include "machines/classic_slide/ZXKDiamondsForever.h"

#include "machines/classic_slide/ZXKDiamondsForeverRules.h"

namespace {

using Rules = ZXKDiamondsForeverRules;

PlainClassicMachine::Profile machineProfile(int code) {
    PlainClassicMachine::Profile profile = PlainClassicMachine::profileOf<Rules>(code);
    profile.anticipates = Rules::anticipates;
    profile.nearExact = Rules::kNearExact;
    profile.nearExactCount = 2;
    profile.nearList = Rules::kNearList;
    profile.nearListCount = 3;
    return profile;
}

}  // namespace

ZXKDiamondsForever* ZXKDiamondsForever::create(int code) {
    return engine::createAndInit<ZXKDiamondsForever>(engine::ctor(code));
}

engine::Scene* ZXKDiamondsForever::createScene(int code) {
    return createSceneOf<ZXKDiamondsForever>(code);
}

ZXKDiamondsForever::ZXKDiamondsForever(int code)
    : SlideMachine(machineProfile(code), &Rules::kSliders) {}
