/*
 * Swaps the spin button's images and runs delayed callbacks for the free-spin machines.
 */
#include "machines/classic_slide/FreeSpinMachine.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "slot/GameSceneParts.h"
#include "slot/SlotScreen.h"

void FreeSpinMachine::showSpinButton(bool autoSpinImages) {
    if (!spinButton) return;
    const char* normal = autoSpinImages ? "GameButtons/BottomButtons/auto_spin.png"
                                        : "GameButtons/BottomButtons/spin.png";
    const char* pressed = autoSpinImages ? "GameButtons/BottomButtons/auto_spin_pressed.png"
                                         : "GameButtons/BottomButtons/spin_pressed.png";
    // The pressed image also serves as the disabled one.
    spinButton->loadTextures(normal, pressed, pressed);
    // A missing child or one of another type gives null, and the glow is left alone.
    if (auto* glow = dynamic_cast<engine::Sprite*>(spinButton->getChildByTag(game_scene_parts::kSpinGlowTag)))
        glow->setTexture("glow_white.png");
}

// Each call waits on its own child node, so overlapping delays do not disturb each other and
// stopping the machine's own actions does not cancel them.
void FreeSpinMachine::after(float delay, void (*then)(FreeSpinMachine&)) {
    engine::Node* holder = engine::Node::create();
    addChild(holder);
    holder->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFuncN::create([this, then](engine::Node* node) {
            node->removeFromParent();
            then(*this);
        })));
}
