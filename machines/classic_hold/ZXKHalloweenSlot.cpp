/*
 * Dresses the shared hold machine for one theme: it hands the base class a profile and the fire
 * rule table, then overrides the hooks for locked reels, winning lines and the win highlight. The
 * hooks draw sprites or start sounds and leave the result alone.
 */
#include "machines/classic_hold/ZXKHalloweenSlot.h"

#include "app/GameApplication.h"
#include "engine/Types.h"
#include "engine/Sprite.h"
#include "machines/classic_hold/HoldProfiles.h"

ZXKHalloweenSlot* ZXKHalloweenSlot::create(int code) {
    return engine::createAndInit<ZXKHalloweenSlot>(engine::ctor(code));
}

engine::Scene* ZXKHalloweenSlot::createScene(int code) {
    return createSceneOf<ZXKHalloweenSlot>(code);
}

ZXKHalloweenSlot::ZXKHalloweenSlot(int code)
    : HoldMachine(HoldProfiles::halloween(code), HoldFamilyRules::kFireTable) {
    set_ReelLocKCount(0);
}

void ZXKHalloweenSlot::setFlamesAnimation(int reel) {
    // The tag, distinct for each reel, marks a web already in place, so a repeated call for one
    // held reel adds no second sprite.
    if (getChildByTag(kOverlayTag + reel)) return;
    engine::Sprite* web = engine::Sprite::create(machineAssetPath(machineCode) + "/cobWebs/web1.png");
    if (!web) return;
    web->setPosition(reelWindowPosition(reel));
    web->setTag(kOverlayTag + reel);
    addChild(web, 1);
    scaleAccordingToSlotScreen(web, false);
}

void ZXKHalloweenSlot::wonWithLine(const int* codes) {
    if (!application) return;
    // Reel order; a locked wild of the line sounds on every winning spin of its hold.
    for (int reel = 0; reel < 3; ++reel) {
        // Codes are tested reel by reel, so two 2122 on the line ask for the zombie sound twice.
        if (codes[reel] == 2122)
            application->jukeBox(1087, false, machineAssetPath(machineCode) + "/zombie", true);
        if (codes[reel] == 2125)
            application->jukeBox(1088, false, machineAssetPath(machineCode) + "/witch", true);
    }
}

void ZXKHalloweenSlot::setWinAnimation(int kind, int) {
    const engine::Color4F start(29.0f / 255, 107.0f / 255, 0, 1);
    const engine::Color4F end(107.0f / 255, 1, 0, 1);
    showHoldHighlight(kind, "Glows/glowGreen.png", &start, &end, 1);
}
