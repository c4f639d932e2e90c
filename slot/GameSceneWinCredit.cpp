// The machine scene's win credit: the count-up of the win and the coins, the win lines and
// the celebrations.

#include "slot/GameScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/GameApplication.h"
#include "app/JavaBridge.h"
#include "app/Particle2D_On_3D.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ParticlePresets.h"
#include "engine/RefString.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "machines/reel_view/QMReelsContainer.h"
#include "server/ServerData.h"
#include "slot/GameSceneParts.h"
#include "slot/MachineTraits.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"
#include "slot/SpinRules.h"

using namespace game_scene_parts;

namespace {

// Node tags.
const int kWinPlaceholderTag = 2353;

// Sound ids.
const int kCoinsSound = 1010;
// Inclusive end of the range that updateCoin stops, ids 1010 to 1019.
const int kLastCoinSound = 1019;
const int kCustomWinSound = 1089;

const engine::Color4F kWinLineColour(11 / 255.0f, 225 / 255.0f, 1 / 255.0f, 1.0f);

// Out of line, so that the empty case costs only its test.
[[gnu::noinline]] void removeAllOf(std::vector<engine::Node*>& list) {
    std::vector<engine::Node*> nodes;
    // The loop walks a private vector, because a removal that appended to the original list would
    // otherwise invalidate the iteration. Null entries are skipped.
    nodes.swap(list);
    for (engine::Node* node : nodes) {
        if (node) node->removeFromParent();
    }
    // The room goes back for the next win's, unless a removal listed new ones.
    if (!list.empty()) return;
    nodes.clear();
    list.swap(nodes);
}

}  // namespace

// ---- Win credit, count-up and celebrations ----

int GameScene::getCoinUpdatingFactor() {
    // Refreshes the totalBet member as well as returning the step, so callers see a changed bet
    // afterwards. The step itself is narrowed to int.
    totalBet = currentBet * traits().lineBets;
    return SpinRules::saturatedInt(SpinRules::countUpStep(currentWin, totalBet));
}

bool GameScene::creditsInFreeSpins() const {
    return traits().creditsFreeSpinWinsAtOnce;
}

// Starts everything that follows a win: statistics, the count-ups, symbol and window animations,
// the credit, the win line and the celebration. totalBet is set first because the step size, the
// stake and celebrate all read it. The timers started here only move the displayed figures;
// updateWinCoin and updateCoin carry them to currentWin and totalScore.
void GameScene::setCurrentWinAnimation(int screenIndex) {
    totalBet = currentBet * traits().lineBets;
    if (!traits().ownWinCountUp) {
        addWin = addScore = SpinRules::countUpStep(currentWin, totalBet);
    } else if (addWin == 0) {
        // A machine with its own count-up must have set addWin beforehand. With a step of 0
        // updateWinCoin could never climb to the win, so nothing is started, counted or credited.
        return;
    }
    noOfWins += 1;
    // The win is unsigned, so it is capped at INT64_MAX before the cast; a larger value would turn
    // negative and lower the total.
    totalWinAmount += int64_t(std::min<uint64_t>(currentWin, INT64_MAX));
    if (!traits().ownWinCountUp) updateDailyChallengesData(currentWin, totalBet);
    updateEasyModeData(currentWin);
    schedule(schedule_selector(GameScene::updateWinCoin), winCountInterval);

    // Widened to 64 bits before multiplying, so a large bet times several slots does not overflow
    // int. A negative slot count is taken as 0.
    uint64_t stake = uint64_t(int64_t(totalBet)) * uint64_t(std::max(totalSlots, 0));
    // With a totalBet of 500 and 4 slots the stake is 2000, so a win of 20000 or more takes this
    // branch and its glow (2403), while 19999 gets the sparks (2402).
    if (currentWin >= stake * 10) {
        record()->setIntegerForKey(RecordKey::win10x, 1);
        setWinAnimation(2403, screenIndex);
        animateWinningSymbols(screenIndex);
        checkAndAssignJackPot();
    } else {
        checkAndAssignJackPot();
        setWinAnimation(2402, screenIndex);
        animateWinningSymbols(screenIndex);
    }
    updateTournamentsData(currentWin);

    // In free spins the win is credited here only on machines whose traits ask for it at once; on
    // the others this method leaves the chips as they are.
    bool credits = !freeSpinMode || creditsInFreeSpins();
    if (credits) storeChips(totalScore + currentWin, ChipsSource::Win);
    // Other machines count the coins up only outside free spins and with a non-zero step. Machines
    // that credit free spin wins at once schedule the count-up whatever the mode.
    if ((addScore != 0 && !freeSpinMode) || creditsInFreeSpins()) {
        schedule(schedule_selector(GameScene::updateCoin), winCountInterval);
    }
    drawWinLine(screenIndex);

    touchHalted = true;
    scheduleOnce(schedule_selector(GameScene::unHalt), 0.75f);
    celebrate();

    if (topBar && currentWin != 0) {
        // Lengthens the pause after the spin by the same half second that the top bar's label
        // waits. The win is captured by value, so the label shows this win even if currentWin has
        // changed by then.
        afterSpinDelay += 0.5f;
        TopBarLayer* bar = topBar;
        uint64_t win = currentWin;
        runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::CallFunc::create([bar, win]() { bar->addSurpiseBonusCoinsLbl(win); })));
    }
}

