/*
 * Adds flames, their sound and scripted stops to the shared hold machine, which is built from the
 * fire profile and fire table. setSlotScrns loads the flame images ahead, so that
 * setFlamesAnimation can build its sprites from textures already in the cache. The flames repeat
 * forever under a tag derived from the reel, which is also how a burning reel is recognised.
 */
#include "machines/classic_hold/ZXKFire.h"

#include <string>

#include "app/GameApplication.h"
#include "engine/Animate.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "machines/classic_hold/HoldProfiles.h"

namespace {

constexpr int kFlameFrames = 27;
constexpr int kFlameSound = 1032;

std::string flameFrame(int code, int n) {
    return GameScene::machineAssetPath(code) + engine::StringFormat::format("/fireAnim/fire_%d.png", n);
}

}  // namespace

ZXKFire* ZXKFire::create(int code) {
    return engine::createAndInit<ZXKFire>(engine::ctor(code));
}

engine::Scene* ZXKFire::createScene(int code) {
    return createSceneOf<ZXKFire>(code);
}

ZXKFire::ZXKFire(int code)
    : HoldMachine(HoldProfiles::fire(code), HoldFamilyRules::kFireTable) {}

const ClassicMachine::ScriptedWin* ZXKFire::scriptedWin() const {
    // A cherry pair or a 2107 pair with the x5 fire, which then locks reel 2.
    static const ScriptedWin script = {{18, 18, 12}, {30, 30, 12}};
    return &script;
}

void ZXKFire::setSlotScrns(int reelSet) {
    HoldMachine::setSlotScrns(reelSet);
    for (int n = 1; n <= kFlameFrames; ++n) {
        engine::Texture2D* texture =
            engine::TextureCache::getInstance()->addImage(flameFrame(machineCode, n));
        if (!texture) continue;
        // The extra reference keeps the texture alive even if the cache is purged;
        // payTableTextures holds the pointer that a matching release needs.
        texture->retain();
        payTableTextures.push_back(texture);
    }
}

void ZXKFire::setFlamesAnimation(int reel) {
    if (getChildByTag(kOverlayTag + reel)) return;
    const engine::Vec2 at = reelWindowPosition(reel);
    for (int k = 0; k < 2; ++k) {
        engine::Sprite* flame = engine::Sprite::create(flameFrame(machineCode, 1));
        if (!flame) return;
        engine::Animation* burning = engine::Animation::create();
        // Frame 1 is only the sprite's first image; the loop runs frames 2 to 27, which is 26
        // frames at 0.03 seconds, or 0.78 seconds a round.
        for (int n = 2; n <= kFlameFrames; ++n) burning->addSpriteFrameWithFile(flameFrame(machineCode, n));
        burning->setDelayPerUnit(0.03f);
        flame->runAction(engine::RepeatForever::create(engine::Animate::create(burning)));
        flame->setPosition(at);
        // Both flames carry the same tag, so removal by tag must go on until no child has it.
        flame->setTag(kOverlayTag + reel);
        if (k == 1) flame->setRotation(180);
        addChild(flame);
        scaleAccordingToSlotScreen(flame, false);
    }
    if (application) application->jukeBox(kFlameSound, false, "sounds/", false);
}

void ZXKFire::setWinAnimation(int kind, int) {
    showHoldHighlight(kind, "Glows/glow.png", nullptr, nullptr, 0);
}
