/*
 * Runs a three-reel, multi-line machine whose scatters open a round of free spins on a second set
 * of wild reels. setResult() lays out a reel and notes scatters and new wilds; rollUpdator() then
 * opens the round, pays, and picks the next step. A new wild grows into a mirage over its column,
 * and the payment waits for that growth. mirageCounter holds such a reel through the next free
 * spin. Wins of the round gather in freeSpinTotal and are credited with the trigger's win in
 * setFreeSpinsOver(), which then brings the trigger result back.
 */
#include "machines/classic_slide/ZXKFreeSpins.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/RefString.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "machines/classic_slide/ReelCornerHighlight.h"
#include "slot/GameSceneParts.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

namespace {

using Rules = ZXKFreeSpinsRules;

constexpr int kFreeSpinsSound = 1029;
constexpr int kScatterSound = 1030;
[[maybe_unused]] constexpr int kStopMoveTag = 2414;  // the landing move's tag

PlainClassicMachine::Profile machineProfile(int code) {
    return PlainClassicMachine::profileOf<ZXKFreeSpinsRules>(code);
}

// A null sprite or one that is no QMElemnt reads as code 0.
int codeOf(engine::Sprite* sprite) {
    auto* element = dynamic_cast<QMElemnt*>(sprite);
    return element ? element->getECode() : 0;
}

}  // namespace

ZXKFreeSpins* ZXKFreeSpins::create(int code) {
    return engine::createAndInit<ZXKFreeSpins>(engine::ctor(code));
}

engine::Scene* ZXKFreeSpins::createScene(int code) {
    return createSceneOf<ZXKFreeSpins>(code);
}

ZXKFreeSpins::ZXKFreeSpins(int code) : ClassicMachine(machineProfile(code)) {
    setReelsHoldable();
    // The wild tables are copied into members because server data can replace the strip while the
    // machine lives.
    std::copy(Rules::kWildStrip, Rules::kWildStrip + 36, wildStrip);
    for (int level = 0; level < 5; ++level)
        std::copy(Rules::kWildWeights[level], Rules::kWildWeights[level] + 36, wildWeights[level]);
    // A virtual call from the base constructor can't reach this class's override, and the weights
    // are filled only now, so wildTotal gets its first value here.
    changeTotalProbabilities();
}

// The same test as in generateResultWild(): a reel that keeps its stop must not be moved by
// setResult() either.
bool ZXKFreeSpins::isReelHeld(int reel) const {
    return reel >= 0 && reel < 3 && mirageCounter[reel] >= 1;
}

void ZXKFreeSpins::changeTotalProbabilities() {
    ClassicMachine::changeTotalProbabilities();
    // An unknown level falls back to 0. generateResultWild() clamps in the same way, so wildTotal
    // belongs to the row it draws from, provided this runs after each change of level.
    const int level = payoutLevel >= 0 && payoutLevel < 5 ? payoutLevel : 0;
    wildTotal = PlainFrameRules::total(wildWeights[level], 36);
}

void ZXKFreeSpins::generateResult(int) {
    // No false win and no win control on this machine.
    if (isWildGeneration) {
        generateResultWild();
        return;
    }
    drawSymbolReels();
}

void ZXKFreeSpins::generateResultWild() {
    PlainFrameRules::SharedDraw next31;
    const int level = payoutLevel >= 0 && payoutLevel < 5 ? payoutLevel : 0;
    for (int reel = 0; reel < 3; ++reel) {
        // A reel under a mirage keeps its last stop, so its wild is found again when the result is
        // laid out.
        if (mirageCounter[reel] > 0) continue;
        resultStops[reel] =
            PlainFrameRules::drawStop(next31, wildWeights[level], 36, wildTotal, lastWildDraw[reel]);
    }
}