void GameScene::animateWinningSymbols(int screenIndex) {
    // Callers may pass an index that is no grid, such as the 10 that drawWinLine tests for;
    // anything outside 0 to 3 animates nothing here.
    if (!traits().classicReels || screenIndex < 0 || screenIndex >= 4) return;
    SlotScreen* screen = slotScreens[screenIndex];
    if (!screen) return;
    for (const std::vector<engine::Sprite*>& reel : screen->resultReel()) {
        for (engine::Sprite* sprite : reel) {
            // The cast passes over null entries and sprites that are not QMElemnt.
            if (auto* element = dynamic_cast<QMElemnt*>(sprite)) element->animateNow();
        }
    }
}

void GameScene::drawWinLine(int screenIndex) {
    if (slotScreens[0] && slotScreens[0]->payLineNode) {
        // Once the first grid has a pay line node, the index is clamped and not rejected: 10 draws
        // on grid 3 and -1 on grid 0. The container branch below instead draws nothing for 10.
        int s = std::max(0, std::min(screenIndex, 3));
        if (slotScreens[s]) {
            drawLineOverReels(slotScreens[s]->payLineNode, slotScreens[s]->payLinePoints,
                              kWinLineColour);
        }
    } else if (traits().containerWinLine && reelsContainer && screenIndex != 10) {
        drawLineOverReels(reelsContainer->winLineNode, reelsContainer->winLinePoints,
                          kWinLineColour);
    }
}

void GameScene::celebrate() {
    const int kind = SpinRules::celebrationKind(currentWin, totalBet);
    // False both when the win is too small for a celebration and when the server has switched that
    // kind off. winSound gets the result, so the sound can depend on whether an overlay is really
    // on screen.
    bool shows = kind != 0 && setBigWinAnimation(kind);
    int sound = SpinRules::winSound(currentWin, totalBet, shows);
    // Only the coin sound is replaced by the machine's own file; wins that earn another sound keep
    // it. The path is the resource root, the machine's folder and "/staticWin".
    if (sound == kCoinsSound && traits().staticWinSound && application) {
        char path[512];
        std::snprintf(path, sizeof path, "%s%s/staticWin", application->machineResourceRoot.c_str(),
                      machineFolderName(machineCode));
        playSound(kCustomWinSound, false, path, true);
    } else {
        playSound(sound, sound == kCoinsSound, "sounds/", false);
    }
}

// One tick of the win count-up. The last step is clamped: a win of 250 with a step of 100 shows
// 100, 200 and then 250, not 300. That tick also ends the timer and formats the label as final
// instead of counting.
void GameScene::updateWinCoin(float) {
    displayedWin += addWin;
    bool counting = true;
    if (displayedWin >= currentWin) {
        displayedWin = currentWin;
        unschedule(schedule_selector(GameScene::updateWinCoin));
        counting = false;
    }
    setWinLabel(counting);
}

