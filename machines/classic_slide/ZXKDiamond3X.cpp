/*
 * Runs a classic line machine whose draw can also call up a prize wheel. An ordinary stop is paid
 * at once in rollUpdator. A bonus stop goes through a chain of callbacks instead: the excitement,
 * the wheel, the player's press, the prize popup and the wheel's removal, each step starting the
 * next. bonusPending is set by the draw and stays true through the whole chain, which keeps
 * calculatePayment from announcing the win early; isRolling stays true as well until the wheel is
 * gone.
 */
#include "machines/classic_slide/ZXKDiamond3X.h"

#include <cstdio>
#include <string>

#include "app/GameApplication.h"
#include "app/ZXKResizer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

namespace {

constexpr int kBonusPopMusic = 1024;
constexpr int kBonusMusic = 1021;
constexpr int kWheelSound = 1022;
constexpr int kBonusWinSound = 1023;
constexpr int kMachineMusic = 1001;
constexpr int kStopMusic = 1091;
constexpr int kStopEffects = 1090;
constexpr int kLightRingTag = 2315;
constexpr int kSpotlightTag = 2331;

PlainClassicMachine::Profile machineProfile(int code) {
    return PlainClassicMachine::framedProfileOf<ZXKDiamond3XRules>(
        code, ZXKDiamond3XRules::kNearExact, ZXKDiamond3XRules::kNearList);
}

// The callers use the label without a check, so a font that fails to load falls back to a plain
// label, which does not take the size.
engine::Label* georgia(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/GEORGIAB.TTF", size);
    if (!label) {
        label = engine::Label::create();
        label->setString(text);
    }
    return label;
}

}  // namespace

ZXKDiamond3X* ZXKDiamond3X::create(int code) {
    return engine::createAndInit<ZXKDiamond3X>(engine::ctor(code));
}

engine::Scene* ZXKDiamond3X::createScene(int code) {
    return createSceneOf<ZXKDiamond3X>(code);
}

ZXKDiamond3X::ZXKDiamond3X(int code) : ClassicMachine(machineProfile(code)) {}

std::string ZXKDiamond3X::folderImage(const char* name) const {
    const std::string root = application ? application->machineResourceRoot : std::string();
    return root + "ZXKDiamond3X/" + name;
}

// The buffer has room for the largest amount: the sign, 20 digits, two spaces and the terminator
// take 24 of its 40 characters.
std::string ZXKDiamond3X::prizeAmountText(uint64_t amount) {
    char text[40];
    std::snprintf(text, sizeof text, "$%llu  ", static_cast<unsigned long long>(amount));
    return text;
}

// The draw itself reports whether this spin ends at the wheel; the result is kept in bonusPending
// until removeWheelCB clears it.
void ZXKDiamond3X::generateResult(int) {
    PlainFrameRules::SharedDraw next31;
    bonusPending = ZXKDiamond3XRules::draw(next31, reelWeights[payoutLevel], totalWeight, lastDraw,
                                           strip, resultStops);
    // The wheel's spin has neither a near miss nor win control.
    if (!bonusPending) checkForFalseWin();
}

// On a bonus spin the final call comes from bonusWheelCB, not from the stop of the reels. It then
// sets currentWin to the line win alone and leaves the animation and the report to removeWheelCB.
void ZXKDiamond3X::calculatePayment(bool final) {
    lineSprites.clear();
    lineSprites.push_back(lineSpritesOf(0));
    int codes[4] = {};
    lineCodes(0, codes);
    const PlainFrameRules::Pay pay = ZXKDiamond3XRules::pay(codes);
    const uint64_t win = winOf(pay.multiple);
    if (!final) {
        currentWinForcast = win;
        return;
    }
    markLine(lineSprites[0], pay.marks);
    // Only the third sprite of a bonus line gets code 2406, so the line must hold at least three
    // sprites.
    if (bonusPending && lineSprites[0].size() > 2) {
        if (auto* bonus = dynamic_cast<QMElemnt*>(lineSprites[0][2])) bonus->setACode(2406);
    }
    currentWin = win;
    // The wheel's close credits the line with its prize.
    if (bonusPending) return;
    if (win != 0) setCurrentWinAnimation(0);
    checkAndSetAPopUp();
}