std::vector<engine::Sprite*> ZXKFreeSpins::setResult(int stop, int reel, int) {
    std::vector<engine::Sprite*> shown;
    SlotScreen* grid = slotScreens[0];
    if (!grid || reel < 0 || reel > 2) return shown;
    const bool wild = freeSpinCount >= 1;
    // The stop counts on the strip that is rolling: the wild reels as long as free spins are
    // counted, the physical reels otherwise.
    Reel* strip = wild ? grid->getWildReel()[size_t(reel)] : grid->getPhysicalReels()[size_t(reel)];
    std::vector<engine::Sprite*>& sprites = strip->getElementsVec();
    const int count = static_cast<int>(sprites.size());
    if (count == 0 || stop < 0) return shown;
    stop %= count;
    const float d = static_cast<float>(strip->getDirectn());
    const bool quick = grid->getIsForceStop();
    const bool held = isReelHeld(reel);
    engine::Sprite* wildSprite = nullptr;
    for (int row = 0; row < 3; ++row) {
        // The stop is the middle row. With 36 sprites, stop 0 shows sprites 35, 0 and 1; adding
        // count keeps the index from going negative.
        engine::Sprite* sprite = sprites[size_t((stop - 1 + row + count) % count)];
        shown.push_back(sprite);
        sprite->runAction(engine::FadeIn::create(0.2f));
        if (!held) {
            // Each sprite starts 312.5 beyond its place and slides back: row 0 goes from 187.5 to
            // -125, row 1 from 312.5 to 0 and row 2 from 437.5 to 125, all times the direction d.
            sprite->setPositionY(d * (187.5f + 125.0f * float(row)));
            engine::Action* settle = sprite->runAction(engine::EaseBackOut::create(
                engine::MoveBy::create(quick ? 0.15f : 0.3f, engine::Vec2(0, d * -312.5f))));
            settle->setTag(kStopMoveTag);
        }
        const int code = codeOf(sprite);
        if (code == Rules::kScatter) {
            // Gathered across the reels; rollUpdator() opens the round at three or more.
            scatters.push_back(sprite);
            if (reel == 0) {
                if (application) application->jukeBox(kScatterSound, false, "sounds/", false);
                sprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                                           engine::FadeTo::create(0.2f, 100),
                                                           engine::FadeTo::create(0.2f, 255)));
            }
        } else if (code == Rules::kWild) {
            // A wild on a held reel is the old one, so it neither restarts the count nor asks for
            // a new growth. The 2 lasts for this result and the next: startFreeSpin() lowers it to
            // 1, which still holds the reel, then to 0.
            if (mirageCounter[reel] <= 0) {
                newWild = true;
                mirageCounter[reel] = 2;
                mirageRow[reel] = row;
            }
            wildSprite = sprite;
        }
    }
    if (!wildSprite) return shown;
    // The mirage stands for the column: it counts as three wilds on every line through it.
    for (engine::Sprite* sprite : shown) {
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                   engine::FadeOut::create(0.75f)));
    }
    // The same sprite fills all three rows, so whichever row a line crosses, it reads the wild's
    // code.
    return {wildSprite, wildSprite, wildSprite};
}

void ZXKFreeSpins::setResultPayLines() {
    setResultPayLines2(slotScreens[0] ? slotScreens[0]->getResultReel()
                                      : std::vector<std::vector<engine::Sprite*>>());
}

void ZXKFreeSpins::setResultPayLines2(const std::vector<std::vector<engine::Sprite*>>& grid) {
    lineSprites.clear();
    // An incomplete grid leaves no line groups at all.
    if (grid.size() < 3) return;
    for (int line = 0; line < Rules::kLines; ++line) {
        std::vector<engine::Sprite*> group;
        for (int reel = 0; reel < 3; ++reel) {
            const std::vector<engine::Sprite*>& rows = grid[size_t(reel)];
            const int row = Rules::kLineRows[line][reel];
            if (size_t(row) < rows.size()) group.push_back(rows[size_t(row)]);
        }
        lineSprites.push_back(group);
    }
}