void GameScene::updateCoin(float) {
    displayedScore += addScore;
    // Also catches a display that is already above the total, which snaps back to totalScore.
    // Reaching the total is what silences the coin sounds, so a count-up cut short has to stop
    // them some other way.
    if (displayedScore >= totalScore) {
        displayedScore = totalScore;
        unschedule(schedule_selector(GameScene::updateCoin));
        for (int id = kCoinsSound; id <= kLastCoinSound; ++id) stopSound(id);
        if (topBar) topBar->updateUserCurrentCoins(0);
    }
    if (topBar && topBar->coinLabel) {
        topBar->coinLabel->setString(YQUtils::getNumString(displayedScore, false)->getCString());
    }
}

// Writes the displayed win to the bottom bar and, while a celebration is up, to its amount too.
// The bar's label is created on first use: until a child with kWinLabelTag exists the call ends in
// buildWinLabel.
void GameScene::setWinLabel(bool counting) {
    std::string text = YQUtils::getNumString(displayedWin, counting)->getCString();
    if (!bottomBar) return;
    if (auto* value = dynamic_cast<engine::Label*>(bottomBar->getChildByTag(kWinLabelTag))) {
        value->setString(text);
        // The overlay and the amount inside it share one tag. The first lookup searches the
        // scene's children and the second the overlay's, so they do not clash.
        engine::Node* overlay = getChildByTag(kCelebrationTag);
        auto* amount = overlay
                           ? dynamic_cast<engine::Label*>(overlay->getChildByTag(kCelebrationTag))
                           : nullptr;
        if (amount) {
            amount->setString(text);
            // Shrinks the amount in steps of 0.01 until it fits 90% of the visible width. Text
            // 2000 wide at scale 0.7 takes 1400; on a screen 1280 wide the limit is 1152, so it
            // ends at 0.57. The lower bound of 0.01 ends the loop for a label still at scale 0,
            // and nothing here enlarges it again.
            while (amount->getScale() > 0.01f &&
                   amount->getContentSize().width * amount->getScale() > 0.9f * visibleSize.width) {
                amount->setScale(amount->getScale() - 0.01f);
            }
        }
        return;
    }
    buildWinLabel(text);
}

// Needs a non-null bottomBar, which setWinLabel has checked.
void GameScene::buildWinLabel(const std::string& text) {
    const engine::Size& bar = bottomBar->getContentSize();
    engine::Label* caption = engine::Label::createWithTTF("WIN", "fonts/GEORGIAB.TTF", 25);
    engine::Label* placeholder =
        engine::Label::createWithTTF("00,000,000,000", "fonts/DS-DIGIT.TTF", 60);
    engine::Label* value = engine::Label::createWithTTF(text, "fonts/DS-DIGIT.TTF", 60);
    // Nothing has been added yet, so if one label fails to load the bar stays unchanged and the
    // next setWinLabel tries again.
    if (!caption || !placeholder || !value) return;
    float shift = traits().winLabelShift;
    const engine::Size& captionSize = caption->getContentSize();
    caption->setColor(engine::Color3B::YELLOW);
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The placeholder starts one caption width to the right of this centre, which puts its left
    // edge at the bar's middle plus the shift. For a bar 600 wide, a caption 50 wide and no shift,
    // the caption centres on 250 and the placeholder begins at 300.
    caption->setPosition(visibleOrigin.x + bar.width / 2 - captionSize.width + shift,
                         visibleOrigin.y + captionSize.height);
    bottomBar->addChild(caption, 3);
    // A faint row of zeros that fixes the width of the number field.
    placeholder->setOpacity(50);
    placeholder->setAnchorPoint(engine::Vec2(0, 0.5f));
    placeholder->setPosition(caption->getPositionX() + captionSize.width,
                             visibleOrigin.y + bar.height / 2);
    bottomBar->addChild(placeholder, 3, kWinPlaceholderTag);
    // Anchored by its right edge to the placeholder's right end, so the digits grow leftwards and
    // the last one stays put while the win counts up.
    value->setAnchorPoint(engine::Vec2(1, 0.5f));
    value->setPosition(placeholder->getPositionX() + placeholder->getContentSize().width,
                       visibleOrigin.y + placeholder->getPositionY());
    bottomBar->addChild(value, 3, kWinLabelTag);
}

void GameScene::setScoreLabel() {
    if (topBar) topBar->updateUserCurrentCoins(0);
}

