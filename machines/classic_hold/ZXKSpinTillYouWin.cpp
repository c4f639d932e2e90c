#include "machines/classic_hold/ZXKSpinTillYouWin.h"

#include "machines/classic_hold/ZXKSpinTillYouWinRules.h"

namespace {

using Rules = ZXKSpinTillYouWinRules;

PlainClassicMachine::Profile machineProfile(int code) {
    PlainClassicMachine::Profile profile = PlainClassicMachine::profileOf<Rules>(code);
    profile.anticipates = Rules::anticipates;
    profile.nearExact = Rules::kNearExact;
    profile.nearExactCount = 4;
    profile.nearList = Rules::kNearList;
    profile.nearListCount = 5;
    return profile;
}

ReelWindowHighlight::Look lookOf() {
    ReelWindowHighlight::Look look;
    look.starTexture = true;
    look.glowFrames = {"Glows/glowBlue.png", "Glows/glowOrange.png", "Glows/glowPink.png"};
    look.pulseHalf = 0.25f;
    return look;
}

const ClassicMachine::ScriptedWin kScript = {{1, 19, 25}, {5, 25, 19}};

}  // namespace

ZXKSpinTillYouWin* ZXKSpinTillYouWin::create(int code) {
    return engine::createAndInit<ZXKSpinTillYouWin>(engine::ctor(code));
}

engine::Scene* ZXKSpinTillYouWin::createScene(int code) {
    return createSceneOf<ZXKSpinTillYouWin>(code);
}

ZXKSpinTillYouWin::ZXKSpinTillYouWin(int code)
    : SpinTillYouWinMachine(machineProfile(code), lookOf(), &kScript) {}