// Finds the winning lines of a given grid without touching the win or the score, which lets
// setFinalAnimation() show the trigger result again without paying it twice.
void ZXKFreeSpins::checkForCombinations(const std::vector<std::vector<engine::Sprite*>>& grid) {
    setResultPayLines2(grid);
    winningLines.clear();
    winningSprites.clear();
    // Cells without a sprite keep code 0.
    Rules::Grid codes = {};
    for (size_t reel = 0; reel < 3 && reel < grid.size(); ++reel) {
        for (size_t row = 0; row < 3 && row < grid[reel].size(); ++row)
            codes[reel][row] = codeOf(grid[reel][row]);
    }
    const Rules::Lines lines = Rules::evaluate(codes);
    winningLines = lines.winning;
    for (int line : winningLines) winningSprites.push_back(lineSprites[size_t(line)]);
}

void ZXKFreeSpins::calculatePayment(bool final) {
    setResultPayLines();
    Rules::Grid codes = {};
    const std::vector<std::vector<engine::Sprite*>> grid =
        slotScreens[0] ? slotScreens[0]->getResultReel() : std::vector<std::vector<engine::Sprite*>>();
    // The sprites come first because a mirage column exists only there, as three wilds. Without a
    // full grid the codes are taken from the strip and the stops.
    if (grid.size() == 3) {
        for (size_t reel = 0; reel < 3; ++reel) {
            for (size_t row = 0; row < 3 && row < grid[reel].size(); ++row)
                codes[reel][row] = codeOf(grid[reel][row]);
        }
    } else {
        Rules::gridOf(strip, resultStops, codes);
    }
    const Rules::Lines lines = Rules::evaluate(codes);
    const uint64_t win = ClassicFrameRules::winOf(currentBet, lines.pay);
    // The forecast pass ends here, before the winning lines, threeWild and the round's totals are
    // touched.
    if (!final) {
        currentWinForcast = win;
        return;
    }
    winningLines = lines.winning;
    winningSprites.clear();
    for (int line : winningLines) {
        if (size_t(line) < lineSprites.size()) winningSprites.push_back(lineSprites[size_t(line)]);
    }
    // Once set it stays until the next spin starts, where startFreeSpin() uses it to drop all
    // mirages.
    threeWild = threeWild || lines.threeWilds;
    currentWin = win;
    if (!freeSpinMode) {
        if (win != 0) {
            setCurrentWinAnimation(0);
            startPayLineAnim();
        }
        checkAndSetAPopUp();
        return;
    }
    // Free spins: shown as they come, credited with the trigger's win at the end.
    if (!triggerStored) {
        triggerStored = true;
        triggerWin = win;
    } else {
        freeSpinTotal += win;
        if (lines.pay > 0) {
            setCurrentWinAnimation(0);
            animateAllpayLines();
        }
    }
    setBarLabels();
}

// Starts a paid spin. Lines, mirages and the totals of the last round are cleared before the reels
// start, so no reel counts as held and no old win is carried over.
void ZXKFreeSpins::spin() {
    clearPayLines();
    for (int reel = 0; reel < 3; ++reel) mirageCounter[reel] = 0;
    // The running count of the last win is cut short, and the shown score jumps to the real total
    // below once the bet is off.
    unschedule(schedule_selector(GameScene::updateWinCoin));
    deductBet(currentBet * totalSlots);
    if (displayedScore != totalScore) {
        displayedScore = totalScore;
        setScoreLabel();
    }
    newWild = threeWild = false;
    isRolling = true;
    excitementChecked = fadeInOutChked = false;
    triggerStored = false;
    triggerWin = 0;
    freeSpinTotal = 0;
    scatters.clear();
    if (slotScreens[0]) {
        for (const std::vector<engine::Sprite*>& reel : slotScreens[0]->getResultReelAncient()) {
            for (engine::Sprite* sprite : reel) {
                // Also ends the endless scatter pulse that setFinalAnimation() put on these
                // sprites; otherwise it would go on under the fade.
                sprite->stopAllActions();
                sprite->runAction(engine::FadeOut::create(0.2f));
            }
        }
    }
    currentWin = currentWinForcast = 0;
    startRolling(false);
    addWin = 0;
    displayedWin = 0;
    setWinLabel(false);
}

