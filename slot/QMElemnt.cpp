/*
 * Builds one reel symbol as a sprite and plays its win highlight. The element code and lane pick
 * an image name and perhaps an animation name; init loads the image, falls back to the blank if
 * that fails, and attaches the animation as a hidden, paused child. animateNow finds that child
 * again by kAnimationTag and acts on ACode, so the mark has to be set before the call. A marked
 * symbol with the child shows it in place of its image; without one, the sprite itself pulses or
 * glows.
 */
#include "slot/QMElemnt.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "slot/GameScene.h"
#include "slot/MachineTraits.h"

namespace {

constexpr int kBlank = 2148;
constexpr int kWinMark = 2406;
constexpr int kGlowMark = 2407;
constexpr int kWinMarkToo = 2408;
constexpr int kPumpkinSound = 1087;

// Indexed by code minus 2121, so the order matters: 2121 gives x, 2127 gives 10x and 2133, the
// last of the thirteen, gives 50x.
const char* const kMultiplierNames[] = {"x",   "2x",  "3x",  "4x",  "5x",  "7x", "10x",
                                        "12x", "15x", "20x", "25x", "40x", "50x"};

struct Look {
    std::string image;      // sprite-frame name without ".png"
    std::string animation;  // empty: the symbol has no win animation
};

Look lookOf(int code, int lane) {
    // One code has two pictures, told apart by lane; the default below would give 16 in every
    // lane.
    if (code == 2116) {
        std::string n = lane == 2 ? "16" : "17";
        return {n, n};
    }
    if (code >= 2121 && code <= 2133) {
        std::string n = kMultiplierNames[code - 2121];
        return {n, n};
    }
    switch (code) {
        case 2134:
        case 2135:
            // Remainders 0 to 49 out of 8487 pick 253, about 0.6 percent of draws. Each call draws
            // anew, so two elements with the same code can differ.
            return {engine::Random::next31() % 8487 < 50 ? "253" : "243", ""};
        case 2136:
            return {"243", ""};
        case 2137:
            return {"253", ""};
        case 2138:
            // Outside lane 1 this shows the same image as 2123, but with no animation.
            return lane == 1 ? Look{"spinElm", "spinElm"} : Look{"3x", ""};
        case 2145:
            return {"Major", ""};
        case 2146:
            return {"Mini", ""};
        case 2147:
            return {"Minor", ""};
        default:
            break;
    }
    // The remaining codes are named by their offset from 2100: 2105 gives 5, for both image and
    // animation.
    std::string n = std::to_string(code - 2100);
    return {n, n};
}

bool hasAnimation(const MachineTraits& traits, int code) {
    if (traits.animatesEverySymbol) return true;
    const std::vector<int>& codes = traits.animatedSymbols;
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A trait symbol of 0 stands for none, so it matches no element.
bool isSymbol(int code, int traitSymbol) {
    return traitSymbol != 0 && code == traitSymbol;
}

bool isMarked(int aCode) {
    return aCode == kWinMark || aCode == kGlowMark || aCode == kWinMarkToo;
}

}  // namespace

QMElemnt::QMElemnt(int machineCode, int elementCode, int elementIndex, int lane)
    : machineCode(machineCode), lane(lane), ECode(elementCode), ElementIndex(elementIndex) {}

QMElemnt::~QMElemnt() {
    unscheduleAllCallbacks();
    removeAllChildrenWithCleanup(true);
}

QMElemnt* QMElemnt::createElement(int machineCode, int elementCode, int elementIndex, int lane) {
    return engine::createAndInit<QMElemnt>(
        engine::ctor(machineCode, elementCode, elementIndex, lane));
}

QMElemnt* QMElemnt::create(int machineCode, int elementCode, int elementIndex, int lane) {
    return createElement(machineCode, elementCode, elementIndex, lane);
}

bool QMElemnt::init() {
    // The blank bypasses lookOf, whose default would turn 2148 into an image named 48.
    bool blank = ECode == kBlank;
    Look look = blank ? Look{} : lookOf(ECode, lane);
    bool loaded = blank ? initWithFile("empty.png") : initWithSpriteFrameName(look.image + ".png");
    if (!loaded) {
        // An incomplete machine pack must not take the reel down: the symbol shows as the blank.
        log_printf("QMElemnt: no image for element %d, shown blank", ECode);
        // Creation fails only when even a sprite without an image cannot be set up.
        if (!initWithFile("empty.png") && !Sprite::init()) return false;
        blank = true;
        look.animation.clear();
    }
    const MachineTraits& traits = MachineTraits::of(machineCode);
    if (traits.symbolScale != 1.0f) setScale(traits.symbolScale);
    if (blank) setVisible(false);
    if (look.animation.empty() || !hasAnimation(traits, ECode)) return true;

    // The name serves as both folder and file: element 2105 loads 5/5.gaf under the machine's
    // asset path.
    char path[512];
    std::snprintf(path, sizeof path, "%s/%s/%s.gaf",
                  GameScene::machineAssetPath(machineCode).c_str(), look.animation.c_str(),
                  look.animation.c_str());
    engine::GAFAsset* asset = engine::GAFAsset::create(path);
    if (!asset) {
        log_printf("QMElemnt: no animation %s", path);
        return true;
    }
    engine::GAFObject* animation = asset->createObjectAndRun(true);
    if (!animation) return true;
    // A child's position counts from its parent's bottom left corner, so this puts the animation's
    // origin at the symbol's top left.
    animation->setPosition(0, getContentSize().height);
    animation->setTag(kAnimationTag);
    animation->setVisible(false);
    animation->pauseAnimation();
    addChild(animation);
    return true;
}

void QMElemnt::animateNow() {
    // With no mark, control falls through and neither branch below matches, so nothing plays. With
    // the child present, 2407 plays the animation too, not the glow.
    if (auto* animation = dynamic_cast<engine::GAFObject*>(getChildByTag(kAnimationTag));
        animation && isMarked(ACode)) {
        animation->setVisible(true);
        animation->resumeAnimation();
        // A fade or pulse still running would go on changing the sprite, and a fade would
        // overwrite the opacity set below.
        stopAllActions();
        if (isSymbol(ECode, MachineTraits::of(machineCode).animationSoundSymbol)) {
            if (auto* app = GameApplication::running()) {
                app->jukeBox(kPumpkinSound, false,
                             GameScene::machineAssetPath(machineCode) + "/pumpkin", true);
            }
        }
        // Only the still image is hidden; setVisible(false) would hide the animation child as
        // well.
        setOpacity(0);
        return;
    }
    if (ACode == kWinMark || ACode == kWinMarkToo) {
        if (isSymbol(ECode, MachineTraits::of(machineCode).pulseGlowSymbol)) addGlow(150);
        runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 1.0f))));
    } else if (ACode == kGlowMark) {
        addGlow(200);
    }
}

void QMElemnt::animCB(engine::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

void QMElemnt::addGlow(uint8_t opacity) {
    engine::Sprite* glow = engine::Sprite::create("glow_icon.png");
    if (!glow) return;
    const engine::Size& size = getContentSize();
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setScale(0);
    glow->setOpacity(opacity);
    // The glow grows from nothing to 2.5 times its size in 0.4 seconds, then removes itself. The
    // callback holds a bare this: the destructor removes children with cleanup, which ends the
    // glow's actions before the element is gone.
    glow->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.4f, 2.5f),
        engine::CallFuncN::create([this](engine::Node* node) { animCB(node); })));
    addChild(glow);
}
