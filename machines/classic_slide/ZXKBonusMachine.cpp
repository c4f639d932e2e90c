/*
 * Takes a spin of the bonus machine from draw to pay and chains the free spins together.
 * calculatePayment(true) is the hinge: it pays the line, then either closes the round through
 * endFreeSpins or counts one free spin off and schedules nextFreeSpin, whose spin leads to the
 * next payment. freeSpinCount and freeSpinMode carry the state between these steps and also steer
 * the draw, the multiplier, the badge and the bar. The rest builds the title, bar, badge, lights
 * and glows.
 */
#include "machines/classic_slide/ZXKBonusMachine.h"

#include <cstdio>

#include "app/GameApplication.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

namespace {

constexpr int kFreeSpinSound = 1031;

PlainClassicMachine::Profile machineProfile(int code) {
    return PlainClassicMachine::framedProfileOf<ZXKBonusMachineRules>(
        code, ZXKBonusMachineRules::kNearExact, ZXKBonusMachineRules::kNearList);
}

// A cycle lasts half a second and repeats until the sprite is taken down. It opens with the fade
// in, so the sprite should start at opacity 0.
engine::ActionInterval* blink() {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.25f), engine::FadeOut::create(0.25f)));
}

}  // namespace

ZXKBonusMachine* ZXKBonusMachine::create(int code) {
    return engine::createAndInit<ZXKBonusMachine>(engine::ctor(code));
}

engine::Scene* ZXKBonusMachine::createScene(int code) {
    return createSceneOf<ZXKBonusMachine>(code);
}

ZXKBonusMachine::ZXKBonusMachine(int code) : FreeSpinMachine(machineProfile(code)) {}

// Without an application the root is empty and the path simply starts at ZXKBonusMachine/.
std::string ZXKBonusMachine::folderImage(const char* name) const {
    const std::string root = application ? application->machineResourceRoot : std::string();
    return root + "ZXKBonusMachine/" + name;
}

void ZXKBonusMachine::generateResult(int) {
    PlainFrameRules::SharedDraw next31;
    // freeSpinMode makes the draw refuse 2121 on every reel, so a free spin cannot trigger a new
    // round. The last free spin runs with freeSpinCount already at 0, which is why the test below
    // looks at the mode as well.
    ZXKBonusMachineRules::draw(next31, reelWeights[payoutLevel], totalWeight, lastDraw, strip,
                               freeSpinMode, resultStops);
    // Free spins have neither a near miss nor win control.
    if (freeSpinCount < 1 && !freeSpinMode) checkForFalseWin();
}

// A call with final false only forecasts the line's win, without the free-spin multiplier, and
// must leave before anything is marked, counted or scheduled.
void ZXKBonusMachine::calculatePayment(bool final) {
    lineSprites.clear();
    lineSprites.push_back(lineSpritesOf(0));
    int codes[4] = {};
    lineCodes(0, codes);
    const PlainFrameRules::Pay pay = ZXKBonusMachineRules::pay(codes);
    if (!final) {
        currentWinForcast = winOf(pay.multiple);
        return;
    }
    markLine(lineSprites[0], pay.marks);
    // The wait before the next free spin: 0.5 s after a plain stop, 1.75 s after the trigger, 2 s
    // after a win. The 1.75 s cover the title: 0.5 s growing, 0.5 s standing and 0.75 s fading out
    // in showBar.
    float delay = 0.5f;
    if (ZXKBonusMachineRules::startsFreeSpins(codes)) {
        freeSpinCount = ZXKBonusMachineRules::kFreeSpins;
        setFreeSpinsAnimation();
        delay = 1.75f;
    }
    // The count read here is the number of free spins still to come. The trigger sets it to 6
    // while freeSpinMode is still false, so it pays x1; the free spins are then paid at counts 5,
    // 4, 3, 2, 1 and 0, which gives x1, x2, x2, x3, x3 and x3.
    currentWin = winOf(pay.multiple *
                       ZXKBonusMachineRules::freeSpinMultiplier(freeSpinMode, freeSpinCount));
    if (currentWin != 0) {
        setCurrentWinAnimation(0);
        delay = 2.0f;
    }
    // Zero means either an ordinary stop without a trigger or the last free spin; both finish here
    // and schedule nothing.
    if (freeSpinCount == 0) {
        endFreeSpins();
        return;
    }
    // The mode is switched on only after the pay above, or the triggering line would be treated as
    // a free spin.
    freeSpinMode = true;
    --freeSpinCount;
    // The callback is scheduled by this very object, so the cast back to its own class holds.
    after(delay, [](FreeSpinMachine& machine) {
        static_cast<ZXKBonusMachine&>(machine).nextFreeSpin();
    });
    if (application) application->jukeBox(kFreeSpinSound, false, "sounds/", false);
}

