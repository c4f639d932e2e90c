/*
 * Builds machine 2004 by handing its rules to the slide machine as a profile; reels and slides run
 * in the base class.
 */
#include "machines/classic_slide/ZXKDiamondsForever.h"

#include "machines/classic_slide/ZXKDiamondsForeverRules.h"

namespace {

using Rules = ZXKDiamondsForeverRules;

PlainClassicMachine::Profile machineProfile(int code) {
    return PlainClassicMachine::framedProfileOf<Rules>(code, Rules::kNearExact, Rules::kNearList);
}

}  // namespace

ZXKDiamondsForever* ZXKDiamondsForever::create(int code) {
    return engine::createAndInit<ZXKDiamondsForever>(engine::ctor(code));
}

engine::Scene* ZXKDiamondsForever::createScene(int code) {
    return createSceneOf<ZXKDiamondsForever>(code);
}

// kSliders goes in by address, which holds because it is a static constant.
ZXKDiamondsForever::ZXKDiamondsForever(int code)
    : SlideMachine(machineProfile(code), &Rules::kSliders) {}
