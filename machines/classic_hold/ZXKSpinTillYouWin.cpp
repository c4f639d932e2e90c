/*
 * Supplies machine 2013's rules, a highlight with three glow frames and its scripted win to the
 * shared series machine, which does the rest.
 */
#include "machines/classic_hold/ZXKSpinTillYouWin.h"

#include "machines/classic_hold/PairedProfile.h"
#include "machines/classic_hold/ZXKSpinTillYouWinRules.h"

namespace {

using Rules = ZXKSpinTillYouWinRules;

ReelWindowHighlight::Look lookOf() {
    ReelWindowHighlight::Look look;
    look.starTexture = true;
    look.glowFrames = {"Glows/glowBlue.png", "Glows/glowOrange.png", "Glows/glowPink.png"};
    look.pulseHalf = 0.25f;
    return look;
}

// Read as stops on kStrip, the first row shows 2104, 2123 and 2122, a line worth 20 * 6 = 120.
const ClassicMachine::ScriptedWin kScript = {{1, 19, 25}, {5, 25, 19}};

}  // namespace

ZXKSpinTillYouWin* ZXKSpinTillYouWin::create(int code) {
    return engine::createAndInit<ZXKSpinTillYouWin>(engine::ctor(code));
}

engine::Scene* ZXKSpinTillYouWin::createScene(int code) {
    return createSceneOf<ZXKSpinTillYouWin>(code);
}

ZXKSpinTillYouWin::ZXKSpinTillYouWin(int code)
    : SpinTillYouWinMachine(pairedProfileOf<Rules>(code), lookOf(), &kScript) {}