void ZXKFreeSpins::rollUpdator(float dt) {
    if (updateReelSets(dt)) return;
    isRolling = false;
    unschedule(schedule_selector(GameScene::rollUpdator));
    // Scatters that land during the round do not open it again. The mode must be set before
    // calculatePayment() below, which then stores this win instead of showing it as a normal one.
    if (!freeSpinMode && scatters.size() >= 3) {
        freeSpinMode = true;
        freeSpinCount = Rules::kFreeSpinsLeft;
        setFreeSpinAnim();
        if (spinButton) {
            spinButton->loadTextures("GameButtons/BottomButtons/auto_spin.png",
                                     "GameButtons/BottomButtons/auto_spin_pressed.png",
                                     "GameButtons/BottomButtons/auto_spin_pressed.png");
            if (auto* glow = dynamic_cast<engine::Sprite*>(
                    spinButton->getChildByTag(game_scene_parts::kSpinGlowTag)))
                glow->setTexture("glow_white.png");
        }
    }
    // A new wild's payment waits until its mirage has grown.
    if (!newWild) calculatePayment(true);
    // Read after the payment, so the pause fits the lines this result has won.
    const float pause = pauseAfter(winningLines.size());
    // Within a round auto spinning waits; setFreeSpinsOver() takes it up again.
    if (isAutoSpinning && !freeSpinMode) {
        scheduleOnce(schedule_selector(GameScene::autoSpinCB), pause);
        return;
    }
    if (freeSpinCount < 1) {
        freeSpinCount = 0;
        freeSpinMode = false;
        return;
    }
    bool grows = false;
    // Only a counter still at 2 marks a mirage that has yet to grow; one held from the last spin
    // stands at 1.
    for (int counter : mirageCounter) grows = grows || counter == 2;
    // Reopened for each result with a new mirage, so that its growth pays exactly once.
    if (grows) paid = false;
    if (grows && newWild) {
        after(0.5f, &ZXKFreeSpins::growMirages);
        return;
    }
    // The count runs one above the free spins left. At 3 two more are to come, and at 1 the round
    // closes.
    if (freeSpinCount >= 2) {
        scheduleOnce(schedule_selector(ZXKFreeSpins::freeSpinCB), pause);
        return;
    }
    after(pause, &ZXKFreeSpins::setFreeSpinsOver);
}

void ZXKFreeSpins::growMirages() {
    for (int reel = 0; reel < 3; ++reel) {
        // A mirage with counter 1 is already grown; growing it again would shift it a second time.
        if (mirageCounter[reel] == 2) setWildMiraj(reel, mirageRow[reel]);
    }
    // The payment runs as the first mirage has grown: no winning line is known yet.
    const float wait = winningLines.empty() ? 2.0f : pauseAfter(winningLines.size());
    if (freeSpinCount < 2) {
        after(wait, &ZXKFreeSpins::setFreeSpinsOver);
        return;
    }
    scheduleOnce(schedule_selector(ZXKFreeSpins::freeSpinCB), wait);
}

// Puts the delay on a node of its own, so stopAllActions() on a symbol or line image can't cancel
// the step. The node removes itself before the step runs.
void ZXKFreeSpins::after(float delay, void (ZXKFreeSpins::*then)()) {
    engine::Node* holder = engine::Node::create();
    addChild(holder);
    holder->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFuncN::create([this, then](engine::Node* node) {
            node->removeFromParent();
            (this->*then)();
        })));
}

void ZXKFreeSpins::setBarLabels() {
    engine::Node* bar = getChildByTag(kBarTag);
    if (!bar) return;
    char text[64];
    if (auto* spins = dynamic_cast<engine::Label*>(bar->getChildByTag(1))) {
        // Shows the spins still to come, one less than the count.
        std::snprintf(text, sizeof text, "Free Spins  %d", freeSpinCount - 1);
        spins->setString(text);
    }
    if (auto* total = dynamic_cast<engine::Label*>(bar->getChildByTag(2))) {
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(freeSpinTotal));
        total->setString(text);
    }
}