// Called each frame until updateReelSets reports that no reel set is still moving; only then does
// the stop get handled, once, because the updator is unscheduled first.
void ZXKDiamond3X::rollUpdator(float dt) {
    if (updateReelSets(dt)) return;
    isRolling = false;
    unschedule(schedule_selector(GameScene::rollUpdator));
    if (bonusPending) {
        // Set back to true so that the machine counts as rolling while the wheel is up. No
        // automatic spin is scheduled on this path; removeWheelCB does that later.
        isRolling = true;
        setBonusExcitementAnim();
        return;
    }
    calculatePayment(true);
    if (isAutoSpinning)
        scheduleOnce(schedule_selector(GameScene::autoSpinCB), currentWin != 0 ? 1.5f : 1.0f);
}

// Darkens the reels and pulses a glow at the third one for 1.5 s before the wheel opens. The glow
// is kept in animNodeVec, like the other highlights.
void ZXKDiamond3X::setBonusExcitementAnim() {
    if (application) application->jukeBox(kBonusPopMusic, false, "sounds/", false);
    SlotScreen* grid = slotScreens[0];
    if (grid) {
        grid->lightsOff(0, 2);
        engine::Sprite* glow = engine::Sprite::create("Glows/glowYellow.png");
        if (glow && grid->getBlurReels().size() > 2 && grid->getBlurReels()[2]->getParent()) {
            glow->setPosition(grid->getBlurReels()[2]->getParent()->getPosition() +
                              grid->getPosition());
            glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeTo::create(0.5f, 150), engine::FadeTo::create(0.5f, 255))));
            addChild(glow, 1);
            animNodeVec.push_back(glow);
            scaleAccordingToSlotScreen(glow, false);
        }
    }
    scheduleOnce(schedule_selector(ZXKDiamond3X::stopBonusExcitement), 1.5f);
}

void ZXKDiamond3X::stopBonusExcitement(float) {
    setBonusWheel();
    // Several nodes can carry tag 2313 and getChildByTag hands out one at a time, so the loop runs
    // until none is left.
    if (SlotScreen* grid = slotScreens[0]) {
        while (engine::Node* dark = grid->getChildByTag(2313)) dark->removeFromParent();
    }
}

// Looks only at direct children of the wheel's container and gives null while no wheel is up.
engine::Node* ZXKDiamond3X::wheelPart(int tag) const {
    engine::Node* container = getChildByTag(kWheelTag);
    return container ? container->getChildByTag(tag) : nullptr;
}

// Builds the wheel under one container, so that removing kWheelTag takes everything down together.
// The background and the wheel inside it share kWheelArtTag, so the wheel is found in two steps,
// first the background and then its child.
void ZXKDiamond3X::setBonusWheel() {
    if (application) application->jukeBox(kBonusMusic, true, "sounds/", false);
    removeChildByTag(kWheelTag);
    wheelSpinning = false;
    const float w = visibleSize.width, h = visibleSize.height;
    const float ox = visibleOrigin.x, oy = visibleOrigin.y;
    engine::Node* container = engine::Node::create();
    container->setPosition(0, 0);
    addChild(container, 6, kWheelTag);

    for (int side = 0; side < 2; ++side) {
        engine::Sprite* light = engine::Sprite::create("lobby/daily_spin_wheel/light.png");
        if (!light) continue;
        // The sign mirrors the two lights. One swings from 40 to -40 degrees and back, the other
        // the opposite way; the two turns cancel out, so the swing does not drift.
        const float sign = side == 0 ? 1.0f : -1.0f;
        light->setAnchorPoint(engine::Vec2(0.5f, 0));
        light->setPosition(ox + w / 2, oy + 25);
        light->setRotation(40 * sign);
        container->addChild(light, 0, kSpotlightTag);
        light->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateBy::create(3, -80 * sign), engine::DelayTime::create(0.1f),
            engine::RotateBy::create(3, 80 * sign), engine::DelayTime::create(0.1f))));
    }
    if (engine::Sprite* background = engine::Sprite::create(folderImage("wheel_bg.png"))) {
        background->setPosition(w / 2, h / 2);
        container->addChild(background, 0, kWheelArtTag);
        if (resizer) resizer->setFinalScaling(background);
        if (engine::Sprite* wheel = engine::Sprite::create(folderImage("wheel.png"))) {
            wheel->setPosition(w / 2, h / 2 + 7.5f);
            background->addChild(wheel, 0, kWheelArtTag);
        }
        if (engine::Sprite* ring = engine::Sprite::create(folderImage("lights.png"))) {
            ring->setPosition(w / 2, h / 2 + 7.5f);
            background->addChild(ring, 0, kLightRingTag);
        }
    }
    if (engine::Sprite* pointer = engine::Sprite::createWithSpriteFrameName("stopper.png")) {
        pointer->setPosition(ox + w / 2,
                             oy + h / 2 + 0.85f * pointer->getContentSize().height + 7.5f);
        container->addChild(pointer, 0, kPointerTag);
        if (resizer) resizer->setFinalScaling(pointer);
    }
    engine::MenuItemImage* button = engine::MenuItemImage::createWithSpriteFrameNames(
        "btn.png", "btn.png", [this](engine::Ref* sender) { bonusMenuCB(sender); });
    // When the sprite frames give no button, the same name is tried as an image file. Without a
    // button the player could not start the wheel and the bonus would not end.
    if (!button) button = engine::MenuItemImage::create("btn.png", "btn.png",
                                                       [this](engine::Ref* sender) { bonusMenuCB(sender); });
    if (button) {
        button->setPosition(w / 2, h / 2 + 7.5f);
        button->setTag(kWheelButtonTag);
        if (resizer) resizer->setFinalScaling(button);
        engine::Menu* menu = engine::Menu::create(button);
        menu->setPosition(0, 0);
        container->addChild(menu);
    }
}