// Also reached after each ordinary stop that triggers nothing, where there is no badge, title or
// bar to remove. Clearing freeSpinMode lets the next draw land 2121 again.
void ZXKBonusMachine::endFreeSpins() {
    // One report for the trigger and its six free spins, with the last one's win.
    checkAndSetAPopUp();
    removeChildByTag(kBadgeTag);
    removeChildByTag(kTitleTag);
    removeChildByTag(kBarTag);
    if (!isAutoSpinning) showSpinButton(false);
    freeSpinMode = false;
}

// The count was already lowered by calculatePayment, so the first free spin shows "5 left" and the
// last one "0 left".
void ZXKBonusMachine::nextFreeSpin() {
    removeMegaWinAnimation();
    spin();
    setMultiplierAnimation(freeSpinCount);
    showSpinButton(true);
    if (engine::Node* bar = getChildByTag(kBarTag)) {
        // The label carries the same tag as the bar; they don't clash because one is looked up on
        // the machine and the other on the bar.
        if (auto* label = dynamic_cast<engine::Label*>(bar->getChildByTag(kBarTag))) {
            char text[32];
            std::snprintf(text, sizeof text, "%d left", freeSpinCount);
            label->setString(text);
        }
    }
}

// Shows the title over the middle reel. Its action then calls showBar, so when the title image
// cannot be created no bar appears either, while the spins go on.
void ZXKBonusMachine::setFreeSpinsAnimation() {
    removeChildByTag(kTitleTag);
    engine::Sprite* title = engine::Sprite::create(folderImage("FreeSpin_text.png"));
    if (!title) return;
    SlotScreen* grid = slotScreens[0];
    engine::Vec2 at = grid ? grid->getPosition() : engine::Vec2();
    if (grid && grid->getBlurReels().size() > 1 && grid->getBlurReels()[1]->getParent())
        at += grid->getBlurReels()[1]->getParent()->getPosition();
    title->setPosition(at);
    title->setScale(0);
    title->setOpacity(0);
    addChild(title, 6, kTitleTag);
    title->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.5f), engine::ScaleTo::create(0.5f, 1.0f)),
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this]() { showBar(0.75f); })));
}

// duration is the time the title takes to grow and fade out before it reappears, small, as the
// bar's caption.
void ZXKBonusMachine::showBar(float duration) {
    engine::Node* title = getChildByTag(kTitleTag);
    removeChildByTag(kBarTag);
    engine::Sprite* bar = engine::Sprite::create("GameButtons/BottomButtons/bottom_bar.png");
    if (!bar || !title) return;
    const engine::Size size = bar->getContentSize();
    bar->setPosition(size.width / 2 + 209,
                     visibleSize.height - 587 - visibleOrigin.y - size.height / 2);
    addChild(bar, 2, kBarTag);
    char text[32];
    std::snprintf(text, sizeof text, "%d left", freeSpinCount);
    if (engine::Label* label = engine::Label::createWithTTF(text, "fonts/arial.ttf", 25)) {
        label->setPosition(0.35f * size.width, size.height / 2);
        bar->addChild(label, 1, kBarTag);
    }
    // The title ends at scale 0.4, so half its shown width is 0.2 of its full width. Added to the
    // bar's left edge, this lines up both left edges: a title 300 wide shows as 120 and its centre
    // sits 60 in.
    const engine::Vec2 caption(bar->getPositionX() - size.width / 2 +
                                   0.2f * title->getContentSize().width,
                               bar->getPositionY());
    title->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(duration),
                              engine::ScaleTo::create(duration, 2.0f)),
        engine::Place::create(caption), engine::FadeTo::create(0, 0),
        engine::Spawn::create(engine::FadeIn::create(0.5f), engine::ScaleTo::create(0.5f, 0.4f))));
}