void ZXKFreeSpins::setFreeSpinAnim() {
    if (application) application->jukeBox(kFreeSpinsSound, false, "sounds/", false);
    for (engine::Sprite* scatter : scatters) {
        // Both pairs cancel out: 360 degrees and back, and a scale of 0.1 x 10 = 1, so the symbol
        // ends as it began.
        scatter->runAction(engine::Sequence::create(engine::RotateBy::create(0.5f, 360),
                                                    engine::RotateBy::create(0.5f, -360)));
        scatter->runAction(engine::Sequence::create(engine::ScaleBy::create(0.5f, 0.1f),
                                                    engine::ScaleBy::create(0.5f, 10.0f)));
    }
    engine::Node* bar = getChildByTag(kBarTag);
    // The bar is built in the first round and only hidden afterwards; later rounds find it by its
    // tag.
    if (!bar) {
        engine::Sprite* made = engine::Sprite::create("lobby/bottom_bar.png");
        if (!made) made = engine::Sprite::create();
        const engine::Size size = made->getContentSize();
        made->setPosition(size.width / 2 + 209,
                          visibleSize.height - 587 - visibleOrigin.y - size.height / 2);
        addChild(made, 3, kBarTag);
        for (int tag = 1; tag <= 2; ++tag) {
            engine::Label* label = engine::Label::createWithTTF("", "fonts/arial.ttf", 30);
            if (!label) label = engine::Label::create();
            label->setPosition(tag == 1 ? 200.0f : 700.0f, size.height / 2 - 8);
            made->addChild(label, 5, tag);
        }
        bar = made;
    }
    bar->setVisible(true);
    setBarLabels();
}

void ZXKFreeSpins::clearPayLines() {
    for (engine::Sprite* image : payLineImages) {
        if (!image) continue;
        // Drops the pending payLineAnimCB() too. If it survived, it could start a second loop over
        // the lines of the next result.
        image->stopAllActions();
        image->setOpacity(0);
    }
    winningLines.clear();
    winningSprites.clear();
}

// Gives null for a reel without a mirage sprite, so callers must test the result.
engine::Sprite* ZXKFreeSpins::mirage(int reel) const {
    SlotScreen* grid = slotScreens[0];
    if (!grid || reel < 0 || size_t(reel) >= grid->wildMirajSprites.size()) return nullptr;
    return grid->wildMirajSprites[size_t(reel)];
}

// Starts one free spin without taking a bet. The mirages must be aged before startRolling(true),
// since the wild draw reads their counters to decide which reels keep their stops. freeSpinTotal
// is left alone because it runs through the whole round.
void ZXKFreeSpins::startFreeSpin() {
    --freeSpinCount;
    isRolling = true;
    newWild = false;
    scatters.clear();
    clearPayLines();
    for (int reel = 0; reel < 3; ++reel) {
        if (engine::Sprite* image = mirage(reel)) {
            // Wipes the shading that the last shown line left on the mirage.
            if (auto* cover = dynamic_cast<engine::DrawNode*>(image->getChildByTag(kCoverTag)))
                cover->clear();
        }
    }
    for (int reel = 0; reel < 3; ++reel) {
        // A result with three wilds ends all mirages at once, whatever their counters say.
        if (threeWild) {
            resetWildMiraj(reel);
            continue;
        }
        if (mirageCounter[reel] < 1) continue;
        --mirageCounter[reel];
        // From 2 to 1 the mirage stays for one more result with another frame; from 1 to 0 it
        // shrinks and the reel draws again.
        if (engine::Sprite* image = mirage(reel)) image->setSpriteFrame("11.png");
        if (mirageCounter[reel] == 0) resetWildMiraj(reel);
    }
    threeWild = false;
    excitementChecked = fadeInOutChked = false;
    currentWin = currentWinForcast = 0;
    startRolling(true);
    setBarLabels();
}