// The segment and its prize are settled here, at the press; the animation only brings the wheel to
// the segment already drawn.
void ZXKDiamond3X::bonusMenuCB(engine::Ref* sender) {
    engine::Node* background = wheelPart(kWheelArtTag);
    engine::Node* wheel = background ? background->getChildByTag(kWheelArtTag) : nullptr;
    // Two presses in one frame both see the wheel unturned; the flag lets one through.
    if (wheelSpinning || (wheel && wheel->getRotation() != 0)) return;
    wheelSpinning = true;
    PlainFrameRules::SharedDraw next31;
    wheelSegment = ZXKDiamond3XRules::drawSegment(next31);
    wheelPrize = ZXKDiamond3XRules::kPrizes[wheelSegment];
    auto* pressed = dynamic_cast<engine::Node*>(sender);
    if (!pressed || pressed->getTag() != kWheelButtonTag) return;
    // Without the wheel's image the whole container turns instead, so that the sequence still runs
    // and ends in bonusWheelCB, which carries the bonus on.
    engine::Node* turned = wheel ? wheel : getChildByTag(kWheelTag);
    // A segment spans 22.5 degrees. The wheel makes two full turns, goes on to the segment with 10
    // degrees too many and swings back by 10. Segment 3 adds 13 x 22.5 = 292.5 degrees, which is
    // 67.5, or three segments, short of a full turn.
    turned->runAction(engine::Sequence::create(
        engine::RotateBy::create(3, 720),
        engine::RotateBy::create(1, (16 - wheelSegment) * 22.5f + 10),
        engine::RotateBy::create(0.25f, -10), engine::DelayTime::create(1),
        engine::CallFuncN::create([this](engine::Node* node) { bonusWheelCB(node); })));
    // The ring turns the other way and comes to rest at nearly the same angle as the wheel: for
    // segment 3 it ends 67 degrees back, the half degree being lost in the integer division.
    if (engine::Node* ring = background ? background->getChildByTag(kLightRingTag) : nullptr) {
        ring->runAction(engine::Sequence::create(
            engine::RotateBy::create(3, -720),
            engine::RotateBy::create(1, -10.0f - float(wheelSegment * 360 / 16)),
            engine::RotateBy::create(0.25f, 10)));
    }
    if (application) application->jukeBox(kWheelSound, true, "sounds/", false);
}