// The badge is made on the first free spin and kept until endFreeSpins; later spins only replay
// its entrance.
void ZXKBonusMachine::setMultiplierAnimation(int spinsLeft) {
    auto* badge = dynamic_cast<engine::Sprite*>(getChildByTag(kBadgeTag));
    SlotScreen* grid = slotScreens[0];
    if (!badge) {
        badge = engine::Sprite::createWithSpriteFrameName("multiplier_1.png");
        if (!badge) return;
        engine::Vec2 at = grid ? grid->getPosition() : engine::Vec2();
        if (grid && !grid->getBlurReels().empty() && grid->getBlurReels()[0]->getParent()) {
            const engine::Vec2 window = grid->getBlurReels()[0]->getParent()->getPosition();
            at.x += (window.x - grid->getReelDimentions().x / 2) * grid->getScale();
        }
        at.y = visibleOrigin.y + visibleSize.height - badge->getContentSize().height / 2;
        badge->setPosition(at);
        addChild(badge, 10, kBadgeTag);
    }
    // The frame changes at the counts where freeSpinMultiplier steps up: x2 from 4 left, x3 from 2
    // left. At the other counts it keeps the frame it has.
    if (spinsLeft == 2) badge->setSpriteFrame("multiplier_3.png");
    if (spinsLeft == 4) badge->setSpriteFrame("multiplier_2.png");
    badge->setScale(0);
    badge->runAction(engine::Spawn::create(engine::ScaleTo::create(0.5f, 1.0f),
                                           engine::RotateBy::create(0.5f, 360)));
}

// The lights are created once, on the first spin, and reused; each call just restarts their flash
// from opacity 0.
void ZXKBonusMachine::startLightAnimation() {
    SlotScreen* grid = slotScreens[0];
    if (!getChildByTag(kFirstLightTag) && grid) {
        for (int reel = 0; reel < 3 && reel < static_cast<int>(grid->getBlurReels().size());
             ++reel) {
            engine::Sprite* light = engine::Sprite::createWithSpriteFrameName("light.png");
            engine::Node* window = grid->getBlurReels()[size_t(reel)]->getParent();
            if (!light || !window) continue;
            const engine::Vec2 at = grid->getPosition() + window->getPosition();
            light->setPosition(at.x, at.y + grid->getReelDimentions().y * grid->getScale() / 2 -
                                         light->getContentSize().height / 10);
            addChild(light, 4, kFirstLightTag + reel);
        }
    }
    for (int reel = 0; reel < 3; ++reel) {
        engine::Node* light = getChildByTag(kFirstLightTag + reel);
        if (!light) continue;
        light->setOpacity(0);
        light->runAction(engine::Sequence::create(engine::FadeIn::create(0.2f),
                                                  engine::FadeOut::create(0.5f)));
    }
}

// The glows go into animNodeVec together with the other highlights. They stand against the right
// edge of the visible area, at a height taken from the grid and the middle reel.
void ZXKBonusMachine::setWinAnimation(int kind, int) {
    clearHighlights();
    SlotScreen* grid = slotScreens[0];
    float y = grid ? grid->getPositionY() : 0;
    if (grid && grid->getBlurReels().size() > 1) y += grid->getBlurReels()[1]->getPositionY();
    auto place = [this, y](engine::Sprite* sprite, bool blinks) {
        if (!sprite) return;
        sprite->setPosition(visibleOrigin.x + visibleSize.width - sprite->getContentSize().width / 2,
                            y);
        scaleAccordingToSlotScreen(sprite, false);
        if (blinks) {
            sprite->setOpacity(0);
            sprite->runAction(blink());
        }
        addChild(sprite, 1);
        animNodeVec.push_back(sprite);
    };
    // Kind 2403 gets three layers, of which only the second blinks; any other kind gets a single
    // blinking glow.
    if (kind == 2403) {
        place(engine::Sprite::createWithSpriteFrameName("glow_bg.png"), false);
        place(engine::Sprite::createWithSpriteFrameName("glow_fg.png"), true);
        place(engine::Sprite::create(folderImage("glow_fg1.png")), false);
        return;
    }
    place(engine::Sprite::create(folderImage("glow_low_winning.png")), true);
}