// Finishes the count-up at once. Both timers are stopped and the displayed figures jump to their
// targets. Because updateCoin no longer reaches its last tick, which silences the coin sounds, the
// effects are stopped here first.
void GameScene::unwaitWinIncrement() {
    playSound(kStopAllEffects, false, "", false);
    unschedule(schedule_selector(GameScene::updateWinCoin));
    unschedule(schedule_selector(GameScene::updateCoin));
    displayedWin = currentWin;
    displayedScore = totalScore;
    setWinLabel(false);
    if (topBar) topBar->updateUserCurrentCoins(0);
    touchHalted = false;
    // Held only briefly: AgainHalt is scheduled for a tenth of a second later.
    skipHalted = true;
    scheduleOnce(schedule_selector(GameScene::AgainHalt), 0.1f);
}

void GameScene::waitAndRemoveBigWinTag(float) {
    removeChildByTag(kCelebrationTag);
    PopUps* popups = PopUps::getInstance();
    // A waiting popup takes precedence over the review request. isReviewPending stays set in that
    // case, so the request is made on a later call that finds the queue empty.
    if (!popups->popupQueue.empty()) {
        popups->showPopUpAccToIndex(popups->popupQueue.front());
    } else if (isReviewPending) {
        char now[32];
        std::snprintf(now, sizeof now, "%lld", static_cast<long long>(engine::Clock::time()));
        // Written before the upload so that the data sent to the server already holds the new
        // time, kept as decimal text.
        customData()[CustomDataKey::bribe_rating_time] = engine::Value(std::string(now));
        ServerData::getInstance()->updateCustomDataOnServer();
        SendMessageWithParams("googleInAppReview", engine::Value());
        isReviewPending = false;
    }
    // Comes after the overlay's removal, since textures its sprites still held would not count as
    // unused.
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

// A repeating check that waits for the win to finish counting before the next automatic spin. It
// does nothing while the count runs and unschedules itself as soon as it ends, so at most one spin
// follows from it.
void GameScene::checkUnTillWinIncrementStop(float) {
    if (isWinCounting()) return;
    unschedule(schedule_selector(GameScene::checkUnTillWinIncrementStop));
    // Only for a spin auto-spin still owns: the player may have stopped it, run out or opened
    // a popup while the win counted.
    if (!isAutoSpinning || haveReversal || (application && application->getshowingScreen())) {
        return;
    }
    // Tested only now, after the win has finished counting. If the coins fall short, automatic
    // spinning is ended instead of starting a spin that cannot be paid for.
    if (!coinsCoverSpin()) {
        storeChips();
        setInsufficientPage();
        removeAutoSpinning();
        return;
    }
    spinAutomatically();
}

// Puts up the celebration overlay and returns whether it did; when the server has switched this
// kind off it returns false with nothing added. The amount starts as "0" and is filled by
// setWinLabel as the win counts, and waitAndRemoveBigWinTag takes the overlay down by its tag.
bool GameScene::setBigWinAnimation(int kind) {
    if (!SpinRules::celebrationEnabled(ServerData::getInstance()->getserver_win_animation_control(),
                                       kind)) {
        return false;
    }
    const float width = visibleSize.width;
    const float height = visibleSize.height;
    const engine::Vec2 origin = visibleOrigin;
    engine::LayerColor* overlay = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160));
    addChild(overlay, 76, kCelebrationTag);
    setTouchSwallowing(overlay);

    const char* titleImage = kind == SpinRules::kGrandWin  ? "GameButtons/grand_win_text.png"
                             : kind == SpinRules::kMegaWin ? "GameButtons/mega_win_text.png"
                                                           : "GameButtons/big_win_text.png";
    engine::Sprite* title = engine::Sprite::create(titleImage);
    float amountX = origin.x + width / 2;
    if (Particle2D_On_3D* shower = Particle2D_On_3D::createWithTotalParticles(20)) {
        shower->setSpeed(1000);
        engine::Vec2 gravity = shower->getGravity();
        shower->setGravity(engine::Vec2(gravity.x, gravity.y * 8));
        // The shower is spread across the title's drawn width, 0.9 being the scale the title grows
        // to. If the title image did not load, the spread is 0 and all particles start from one
        // point.
        float titleWidth = title ? title->getContentSize().width * 0.9f : 0;
        shower->setPosVar(engine::Vec2(titleWidth / 2, 0));
        shower->setAutoRemoveOnFinish(true);
        shower->setPosition(amountX, origin.y - 100);
        overlay->addChild(shower);
    }
    if (title) {
        title->setPosition(origin.x + width / 2, origin.y + 0.6f * height);
        title->setScale(0);
        // The shake repeats for ever, so it runs as an action of its own beside the growth. Equal
        // moves of 3 right and 3 left keep the title from drifting.
        title->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.03f, engine::Vec2(3, 0)),
                                     engine::MoveBy::create(0.03f, engine::Vec2(-3, 0)))));
        if (kind == SpinRules::kGrandWin) {
            // The bullets wait until the title has reached full size, half a second in. The action
            // belongs to the title, which is a child of the overlay it captures.
            title->runAction(engine::Sequence::create(
                engine::ScaleTo::create(0.5f, 0.9f),
                engine::CallFunc::create([this, overlay]() { fireGrandWinBullets(overlay); })));
        } else {
            title->runAction(engine::ScaleTo::create(0.5f, 0.9f));
        }
        overlay->addChild(title);
    }
    engine::Label* amount = engine::Label::createWithBMFont("fonts/font_new2-export.fnt", "0");
    if (amount) {
        float y = kind == SpinRules::kGrandWin ? 0.25f : 0.35f;
        amount->setPosition(amountX, origin.y + y * height);
        amount->setScale(0);
        amount->runAction(engine::ScaleTo::create(0.5f, 0.7f));
        // Carries the same tag as the overlay, which is how setWinLabel finds it.
        overlay->addChild(amount, 0, kCelebrationTag);
    }
    return true;
}

