/*
 * Sets up the green variant of the lightning rewind machine: the profile comes from its own rules
 * struct, the rewind divisor and highlight look from the settings built here, and the base class
 * does the rest.
 */
#include "machines/classic_hold/ZXKLightningRewindTwik.h"

#include "machines/classic_hold/PairedProfile.h"
#include "machines/classic_hold/ZXKLightningRewindTwikRules.h"

namespace {

using Rules = ZXKLightningRewindTwikRules;

// Settings not assigned here keep the defaults of Rewind, withheldByWinControl among them.
LightningRewindMachine::Rewind rewindOf() {
    LightningRewindMachine::Rewind rewind;
    rewind.divisor = Rules::kRewindDivisor;
    rewind.look.starTexture = true;
    rewind.look.ownStartColour = true;
    rewind.look.startColour = engine::Color4F(0, 1, 0, 1);
    rewind.look.glowFrames = {"Glows/glowGreen.png"};
    return rewind;
}

}  // namespace

ZXKLightningRewindTwik* ZXKLightningRewindTwik::create(int code) {
    return engine::createAndInit<ZXKLightningRewindTwik>(engine::ctor(code));
}

engine::Scene* ZXKLightningRewindTwik::createScene(int code) {
    return createSceneOf<ZXKLightningRewindTwik>(code);
}

ZXKLightningRewindTwik::ZXKLightningRewindTwik(int code)
    : LightningRewindMachine(pairedProfileOf<Rules>(code), rewindOf()) {}
