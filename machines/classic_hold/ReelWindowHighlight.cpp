/*
 * Puts win effects over the three reel windows as children of the machine and records each in
 * animNodeVec. A call first empties that list, then works out each window's centre in the
 * machine's coordinates, and there adds either one pulsing glow or four moving suns. The effects
 * repeat forever, so they stay until the next clear.
 */
#include "machines/classic_hold/ReelWindowHighlight.h"

#include "app/ZXKResizer.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/ParticlePresets.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "slot/GameScene.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"
#include "slot/SpinRules.h"

void ReelWindowHighlight::clear(GameScene& machine) {
    for (engine::Node* node : machine.animNodeVec) node->removeFromParent();
    machine.animNodeVec.clear();
}

void ReelWindowHighlight::show(GameScene& machine, int kind, const Look& look) {
    // Clearing comes before the kind check, so a call with another kind still removes the old
    // effects.
    clear(machine);
    SlotScreen* grid = machine.slotScreens[0];
    if (!grid || (kind != 2402 && kind != SpinRules::kBigWin)) return;
    const float w = grid->getReelDimentions().x, h = grid->getReelDimentions().y;
    const float s = grid->getScale();
    const float ws = w * s, hs = h * s;
    const engine::Vec2 at = grid->getPosition();
    std::vector<Reel*> reels = grid->getBlurReels();
    for (int i = 0; i < 3 && i < static_cast<int>(reels.size()); ++i) {
        engine::Node* window = reels[static_cast<size_t>(i)]->getParent();
        if (!window) continue;
        // The scale is not applied to the window's own position; the width gained per reel is
        // taken off instead, counted from the right. With w 100 and s 1.5, reel 0 moves 100 left,
        // reel 1 50 and reel 2 none.
        const engine::Vec2 centre(window->getPositionX() + at.x - (ws - w) * float(2 - i),
                                  window->getPositionY() + at.y);
        if (kind == SpinRules::kBigWin) {
            if (look.glowFrames.empty()) continue;
            engine::Sprite* glow = engine::Sprite::create(look.glowFrames.front());
            if (!glow) continue;
            glow->setPosition(centre);
            if (machine.resizer) machine.resizer->setFinalScaling(glow);
            machine.addChild(glow, 1);
            machine.animNodeVec.push_back(glow);
            machine.scaleAccordingToSlotScreen(glow, false);
            if (look.glowFrames.size() > 1) {
                engine::Animation* frames = engine::Animation::create();
                // The first image is both the sprite's start and the first frame of the cycle; two
                // images at 0.75 seconds repeat every 1.5.
                for (const char* file : look.glowFrames) frames->addSpriteFrameWithFile(file);
                frames->setDelayPerUnit(look.frameSeconds);
                glow->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
            }
            // Runs beside the image cycle, since this action changes only the opacity.
            glow->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeTo::create(look.pulseHalf, 100),
                                         engine::FadeTo::create(look.pulseHalf, 255))));
            continue;
        }
        // Bottom-left along the bottom, bottom-right up, top-right back, top-left down.
        const engine::Vec2 corners[4] = {
            centre + engine::Vec2(-ws / 2, -hs / 2), centre + engine::Vec2(ws / 2, -hs / 2),
            centre + engine::Vec2(ws / 2, hs / 2), centre + engine::Vec2(-ws / 2, hs / 2)};
        // moves[k] is the edge from corners[k] to the next corner, so the two arrays must keep the
        // same order.
        const engine::Vec2 moves[4] = {engine::Vec2(ws, 0), engine::Vec2(0, hs),
                                       engine::Vec2(-ws, 0), engine::Vec2(0, -hs)};
        for (int k = 0; k < 4; ++k) {
            engine::ParticleSun* sun = engine::ParticleSun::create();
            if (!sun) continue;
            if (look.starTexture)
                sun->setTexture(engine::TextureCache::getInstance()->addImage("star.png"));
            if (look.ownStartColour) sun->setStartColor(look.startColour);
            sun->setScale(look.sunScale);
            sun->setPosition(corners[k]);
            if (machine.resizer) machine.resizer->setFinalScaling(sun);
            machine.addChild(sun, 1);
            machine.animNodeVec.push_back(sun);
            // The reversed move brings the sun back to its corner, so repeating does not drift;
            // out and back takes 0.6 seconds.
            engine::MoveBy* move = engine::MoveBy::create(0.3f, moves[k]);
            sun->runAction(
                engine::RepeatForever::create(engine::Sequence::create(move, move->reverse())));
        }
    }
}