void ZXKFreeSpins::setWildMiraj(int reel, int row) {
    engine::Sprite* image = mirage(reel);
    if (!image) return;
    image->setSpriteFrame("9.png");
    // About a third of the height: the mirage starts as one cell and grows to the full column.
    image->setScaleY(0.33f);
    const float half = image->getContentSize().height / 2;
    // Moving the anchor to an edge would move the picture by half its height, so the position
    // makes up for it. For a height of 300 and row 0 the anchor goes to the bottom edge and the
    // position down by 150; the grown image then covers the same column as a centred one.
    const float shift = row == 0 ? -half : row == 2 ? half : 0;
    image->setAnchorPoint(engine::Vec2(0.5f, row == 0 ? 0.0f : row == 2 ? 1.0f : 0.5f));
    image->setPositionY(image->getPositionY() + shift);
    // Kept so that resetWildMiraj() can undo the move.
    mirageShift[reel] = shift;
    image->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.0f), engine::CallFunc::create([this]() {
            // Mirages growing together pay once.
            if (!paid) calculatePayment(true);
            paid = true;
        })));
}

void ZXKFreeSpins::resetWildMiraj(int reel) {
    // Freed at once, not after the shrink, so that a draw started right after this call includes
    // the reel.
    mirageCounter[reel] = 0;
    engine::Sprite* image = mirage(reel);
    if (!image) return;
    image->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.0f, 0.0f), engine::CallFuncN::create([this, reel](engine::Node* node) {
            // The anchor and position return only when the height is 0; earlier the image would
            // jump. Clearing the shift lets a repeated reset move nothing.
            node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            node->setPositionY(node->getPositionY() - mirageShift[reel]);
            mirageShift[reel] = 0;
        })));
}

// Shades the cells of each mirage that the shown line does not cross, so the eye can follow the
// line through a column that is one picture.
void ZXKFreeSpins::setDNodeOnWildMiraj(int line) {
    if (line < 0 || line >= Rules::kLines) return;
    for (int reel = 0; reel < 3; ++reel) {
        engine::Sprite* image = mirage(reel);
        if (!image) continue;
        auto* cover = dynamic_cast<engine::DrawNode*>(image->getChildByTag(kCoverTag));
        if (!cover) continue;
        cover->clear();
        // A height of 0 means the mirage is folded away and has nothing to shade.
        if (image->getScaleY() == 0) continue;
        const engine::Size size = image->getContentSize();
        const float cell = size.height / 3;
        const int crossed = Rules::kLineRows[line][reel];
        for (int row = 0; row < 3; ++row) {
            if (row == crossed) continue;
            // Row 0 is the bottom cell, as in setWildMiraj(). On an image 300 high, a line through
            // row 1 shades 0 to 100 and 200 to 300.
            cover->drawSolidRect(engine::Vec2(0, cell * float(row)),
                                 engine::Vec2(size.width, cell * float(row + 1)),
                                 engine::Color4F(1, 1, 1, 100.0f / 255));
        }
    }
}

// Closes the round: darkens the scene, shows the total for three seconds, then credits it and
// returns to normal play. The panel names the free spins' wins alone, while the credit includes
// the trigger's.
void ZXKFreeSpins::setFreeSpinsOver() {
    if (drawNode) {
        drawNode->drawSolidRect(engine::Vec2(0, 0),
                                engine::Vec2(visibleSize.width, visibleSize.height),
                                engine::Color4F(0, 0, 0, 150.0f / 255));
    }
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("score_bg.png");
    if (!panel) panel = engine::Sprite::create();
    panel->setPosition(visibleSize.width / 2, visibleOrigin.y + visibleSize.height / 2);
    engine::RefString* amount = YQUtils::getNumString(freeSpinTotal, false);
    // Falls back to plain digits when no formatted number comes back.
    const std::string text = "You Won " +
                             (amount ? amount->getString() : std::to_string(freeSpinTotal)) +
                             " Credits!";
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/arial.ttf", 40);
    if (!label) {
        label = engine::Label::create();
        label->setString(text);
    }
    label->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2 - 8);
    panel->addChild(label, 5);
    addChild(panel, 7);
    panel->runAction(engine::Sequence::create(
        engine::DelayTime::create(3.0f), engine::CallFuncN::create([this](engine::Node* node) {
            node->removeFromParent();
            // The mode ends before the credit and the next spin are set up, so neither is treated
            // as part of the round.
            freeSpinCount = 0;
            freeSpinMode = false;
            for (int reel = 0; reel < 3; ++reel) resetWildMiraj(reel);
            if (engine::Node* bar = getChildByTag(kBarTag)) bar->setVisible(false);
            // Set before the win animation and the pop-up check. A trigger win of 200 and free
            // spins worth 1500 give 1700.
            currentWin = triggerWin + freeSpinTotal;
            if (currentWin != 0) setCurrentWinAnimation(0);
            if (isAutoSpinning) {
                scheduleOnce(schedule_selector(GameScene::autoSpinCB), 1.0f);
            } else {
                removeAutoSpinning();
            }
            if (drawNode) drawNode->clear();
            checkAndSetAPopUp();
            setFinalAnimation();
        })));
}

