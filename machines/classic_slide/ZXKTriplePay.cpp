/*
 * Binds the reel math and slider lists of ZXKTriplePayRules to the shared slide machine, and
 * measures one falling distance from the sprites on screen.
 */
#include "machines/classic_slide/ZXKTriplePay.h"

#include <cmath>

#include "engine/Sprite.h"
#include "machines/classic_slide/ZXKTriplePayRules.h"

namespace {

using Rules = ZXKTriplePayRules;

PlainClassicMachine::Profile machineProfile(int code) {
    return PlainClassicMachine::framedProfileOf<Rules>(code, Rules::kNearExact, Rules::kNearList);
}

}  // namespace

ZXKTriplePay* ZXKTriplePay::create(int code) {
    return engine::createAndInit<ZXKTriplePay>(engine::ctor(code));
}

engine::Scene* ZXKTriplePay::createScene(int code) {
    return createSceneOf<ZXKTriplePay>(code);
}

ZXKTriplePay::ZXKTriplePay(int code) : SlideMachine(machineProfile(code), &Rules::kSliders) {}

// Only k = 0 with two sprites is measured, and a gap of exactly 387 keeps the standard fall. A gap
// of 300 at scale 0.9 gives -270.
float ZXKTriplePay::fallOf(int k, const std::vector<engine::Sprite*>& sprites) const {
    if (k != 0 || sprites.size() < 2) return PostStopSlideRules::kFall;
    const float gap = std::fabs(sprites[0]->getPositionY() - sprites[1]->getPositionY());
    if (gap == 387.0f) return PostStopSlideRules::kFall;
    return -(gap * sprites[1]->getScale());
}