// Sends one bullet in from each side at mid-height. On a screen 1000 wide with its origin at 0,
// the left one flies from just outside the edge to 240 and the right one to 740; both then creep
// 10 further to the right, to 250 and 750.
void GameScene::fireGrandWinBullets(engine::Node* overlay) {
    const float width = visibleSize.width;
    const float x0 = visibleOrigin.x;
    const float y = visibleOrigin.y + visibleSize.height / 2;
    for (int side = 0; side < 2; ++side) {
        engine::Sprite* bullet = engine::Sprite::create("GameButtons/bullet.png");
        if (!bullet) continue;
        bool left = side == 0;
        float half = bullet->getContentSize().width / 2;
        if (left) bullet->setFlippedX(true);
        // Half the bullet's width beyond the edge, so that with a centred anchor it starts just
        // out of view.
        bullet->setPosition(left ? x0 - half : x0 + width + half, y);
        float stop = left ? 0.24f : 0.74f;
        float creep = left ? 0.25f : 0.75f;
        bullet->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.375f, engine::Vec2(x0 + stop * width, y)),
            engine::CallFuncN::create([left, half](engine::Node* node) {
                engine::ParticleSystemQuad* burst =
                    engine::ParticleSystemQuad::create("GameButtons/particle_texture.plist");
                if (!burst) return;
                // At the inner tip: the left bullet's right end, the right one's left end.
                burst->setPosition(node->getContentSize().width / 2 + (left ? half : -half),
                                   node->getContentSize().height / 2);
                // Added to the bullet and not to the overlay, so the burst moves along during the
                // slow creep.
                node->addChild(burst);
            }),
            engine::MoveTo::create(0.5f, engine::Vec2(x0 + creep * width, y))));
        overlay->addChild(bullet);
    }
}

// Old effects are cleared first, even when the machine is not one that gets new ones. The effects
// go round the windows of the first grid whatever screen index is passed: 2402 adds sparks, 2403 a
// glow, and another kind only clears.
void GameScene::setWinAnimation(int kind, int /*screenIndex*/) {
    removeAnimations();
    if (!traits().classicReels || !slotScreens[0]) return;
    SlotScreen* screen = slotScreens[0];
    std::vector<Reel*> reels = screen->getBlurReels();
    const engine::Vec2 dimensions = screen->getReelDimentions();
    const float screenScale = screen->getScale();
    ZXKResizer* scaler = ZXKResizer::getInstance();
    for (size_t i = 0; i < reels.size(); ++i) {
        engine::Node* window = reels[i] ? reels[i]->getParent() : nullptr;
        if (!window) continue;
        // Corrects for a scaled grid, whose columns spread out from the third reel. With a scale
        // of 1.2 and reels 100 wide, reel 0 moves 40 to the left, reel 2 stays and reel 4 moves 40
        // to the right; at scale 1 the correction is 0.
        engine::Vec2 centre(window->getPositionX() + screen->getPositionX() -
                                (2.0f - float(i)) * (screenScale - 1) * dimensions.x,
                            window->getPositionY() + screen->getPositionY());
        engine::Size size(dimensions.x * screenScale, dimensions.y * screenScale);
        if (kind == 2402) {
            addWinSparks(centre, size, scaler);
        } else if (kind == 2403) {
            addWinGlow(centre, screen, scaler);
        }
    }
}

