/*
 * Runs the scene side of a four-reel machine: three symbol reels drawn by the base class and a
 * multiplier reel drawn here from its own StopTable. The codes and weights of that reel live in
 * the object, start as copies of the rules' constants and are rewritten in place by server data.
 * After a weight change, changeTotalProbabilities must run so that the total follows. Stops land
 * in resultStops, lineCodes turns them into codes, and setWinAnimation hangs glow sprites over the
 * reels.
 */
#include "machines/classic_plain/ZXKBLVStar.h"

#include <algorithm>

#include "app/GameApplication.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "machines/classic_plain/ZXKBLVStarRules.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"
#include "slot/SpinRules.h"

namespace {

PlainClassicMachine::Profile machineProfile(int code) {
    PlainClassicMachine::Profile profile = PlainClassicMachine::profileOf<ZXKBLVStarRules>(code);
    profile.blankFactor = 250;
    return profile;
}

// One cycle takes 0.6 s, down to low and back to full opacity; a higher low gives a weaker pulse.
engine::Action* pulseForever(uint8_t low) {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(0.3f, low), engine::FadeTo::create(0.3f, 255)));
}

}  // namespace

ZXKBLVStar* ZXKBLVStar::create(int code) {
    return engine::createAndInit<ZXKBLVStar>(engine::ctor(code));
}

engine::Scene* ZXKBLVStar::createScene(int code) {
    return createSceneOf<ZXKBLVStar>(code);
}

// The arrays must be filled before the totals are taken: the shipped weights sum to 114, while the
// zeroed members would give 0.
ZXKBLVStar::ZXKBLVStar(int code) : PlainClassicMachine(machineProfile(code)) {
    std::copy(ZXKBLVStarRules::kMultiplierCodes, ZXKBLVStarRules::kMultiplierCodes + 6,
              multiplierCodes);
    std::copy(ZXKBLVStarRules::kMultiplierWeights, ZXKBLVStarRules::kMultiplierWeights + 6,
              multiplierWeights);
    changeTotalProbabilities();
}

void ZXKBLVStar::generateResult(int) {
    drawSymbolReels();
    PlainFrameRules::SharedDraw next31;
    // Server data may have changed the weights in place since the last spin. When nothing changed,
    // assign only compares and returns.
    multiplierTable.assign(multiplierWeights, ZXKBLVStarRules::kMultiplierStops, secondTotalWeight);
    resultStops[kMultiplierReel] =
        PlainFrameRules::drawStop(next31, multiplierTable, lastDraw[kMultiplierReel]);
    // Comes last because a false win may overwrite the stops just drawn, the multiplier's
    // included.
    checkForFalseWin();
}

void ZXKBLVStar::parsetMachineRelatedData(engine::ValueMap record) {
    auto found = record.find("bonus_wheel_array");
    const std::string text = found == record.end() ? std::string() : found->second.asString();
    if (ZXKBLVStarRules::takeBonusWheel(text, multiplierCodes, multiplierWeights))
        showComparisonMarker();
}

void ZXKBLVStar::changeTotalProbabilities() {
    PlainClassicMachine::changeTotalProbabilities();
    secondTotalWeight = PlainFrameRules::total(multiplierWeights, 6);
    multiplierTable.assign(multiplierWeights, ZXKBLVStarRules::kMultiplierStops, secondTotalWeight);
}

void ZXKBLVStar::setFalseWin() {
    PlainFrameRules::SharedDraw next31;
    // The near miss picks the multiplier stop evenly, so the shipped code 2132 comes up about once
    // in 6 here, against 2 in 114 in a normal draw.
    ZXKBLVStarRules::nearMiss(next31, resultStops);
}

void ZXKBLVStar::lineCodes(int reelSet, int* codes) const {
    PlainClassicMachine::lineCodes(reelSet, codes);
    const int stop = resultStops[kMultiplierReel];
    // A stop outside 0 to 5 falls back to entry 0, so the array is never read out of bounds; codes
    // needs room for four entries.
    codes[kMultiplierReel] = multiplierCodes[stop >= 0 && stop < 6 ? stop : 0];
}

void ZXKBLVStar::setWinAnimation(int kind, int) {
    clearHighlights();
    SlotScreen* grid = slotScreens[0];
    if (!grid || (kind != 2402 && kind != SpinRules::kBigWin)) return;
    const float w = grid->getReelDimentions().x;
    const float scale = grid->getScale();
    const engine::Vec2 at = grid->getPosition();
    std::vector<Reel*> blur = grid->getBlurReels();
    // Spreads the glows to match a scaled grid, with reel 3 as the fixed point. For w = 100 and
    // scale 1.2, reel 0 moves 60 to the left, reel 2 moves 20 and reel 3 stays. The blur reel's
    // parent is dereferenced, so callers check it first.
    auto glowAt = [&](int j) {
        const engine::Vec2 p = blur[static_cast<size_t>(j)]->getParent()->getPosition();
        return engine::Vec2(p.x - static_cast<float>(3 - j) * (w * scale - w) + at.x, p.y + at.y);
    };
    auto place = [&](engine::Sprite* sprite, const engine::Vec2& where) {
        sprite->setPosition(where);
        addChild(sprite);
        animNodeVec.push_back(sprite);
        scaleAccordingToSlotScreen(sprite, false);
    };
    const int reels = std::min<int>(4, static_cast<int>(blur.size()));
    if (kind == 2402) {
        for (int j = 0; j < reels; ++j) {
            if (!blur[static_cast<size_t>(j)]->getParent()) continue;
            for (const char* frame : {"glow_bg.png", "glow_1.png"}) {
                engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName(frame);
                if (!glow) continue;
                place(glow, glowAt(j));
                // The sixth character tells the two frames apart: 'b' in glow_bg.png, '1' in
                // glow_1.png. Only the latter pulses.
                if (frame[5] == '1') glow->runAction(pulseForever(50));
                // Multiplies the scale left by place, so it has to follow that call; the big-win
                // branch sets a fixed Y scale instead.
                if (j == kMultiplierReel) glow->setScaleY(glow->getScaleY() * 0.7f);
            }
        }
        return;
    }
    const std::string root = application ? application->machinePath : std::string();
    for (int j = reels - 1; j >= 0; --j) {
        if (!blur[static_cast<size_t>(j)]->getParent()) continue;
        engine::Sprite* glow = engine::Sprite::create(root + "ZXKBLVStar/bigGlow.png");
        if (!glow) continue;
        place(glow, glowAt(j));
        glow->runAction(pulseForever(100));
        if (j == kMultiplierReel) glow->setScaleY(0.78f);
    }
}