void ZXKFreeSpins::setFinalAnimation() {
    SlotScreen* grid = slotScreens[0];
    if (!grid) return;
    // The last free result fades out so that the trigger result can take its place.
    for (const std::vector<engine::Sprite*>& reel : grid->getResultReel()) {
        for (engine::Sprite* sprite : reel) sprite->runAction(engine::FadeOut::create(0.2f));
    }
    const std::vector<std::vector<engine::Sprite*>> trigger = grid->getResultReelAncient();
    for (const std::vector<engine::Sprite*>& reel : trigger) {
        for (engine::Sprite* sprite : reel) {
            sprite->runAction(engine::FadeIn::create(0.2f));
            if (codeOf(sprite) != Rules::kScatter) continue;
            // Repeats until the sprite's actions are stopped, at the latest by the next spin().
            sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.1f)),
                engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 1.0f)))));
        }
    }
    // The lines of the last free spin must go first, or their loop would run beside that of the
    // trigger.
    clearPayLines();
    checkForCombinations(trigger);
    startPayLineAnim();
}

// Shows one winning line and, through its image's last action, calls payLineAnimCB() to move on.
// index counts the winning lines, while payLineImages is indexed by the line's own number. Without
// an image the chain stops here.
void ZXKFreeSpins::showLine(size_t index) {
    if (index >= winningLines.size()) return;
    for (engine::Sprite* sprite : winningSprites[index]) {
        if (auto* element = dynamic_cast<QMElemnt*>(sprite)) {
            element->setACode(2406);
            element->animateNow();
        }
        sprite->setLocalZOrder(2);
    }
    setDNodeOnWildMiraj(winningLines[index]);
    engine::Sprite* image = payLineImages[winningLines[index]];
    if (!image) return;
    image->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5f), engine::DelayTime::create(1.0f), engine::FadeOut::create(0.5f),
        engine::CallFuncN::create([this](engine::Node* node) { payLineAnimCB(node); })));
}

// Undoes what showLine() set on the symbols: their actions and the raised drawing order.
void ZXKFreeSpins::stopLine(size_t index) {
    if (index >= winningSprites.size()) return;
    for (engine::Sprite* sprite : winningSprites[index]) {
        sprite->stopAllActions();
        sprite->setLocalZOrder(0);
    }
}

void ZXKFreeSpins::startPayLineAnim() {
    if (winningLines.empty()) return;
    shownLine = 0;
    showLine(0);
}

void ZXKFreeSpins::payLineAnimCB(engine::Node* image) {
    if (image) image->setOpacity(0);
    if (winningLines.empty()) return;
    stopLine(shownLine);
    // Wraps round: three winning lines show as 0, 1, 2, 0, and a single one repeats. It goes on
    // until clearPayLines() stops the image.
    shownLine = shownLine + 1 < winningLines.size() ? shownLine + 1 : 0;
    showLine(shownLine);
}