void GameScene::addWinSparks(const engine::Vec2& centre, const engine::Size& size,
                             ZXKResizer* scaler) {
    const MachineTraits::SparkLook* look = traits().sparks;
    const float left = centre.x - size.width / 2;
    const float right = centre.x + size.width / 2;
    const float bottom = centre.y - size.height / 2;
    const float top = centre.y + size.height / 2;
    // Corner and slide of each emitter: round the window's edge.
    const engine::Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    // Each slide ends at the corner where the next emitter starts, so four emitters cover the
    // whole edge. For a window of 200 by 300 centred on (500, 400), the first runs from (400, 250)
    // to (600, 250), the second's corner.
    const engine::Vec2 slides[4] = {
        {size.width, 0}, {0, size.height}, {-size.width, 0}, {0, -size.height}};
    // Looked up again only while the image does not load.
    engine::Texture2D* star = nullptr;
    for (int k = 0; k < 4; ++k) {
        engine::ParticleSun* sparks = engine::ParticleSun::create();
        if (!sparks) continue;
        if (look && look->star) {
            if (!star)
                star = engine::Director::getInstance()->getTextureCache()->addImage("star.png");
            sparks->setTexture(star);
        }
        // Without a look the emitter keeps its preset colours. With one, ownStart and ownEnd keep
        // the preset start or end colour separately.
        if (look && !look->ownStart) sparks->setStartColor(look->start);
        if (look && !look->ownEnd) sparks->setEndColor(look->end);
        addChild(sparks);
        if (scaler) scaler->setFinalScaling(sparks);
        // Multiplies the scale the resizer has left instead of replacing it, so this must come
        // after setFinalScaling.
        sparks->setScale(sparks->getScale() * (look ? look->scale : 1.0f));
        sparks->setPosition(corners[k]);
        engine::MoveBy* slide = engine::MoveBy::create(0.3f, slides[k]);
        // The reverse move brings the emitter back to its corner every 0.6 seconds, so the repeat
        // never wanders off the window.
        sparks->runAction(engine::RepeatForever::create(
            engine::Sequence::create(slide, engine::MoveBy::create(0.3f, slides[k] * -1.0f))));
        // The sparks are children of the scene, not of the grid, so removeAnimations can find them
        // only through this list.
        animNodeVec.push_back(sparks);
    }
}

void GameScene::addWinGlow(const engine::Vec2& centre, SlotScreen* screen, ZXKResizer* scaler) {
    const char* image = traits().glowImage;
    engine::Sprite* glow = image ? engine::Sprite::create(image) : nullptr;
    // A machine without a glow image, or one whose image does not load, simply shows no glow.
    if (!glow) return;
    addChild(glow);
    if (scaler) scaler->setFinalScaling(glow);
    // A scaled grid or, failing that, a scaled reel container overrides what setFinalScaling
    // chose; with both at scale 1 the resizer's value stands.
    if (screen->getScale() != 1) {
        glow->setScale(screen->getScale());
    } else if (reelsContainer && reelsContainer->getScale() != 1) {
        glow->setScale(reelsContainer->getScale());
    }
    glow->setPosition(centre);
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(0.3f, 100), engine::FadeTo::create(0.3f, 255))));
    animNodeVec.push_back(glow);
}

void GameScene::removeAnimations() {
    // A grid that has stopped asks every frame while the others still roll.
    if (!animNodeVec.empty()) removeAllOf(animNodeVec);
}

void GameScene::removeMegaWinAnimation() {
    removeChildByTag(kMegaWinTag);
}