// Opens the popup and works out the whole win. The popup's own action calls removeWheelCB after
// 5.5 s, so an empty sprite stands in when its image is missing; otherwise the wheel would stay
// up.
void ZXKDiamond3X::bonusWheelCB(engine::Node*) {
    if (application) {
        application->jukeBox(kStopMusic, false, "sounds/", false);
        application->jukeBox(kStopEffects, false, "sounds/", false);
        application->jukeBox(kMachineMusic, true, "sounds/", false);
        application->jukeBox(kBonusWinSound, true, "sounds/", false);
    }
    engine::Node* container = getChildByTag(kWheelTag);
    if (!container) return;
    const float w = visibleSize.width, h = visibleSize.height;
    const float ox = visibleOrigin.x, oy = visibleOrigin.y;
    engine::Sprite* popup = engine::Sprite::createWithSpriteFrameName("popup_bg.png");
    if (!popup) popup = engine::Sprite::create();
    popup->setPosition(ox + w / 2, oy + h / 2);
    popup->setScale(0);
    container->addChild(popup, 6);
    popup->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1), engine::DelayTime::create(5),
        engine::CallFuncN::create([this](engine::Node* node) { removeWheelCB(node); })));
    const engine::Size size = popup->getContentSize();
    char text[64];
    std::snprintf(text, sizeof text, "WHEEL PRIZE = $%d", wheelPrize);
    engine::Label* prize = georgia(text, 30);
    prize->setColor(engine::Color3B(255, 255, 0));
    prize->setPosition(size.width / 2, 0.75f * size.height - prize->getContentSize().height);
    popup->addChild(prize);
    // The line win, then the prize on top of it.
    calculatePayment(true);
    // Both factors are widened before the product, so it is formed in 64 bits: a prize of 1000 at
    // a bet of 5000000 gives 5000000000, too much for 32 bits.
    const uint64_t amount = uint64_t(wheelPrize) * uint64_t(int64_t(currentBet));
    currentWin += amount;
    std::snprintf(text, sizeof text, "BET MULTIPLIER = x%d", currentBet);
    engine::Label* bet = georgia(text, 30);
    bet->setPosition(size.width / 2, size.height / 2);
    popup->addChild(bet);
    engine::Label* product = georgia(prizeAmountText(amount), 35);
    product->setPosition(size.width / 2, size.height / 4);
    popup->addChild(product);

    char flapName[24];
    // The images count from 1 and the segments from 0, so segment 0 shows flap_1.png.
    std::snprintf(flapName, sizeof flapName, "flap_%d.png", wheelSegment + 1);
    engine::Sprite* flap = engine::Sprite::createWithSpriteFrameName(flapName);
    engine::Node* pointer = container->getChildByTag(kPointerTag);
    if (flap && pointer) {
        flap->setPosition(pointer->getPosition());
        const float height = flap->getContentSize().height;
        // The flap starts over the pointer at the pointer's height, then grows to full size on its
        // way to the popup's left side. The test avoids a division by zero.
        if (height > 0) flap->setScale(pointer->getContentSize().height / height);
        container->addChild(flap, 6);
        const engine::Vec2 to(popup->getPositionX() - size.width / 2 +
                                  0.2f * flap->getContentSize().width,
                              oy + h / 2);
        flap->runAction(engine::Spawn::create(engine::ScaleTo::create(0.5f, 1),
                                              engine::MoveTo::create(0.5f, to)));
    }
}

// Ends the bonus: the flags are cleared so that the machine can spin again, then the line win and
// the prize, already summed in currentWin, are shown and reported together.
void ZXKDiamond3X::removeWheelCB(engine::Node*) {
    if (application) {
        application->jukeBox(kStopMusic, false, "sounds/", false);
        application->jukeBox(kStopEffects, false, "sounds/", false);
        application->jukeBox(kMachineMusic, true, "sounds/", false);
    }
    engine::AudioEngine::setMusicVolume(1.0f);
    removeChildByTag(kWheelTag);
    bonusPending = false;
    wheelSpinning = false;
    isRolling = false;
    // The prize counts here too, so a line that paid nothing by itself still gets the win
    // animation. An automatic spin then waits 1.5 s, as after an ordinary win.
    if (currentWin != 0) {
        setCurrentWinAnimation(0);
        if (isAutoSpinning) scheduleOnce(schedule_selector(GameScene::autoSpinCB), 1.5f);
    }
    checkAndSetAPopUp();
}