// Shows all winning lines of a free spin together, twice, before they are shown one by one.
void ZXKFreeSpins::animateAllpayLines() {
    if (winningLines.empty()) return;
    for (const std::vector<engine::Sprite*>& line : winningSprites) {
        for (engine::Sprite* sprite : line) {
            sprite->runAction(engine::Repeat::create(
                engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f),
                                         engine::ScaleTo::create(0.5f, 1.0f)),
                2));
        }
    }
    for (size_t i = 0; i < winningLines.size(); ++i) {
        engine::Sprite* image = payLineImages[winningLines[i]];
        if (!image) continue;
        engine::ActionInterval* blink = engine::Repeat::create(
            engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f)), 2);
        // Only the last image starts the single-line loop, as the images blink in step for two
        // seconds; starting it from each would run several loops on the same shownLine.
        if (i + 1 == winningLines.size()) {
            image->runAction(engine::Sequence::create(
                blink, engine::CallFunc::create([this]() { startPayLineAnim(); })));
        } else {
            image->runAction(blink);
        }
    }
}

void ZXKFreeSpins::setpayLines() {
    SlotScreen* grid = slotScreens[0];
    if (!grid) return;
    // The middle reel's parent gives the common centre for all line images; without it they stay
    // at the origin.
    engine::Vec2 at;
    if (grid->getBlurReels().size() > 1 && grid->getBlurReels()[1]->getParent())
        at = grid->getBlurReels()[1]->getParent()->getPosition();
    if (engine::Sprite* disabled = engine::Sprite::createWithSpriteFrameName("lines_disabled.png")) {
        disabled->setPosition(at);
        disabled->setOpacity(10);
        grid->addChild(disabled, 3);
    }
    for (int k = 1; k <= Rules::kLines; ++k) {
        char name[24];
        std::snprintf(name, sizeof name, "pl%d.png", k);
        engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(name);
        if (!image) continue;
        image->setPosition(at);
        // Loaded invisible; showLine() and animateAllpayLines() fade them in.
        image->setOpacity(0);
        grid->addChild(image, 3);
        scaleAccordingToSlotScreen(image, false);
        payLineImages[k - 1] = image;
    }
}

void ZXKFreeSpins::setSlotScrns(int) {
    // There is one screen, whatever index is asked for, and a repeated call keeps the one that
    // stands.
    if (slotScreens[0]) return;
    slotScreens[0] = SlotScreen::create(strip, machineCode, 0, wildStrip);
    if (slotScreens[0]) addChild(slotScreens[0]);
}

void ZXKFreeSpins::updateServerDataOnMachine() {
    ClassicMachine::updateServerDataOnMachine();
    // A strip shorter than 36 is ignored and the present one stays, since the draw and its weights
    // count on 36 stops; extra entries are dropped.
    if (specialPhysicalReel.size() >= 36)
        std::copy(specialPhysicalReel.begin(), specialPhysicalReel.begin() + 36, wildStrip);
}

void ZXKFreeSpins::checkValueClintAndServer(engine::ValueMap record) {
    ClassicMachine::checkValueClintAndServer(record);
    auto found = record.find("special_physical_reel");
    std::string text = found == record.end() ? std::string() : found->second.asString();
    // &text[0] gives a writable buffer and is valid for an empty string too, which is what a
    // missing field leaves.
    const std::vector<int> server = GameManager::getIntVectorFromString(&text[0], ",");
    if (differs(server, wildStrip, 36)) showComparisonMarker();
}

void ZXKFreeSpins::parsetMachineRelatedData(engine::ValueMap record) {
    auto found = record.find("bonus_wheel_array");
    std::string text = found == record.end() ? std::string() : found->second.asString();
    const std::vector<int> numbers = GameManager::getIntVectorFromString(&text[0], ",|");
    if (Rules::takeWildTables(numbers, wildWeights) != Rules::Tables::Same) showComparisonMarker();
    // wildTotal is the sum of a weight row, so it is taken anew once the tables have been handed
    // over; a stale sum would skew the draw.
    changeTotalProbabilities();
}

void ZXKFreeSpins::setWinAnimation(int kind, int) {
    static const char* const kGlows[3] = {"Glows/glowOrange.png", "Glows/glowYellow.png",
                                          "Glows/glowBlue.png"};
    ReelCornerHighlight::show(*this, kind, kGlows, false);
}
