/*
 * Gives the shared hold machine its ice overlays, a light flash and its own win glow. The ice is a
 * tagged child per reel, while the light is a single tagged child, made once and flashed again at
 * each resetForSpin. The win images go into animNodeVec, and setWinAnimation calls clearHighlights
 * before it adds new ones.
 */
#include "machines/classic_hold/ZXKFreeze.h"

#include "app/GameApplication.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "machines/classic_hold/HoldProfiles.h"

namespace {

constexpr int kIceSound = 1033;

}  // namespace

ZXKFreeze* ZXKFreeze::create(int code) {
    return engine::createAndInit<ZXKFreeze>(engine::ctor(code));
}

engine::Scene* ZXKFreeze::createScene(int code) {
    return createSceneOf<ZXKFreeze>(code);
}

ZXKFreeze::ZXKFreeze(int code)
    : HoldMachine(HoldProfiles::freeze(code), HoldFamilyRules::kFreezeTable) {}

void ZXKFreeze::setFreezeAnimation(int reel) {
    // The tag marks a reel already under ice, so a repeated call neither stacks a second sprite
    // nor replays the sound.
    if (getChildByTag(kOverlayTag + reel)) return;
    engine::Sprite* ice =
        engine::Sprite::createWithSpriteFrameName(reel == 1 ? "freeze.png" : "freeze_side.png");
    if (!ice) return;
    // Reels 0 and 2 share freeze_side.png; the right one mirrors it.
    if (reel == 2) ice->setFlippedX(true);
    ice->setPosition(reelWindowPosition(reel));
    ice->setTag(kOverlayTag + reel);
    addChild(ice, 0);
    ice->setOpacity(0);
    ice->runAction(engine::FadeIn::create(1.5f));
    scaleAccordingToSlotScreen(ice, false);
    if (application) application->jukeBox(kIceSound, false, "sounds/", false);
}

void ZXKFreeze::startLightAnimation() {
    // The fade out leaves the light in place at opacity 0, so later spins find it by tag and skip
    // loading; a flash takes 0.7 seconds.
    engine::Node* light = getChildByTag(kLightTag);
    if (!light) {
        engine::Sprite* made = engine::Sprite::create("ZXKFreeze/lights.png");
        if (!made) return;
        made->setPosition(reelWindowPosition(1));
        made->setTag(kLightTag);
        addChild(made, 4);
        light = made;
    }
    light->setOpacity(0);
    light->runAction(
        engine::Sequence::create(engine::FadeIn::create(0.2f), engine::FadeOut::create(0.5f)));
}

void ZXKFreeze::resetForSpin() {
    HoldMachine::resetForSpin();
    startLightAnimation();
}

void ZXKFreeze::setWinAnimation(int kind, int) {
    clearHighlights();
    const char* images[2] = {nullptr, nullptr};
    if (kind == 2402) {
        images[0] = images[1] = "ZXKFreeze/low_win_bg.png";
    } else if (kind == 2403) {
        images[0] = "ZXKFreeze/glow.png";
        images[1] = "ZXKFreeze/glow1.png";
    } else {
        return;
    }
    const float y = reelWindowPosition(1).y;
    for (int k = 0; k < 2; ++k) {
        engine::Sprite* sprite = engine::Sprite::create(images[k]);
        if (!sprite) continue;
        sprite->setPosition(visibleOrigin.x + visibleSize.width - sprite->getContentSize().width / 2,
                            y);
        addChild(sprite);
        animNodeVec.push_back(sprite);
        const float half = kind == 2402 ? 0.1f : 0.5f;
        // For 2403 the two images cross-fade, one fading out while the other fades in, half a
        // second each way. For 2402 the first copy stays steady and the second flickers over it
        // every 0.2 seconds.
        if (k == 0 && kind == 2403) {
            sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeOut::create(half), engine::FadeIn::create(half))));
        } else if (k == 1) {
            sprite->setOpacity(0);
            sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeIn::create(half), engine::FadeOut::create(half))));
        }
        scaleAccordingToSlotScreen(sprite, false);
    }
}
