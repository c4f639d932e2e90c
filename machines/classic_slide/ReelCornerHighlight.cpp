/*
 * Replaces the machine's current highlight with one over each reel window of its first screen. The
 * kind selects a pulsing glow or four moving suns, and both go through one helper that scales,
 * adds and records the node, so that the next call can remove it.
 */
#include "machines/classic_slide/ReelCornerHighlight.h"

#include <vector>

#include "app/ZXKResizer.h"
#include "engine/ActionInterval.h"
#include "engine/ParticlePresets.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "slot/GameScene.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

// For kind 2403 glows must hold three image names; for other kinds it is not read.
void ReelCornerHighlight::show(GameScene& machine, int kind, const char* const* glows,
                               bool greenSuns) {
    for (engine::Node* node : machine.animNodeVec) node->removeFromParent();
    machine.animNodeVec.clear();
    SlotScreen* grid = machine.slotScreens[0];
    if (!grid) return;
    const float w = grid->getReelDimentions().x, h = grid->getReelDimentions().y;
    const float s = grid->getScale();
    const float ws = w * s, hs = h * s;
    auto add = [&machine](engine::Node* node) {
        if (machine.resizer) machine.resizer->setFinalScaling(node);
        machine.addChild(node, 1);
        machine.animNodeVec.push_back(node);
    };
    std::vector<Reel*> reels = grid->getBlurReels();
    for (int i = 0; i < 3 && i < static_cast<int>(reels.size()); ++i) {
        engine::Node* window = reels[size_t(i)]->getParent();
        if (!window) continue;
        // A scaled grid spreads its reels, with reel 2 as the fixed one. For w = 200 and a scale
        // of 1.1, ws is 220, so reels 0, 1 and 2 shift left by 40, 20 and 0.
        const float cx = window->getPositionX() + grid->getPositionX() -
                         (ws - w) * static_cast<float>(2 - i);
        const float cy = window->getPositionY() + grid->getPositionY();
        if (kind == 2403) {
            engine::Sprite* glow = engine::Sprite::create(glows[i]);
            if (!glow) continue;
            glow->setPosition(cx, cy);
            add(glow);
            glow->setOpacity(100);
            // Comes after add, whose resizer may already have set a scale.
            machine.scaleAccordingToSlotScreen(glow, false);
            glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeTo::create(0.3f, 255), engine::DelayTime::create(0.3f),
                engine::FadeTo::create(0.3f, 100))));
            continue;
        }
        // Corners run counterclockwise from the lower left, and moves[k] leads from corner k to
        // the next one, so the four suns cover all four edges.
        const engine::Vec2 corners[4] = {{cx - ws / 2, cy - hs / 2}, {cx + ws / 2, cy - hs / 2},
                                         {cx + ws / 2, cy + hs / 2}, {cx - ws / 2, cy + hs / 2}};
        const engine::Vec2 moves[4] = {{ws, 0}, {0, hs}, {-ws, 0}, {0, -hs}};
        for (int k = 0; k < 4; ++k) {
            engine::ParticleSun* sun = engine::ParticleSun::create();
            if (!sun) continue;
            if (greenSuns) sun->setStartColor(engine::Color4F(0, 1, 0, 1));
            sun->setTexture(engine::TextureCache::getInstance()->addImage("star.png"));
            sun->setPosition(corners[k]);
            add(sun);
            // Each sun runs along its edge and back, a net move of zero, so it does not drift
            // however long it repeats.
            sun->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveBy::create(0.3f, moves[k]), engine::MoveBy::create(0.3f, -moves[k]))));
        }
    }
}
