/*
 * Sets up machine 2015 from its own rules and a highlight with two glow frames, leaving the spin
 * and the series to the base class.
 */
#include "machines/classic_hold/ZXKSpinTillYouWinTwik.h"

#include "machines/classic_hold/PairedProfile.h"
#include "machines/classic_hold/ZXKSpinTillYouWinTwikRules.h"

namespace {

using Rules = ZXKSpinTillYouWinTwikRules;

ReelWindowHighlight::Look lookOf() {
    ReelWindowHighlight::Look look;
    look.starTexture = true;
    look.glowFrames = {"Glows/glowPink.png", "Glows/glowGreen.png"};
    look.frameSeconds = 0.5f;
    look.pulseHalf = 0.25f;
    return look;
}

}  // namespace

ZXKSpinTillYouWinTwik* ZXKSpinTillYouWinTwik::create(int code) {
    return engine::createAndInit<ZXKSpinTillYouWinTwik>(engine::ctor(code));
}

engine::Scene* ZXKSpinTillYouWinTwik::createScene(int code) {
    return createSceneOf<ZXKSpinTillYouWinTwik>(code);
}

// The null stands where 2013 passes its script, so the base gets no scripted win.
ZXKSpinTillYouWinTwik::ZXKSpinTillYouWinTwik(int code)
    : SpinTillYouWinMachine(pairedProfileOf<Rules>(code), lookOf(), nullptr) {}
