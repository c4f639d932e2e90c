/*
 * Carries a hold across spins through reelLocks, which the draw reads and the payment writes.
 * During the draw acceptsDraw counts the wilds on unlocked reels and records in fireGenerated
 * whether one came; the final calculatePayment then pays the line and lets lockOrRelease keep or
 * end the hold from that flag. The next draw sees the locks through isReelHeld. Weights and strips
 * are checked on the way in, because a pair that yields only wilds would make the redraw endless.
 */
#include "machines/classic_hold/HoldMachine.h"

#include <algorithm>
#include <cstring>

#include "app/ZXKResizer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/ParticlePresets.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

// The table is kept by reference and has to outlive the machine. The weight check belongs in this
// body: while the base constructor runs, virtual calls do not reach this class and table is not
// yet bound.
HoldMachine::HoldMachine(const Profile& profile, const HoldFamilyRules::Table& holdTable)
    : ClassicMachine(profile), table(holdTable) {
    setReelsHoldable();
    // A tuning table with which no draw could avoid a second new wild gives way to the
    // built-in one.
    for (int level = 0; level < PlainFrameRules::kLevels; ++level) {
        if (drawEndsWith(reelWeights[level])) continue;
        log_printf("config.dat: weight table %d refused (no draw without a wild)", level);
        std::copy(profile.weights[level], profile.weights[level] + PlainFrameRules::kStops,
                  reelWeights[level]);
    }
    changeTotalProbabilities();
}

void HoldMachine::startingDraw() {
    // Every draw counts its own new wilds, a win-control redraw included.
    fireGenerated = false;
    newWildCount = 0;
}

// Overwrites both fields for each candidate draw, so after the redraws they describe the accepted
// stops. With reel 0 locked, a wild on reel 2 counts as 1 and is accepted; wilds on reels 1 and 2
// count as 2 and are refused.
bool HoldMachine::acceptsDraw(const int* stops) {
    newWildCount = HoldFamilyRules::newWilds(table, strip, stops, reelLocks);
    fireGenerated = newWildCount == 1;
    return newWildCount <= 1;
}

// betChangeAllowed doubles as the hold flag: lockOrRelease clears it when a reel locks, so the
// false win is left out until the hold ends.
void HoldMachine::setFalseWin() {
    if (betChangeAllowed) ClassicMachine::setFalseWin();
}

// Locks from the whole line first, then drops everything if no new wild came. A new wild on reel 1
// locks it and the hold goes on; if the next spin adds none, the loop locks reel 1 again and the
// fill below frees it, along with the bet.
void HoldMachine::lockOrRelease(const HoldFamilyRules::Line& line) {
    for (int reel = 0; reel < 3; ++reel) {
        if (!(line.wildMarks & (1u << reel))) continue;
        reelLocks[reel] = true;
        betChangeAllowed = false;
    }
    if (fireGenerated) return;
    std::fill(reelLocks, reelLocks + 3, false);
    betChangeAllowed = true;
}

void HoldMachine::calculatePayment(bool final) {
    lineSprites.clear();
    lineSprites.push_back(lineSpritesOf(0));
    int codes[3] = {};
    for (int reel = 0; reel < 3; ++reel) {
        const int stop = resultStops[reel];
        codes[reel] = stop >= 0 && stop < PlainFrameRules::kStops ? strip[stop] : 0;
    }
    const HoldFamilyRules::Line line = HoldFamilyRules::evaluate(table, codes);
    // Three wilds leave no reel to spin, so clearing the flag makes lockOrRelease end the hold at
    // once.
    if (line.wilds == 3) fireGenerated = false;
    const uint64_t win = winOf(line.factor);
    // The forecast pass stores its amount and leaves before the locks, the marks and currentWin
    // change.
    if (!final) {
        currentWinForcast = win;
        return;
    }
    markLine(lineSprites[0], line.marks);
    lockOrRelease(line);
    currentWin = win;
    if (win != 0) {
        setCurrentWinAnimation(0);
        wonWithLine(codes);
    }
    checkAndSetAPopUp();
}

std::vector<engine::Sprite*> HoldMachine::setResult(int stop, int reel, int reelSet) {
    std::vector<engine::Sprite*> shown = placeResult(stop, reel, reelSet, false);
    if (stop < 0 || stop >= PlainFrameRules::kStops || !table.multiplierOf(strip[stop]))
        return shown;
    const bool quick = slotScreens[0] && slotScreens[0]->getIsForceStop();
    // One waiter per sprite, as the bounce ends; the first makes the overlay.
    for (size_t k = 0; k < shown.size(); ++k) {
        engine::Node* waiter = engine::Node::create();
        addChild(waiter);
        waiter->runAction(engine::Sequence::create(
            engine::DelayTime::create(quick ? 0.15f : 0.3f),
            engine::CallFunc::create([this, reel] { setFlamesAnimation(reel); }),
            engine::RemoveSelf::create()));
    }
    return shown;
}

