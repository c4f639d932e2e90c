// The free spins of machine 2028, won by free-spin coins in a round: the counter, the start
// and the step after every credit pass.
#include <string>

#include "app/GameApplication.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/ZXKPowerRespin.h"
#include "server/ServerData.h"

// Runs the free spins from their counter to their end. setFreeSpinView creates the counter or
// refreshes its number, startFreeSpins turns the mode on and launches the first spin, and
// freeSpinStep then either launches another or restores normal play. They share freeSpinCount,
// which includes the spin being played.
void ZXKPowerRespin::setFreeSpinView() {
    if (!counterPanelSprite) return;
    counterPanelSprite->removeChildByTag(kRoundCounterTag);
    if (engine::Node* counter = counterPanelSprite->getChildByTag(kFreeSpinCounterTag)) {
        if (auto* label =
                dynamic_cast<engine::Label*>(counter->getChildByTag(kFreeSpinCounterLabelTag)))
            label->setString(std::to_string(freeSpinCount));
        return;
    }
    engine::Sprite* counter = engine::Sprite::createWithSpriteFrameName("free_spin_left.png");
    if (!counter) counter = engine::Sprite::create();
    const engine::Size panel = counterPanelSprite->getContentSize();
    counter->setPosition(panel.width / 2, panel.height / 2);
    counter->setTag(kFreeSpinCounterTag);
    if (engine::Label* label = engine::Label::createWithTTF(std::to_string(freeSpinCount),
                                                            "fonts/arial_black.ttf", 37.5f)) {
        const engine::Size size = counter->getContentSize();
        label->setPosition(0.5f * size.width, 0.6f * size.height);
        label->setColor(engine::Color3B(247, 247, 58));
        counter->addChild(label, 1, kFreeSpinCounterLabelTag);
    }
    counterPanelSprite->addChild(counter);
    isRolling = true;
}

void ZXKPowerRespin::startFreeSpins() {
    matrix->freeSpinsActive = true;
    setFreeSpinView();
    // A win below 25 total bets leaves a second's pause before the first spin; a larger one starts
    // it with no added wait.
    const float wait = currentWin < 25 * static_cast<uint64_t>(totalBetOf()) ? 1.0f : 0.0f;
    runAfter(wait, [this] { freeSpinStartAction(nullptr); });
}

void ZXKPowerRespin::freeSpinStartAction(engine::Node*) {
    spin();
    setSpinButtonTextures(true);
}

void ZXKPowerRespin::freeSpinStep(float delay) {
    // The first spin runs without lowering the count, so 1 means that the last one has just been
    // played. With 5 won, spins run at 5, 4, 3, 2 and 1, and the next call ends the series.
    if (freeSpinCount >= 2) {
        freeSpinMode = true;
        --freeSpinCount;
        setFreeSpinView();
        runAfter(delay, [this] { freeSpinStartAction(nullptr); });
        return;
    }
    freeSpinMode = false;
    freeSpinCount = 0;
    engine::Node* counter =
        counterPanelSprite ? counterPanelSprite->getChildByTag(kFreeSpinCounterTag) : nullptr;
    // The last free spin: its wins went in one by one without a report of their own.
    if (matrix->freeSpinsActive && serverData)
        serverData->updateData("coins", std::to_string(totalScore), "", "singlereplace");
    // With no counter and no active free spins there is nothing to close, so the buttons stay as
    // they are.
    if (!counter && !matrix->freeSpinsActive) return;
    if (counter) counter->removeFromParent();
    matrix->freeSpinsActive = false;
    sliceAlljackpotCenterIcons();
    setSpinButtonTextures(false);
}
