/*
 * Builds one variant of the lightning rewind machine by handing the base class a profile made from
 * the rules struct and a set of rewind and highlight settings; play itself runs in the base class.
 */
#include "machines/classic_hold/ZXKLightningRewind.h"

#include "machines/classic_hold/PairedProfile.h"
#include "machines/classic_hold/ZXKLightningRewindRules.h"

namespace {

using Rules = ZXKLightningRewindRules;

// A free function, since its result is needed before the base is constructed.
LightningRewindMachine::Rewind rewindOf() {
    LightningRewindMachine::Rewind rewind;
    rewind.divisor = Rules::kRewindDivisor;
    rewind.withheldByWinControl = true;
    rewind.look.sunScale = 0.5f;
    rewind.look.glowFrames = {"Glows/glowBlue.png"};
    return rewind;
}

}  // namespace

ZXKLightningRewind* ZXKLightningRewind::create(int code) {
    return engine::createAndInit<ZXKLightningRewind>(engine::ctor(code));
}

engine::Scene* ZXKLightningRewind::createScene(int code) {
    return createSceneOf<ZXKLightningRewind>(code);
}

ZXKLightningRewind::ZXKLightningRewind(int code)
    : LightningRewindMachine(pairedProfileOf<Rules>(code), rewindOf()) {}