void HoldMachine::removeFlamesAnimation() {
    for (int reel = 0; reel < 3; ++reel) {
        while (getChildByTag(kOverlayTag + reel)) removeChildByTag(kOverlayTag + reel);
    }
}

void HoldMachine::resetForSpin() {
    fireGenerated = false;
    // Overlays have to stay on locked reels through the next spins of the hold.
    if (!anyLocked()) removeFlamesAnimation();
}

// Spreads the windows by the grid's scale, with reel 2 as the fixed one. With a reel width of 100
// and a scale of 1.2, reel 0 moves left by 100 * 0.2 * 2 = 40 and reel 1 by 20. A missing reel
// gives the grid's position, a missing grid the origin.
engine::Vec2 HoldMachine::reelWindowPosition(int reel) const {
    SlotScreen* grid = slotScreens[0];
    if (!grid) return engine::Vec2();
    std::vector<Reel*> reels = grid->getPhysicalReels();
    if (reel < 0 || reel >= static_cast<int>(reels.size()) || !reels[size_t(reel)]->getParent())
        return grid->getPosition();
    const engine::Vec2 window = reels[size_t(reel)]->getParent()->getPosition();
    const float width = grid->getReelDimentions().x;
    return engine::Vec2(window.x + grid->getPositionX() -
                            width * (grid->getScale() - 1) * static_cast<float>(2 - reel),
                        window.y + grid->getPositionY());
}

void HoldMachine::showHoldHighlight(int kind, const char* glowImage, const engine::Color4F* start,
                                    const engine::Color4F* end, int zOrder) {
    clearHighlights();
    SlotScreen* grid = slotScreens[0];
    if (!grid || (kind != 2402 && kind != 2403)) return;
    const float w = grid->getReelDimentions().x * grid->getScale();
    const float h = grid->getReelDimentions().y * grid->getScale();
    for (int reel = 0; reel < 3; ++reel) {
        const engine::Vec2 at = reelWindowPosition(reel);
        if (kind == 2403) {
            engine::Sprite* glow = engine::Sprite::create(glowImage);
            if (!glow) continue;
            glow->setPosition(at);
            resizer->setFinalScaling(glow);
            addChild(glow, zOrder);
            animNodeVec.push_back(glow);
            glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeOut::create(0.3f), engine::FadeIn::create(0.3f))));
            scaleAccordingToSlotScreen(glow, false);
            continue;
        }
        // Corners bottom-left, bottom-right, top-right, top-left, each running one edge.
        const engine::Vec2 corners[4] = {
            {at.x - w / 2, at.y - h / 2}, {at.x + w / 2, at.y - h / 2},
            {at.x + w / 2, at.y + h / 2}, {at.x - w / 2, at.y + h / 2}};
        // Corner k plus move k is the next corner: the first sun runs from bottom-left to
        // bottom-right, then back along the same edge.
        const engine::Vec2 moves[4] = {{w, 0}, {0, h}, {-w, 0}, {0, -h}};
        for (int k = 0; k < 4; ++k) {
            engine::ParticleSun* sun = engine::ParticleSun::create();
            if (!sun) continue;
            sun->setTexture(engine::TextureCache::getInstance()->addImage("star.png"));
            if (start) sun->setStartColor(*start);
            if (end) sun->setEndColor(*end);
            sun->setPosition(corners[k]);
            resizer->setFinalScaling(sun);
            addChild(sun, zOrder);
            animNodeVec.push_back(sun);
            sun->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::MoveBy::create(0.3f, moves[k]),
                                         engine::MoveBy::create(0.3f, -moves[k]))));
        }
    }
}

// All levels have to pass, because the strip is shared by the weight rows while a draw uses
// whichever row payoutLevel selects.
bool HoldMachine::tablesLetRedrawEnd(const int32_t* stripToCheck) const {
    for (int level = 0; level < PlainFrameRules::kLevels; ++level) {
        if (!HoldFamilyRules::redrawEnds(table, stripToCheck, reelWeights[level])) return false;
    }
    return true;
}

// The copy has to be taken before the base call, which may rewrite strip in place. A refusal puts
// back only the strip; other data the base call changed stays.
void HoldMachine::updateServerDataOnMachine() {
    int32_t before[PlainFrameRules::kStops];
    std::memcpy(before, strip, sizeof before);
    ClassicMachine::updateServerDataOnMachine();
    if (tablesLetRedrawEnd(strip)) return;
    log_printf("machine record: physical_reel refused (no draw without a wild); the previous "
               "strip stays");
    std::memcpy(strip, before, sizeof before);
}

bool HoldMachine::drawEndsWith(const int32_t* weights) const {
    return HoldFamilyRules::redrawEnds(table, strip, weights);
}
