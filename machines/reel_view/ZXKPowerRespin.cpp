/*
 * Runs the base game of the machine, from the press of the spin button to the paid line. A spin
 * takes the bet, draws a window of codes, hands its elements to the views and schedules the reel
 * stops; once the reels have landed, either the respin round takes over or the lines are paid and
 * shown in turn. The matrix window is the shared source for the views, the stop delays and the
 * pay, so it has to be final before they read it. The respin and free-spin flags decide at nearly
 * every step which parts of that path apply.
 */
#include "machines/reel_view/ZXKPowerRespin.h"

#include <algorithm>

#include "app/GameApplication.h"
#include "app/YQUtils.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "lobby/TopBarLayer.h"
#include "machines/reel_view/JackpotHandler.h"
#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReel.h"
#include "machines/reel_view/QMReelView.h"
#include "machines/reel_view/QMReelsContainer.h"

namespace {

using Rules = ZXKPowerRespinRules;

constexpr int kPowerLandingSound = 1059;
// Rows sit half a symbol apart with row 2 on the centre, so the five rows together span two symbol
// heights between their centres.
constexpr float kRowHeights[5] = {1, 0.5f, 0, -0.5f, -1};

ReelViewMachine::Layout machineLayout(int code) {
    ReelViewMachine::Layout layout;
    layout.code = code;
    layout.capacity = 4;
    layout.windowSize = Rules::kWindow;
    layout.columns = 3;
    layout.rows = Rules::kRows;
    // The middle line, as the tools read a reel-view machine's line.
    layout.lineIndex[0] = 2;
    // Window indexes run reel by reel, reel * rows + row: the middle row of reel 1 is 1 * 5 + 2 =
    // 7.
    layout.lineIndex[1] = 7;
    layout.lineIndex[2] = 12;
    layout.strip = Rules::kStrip;
    layout.weights = Rules::kWeights;
    layout.codes = Rules::kCodes;
    layout.codeCount = 13;  // 2103 is not one of its symbols
    layout.excitementDelay = 4.9f;
    layout.winControl = false;
    layout.curve[0] = 60;
    layout.curve[1] = 0;
    layout.curve[2] = -60;
    return layout;
}

}  // namespace

ZXKPowerRespin* ZXKPowerRespin::create(int code) {
    return engine::createAndInit<ZXKPowerRespin>(engine::ctor(code));
}

engine::Scene* ZXKPowerRespin::createScene(int code) {
    return createReelViewScene<ZXKPowerRespin>(code);
}

ZXKPowerRespin::ZXKPowerRespin(int code) : ReelViewMachine(machineLayout(code)) {
    payLineCount = Rules::kLines;
    dataInitialization2028();
    changeTotalProbabilities();
}

float ZXKPowerRespin::rowOffset(int row, float, float symbolHeight) const {
    return kRowHeights[row] * symbolHeight;
}

int ZXKPowerRespin::startCode(int reel, int row) const {
    return Rules::kInitialWindow[reel * Rules::kRows + row];
}

// The middle row of the outer reels is nudged towards the centre reel; the other rows keep the
// reel's own x.
float ZXKPowerRespin::rowShiftX(int reel, int row) const {
    if (row != 2) return 0;
    return reel == 0 ? 5.5f : reel == 2 ? -5.9f : 0;
}

// Gives an empty list while there is no matrix, which is why the callers here compare the size or
// the index before they read a code.
std::vector<int> ZXKPowerRespin::windowCodes() const {
    return matrix ? matrix->windowCodes() : std::vector<int>();
}

int64_t ZXKPowerRespin::getBonusNos() {
    return Rules::coinValue(engine::Random::next31(), currentBet);
}

int ZXKPowerRespin::getFreeSpinNos() {
    return Rules::freeSpinAward(engine::Random::next31());
}

// The delay runs as an action on a helper node of its own, so it does not depend on the actions of
// the reels or sprites. The node is a child of the scene and is returned as the handle of the
// pending step.
engine::Node* ZXKPowerRespin::runAfter(float seconds, const std::function<void()>& step) {
    engine::Node* node = engine::Node::create();
    addChild(node);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                             engine::CallFunc::create([this, node, step] {
                                                 // The extra reference keeps the node alive after it
                                                 // has left the scene, until step has returned.
                                                 node->retain();
                                                 removeAuxiliary(node);
                                                 step();
                                                 node->release();
                                             })));
    return node;
}

void ZXKPowerRespin::removeAuxiliary(engine::Node* node) {
    if (node->getParent()) node->removeFromParent();
}

void ZXKPowerRespin::setSpinButtonTextures(bool autoSpin) {
    if (!spinButton) return;
    const char* normal = autoSpin ? "GameButtons/BottomButtons/auto_spin.png"
                                  : "GameButtons/BottomButtons/spin.png";
    const char* pressed = autoSpin ? "GameButtons/BottomButtons/auto_spin_pressed.png"
                                   : "GameButtons/BottomButtons/spin_pressed.png";
    spinButton->loadTextures(normal, pressed, pressed);
    if (auto* glow = dynamic_cast<engine::Sprite*>(spinButton->getChildByTag(2318)))
        glow->setTexture("glow_white.png");
}

// Clears the previous result, takes the bet where one is due and sets the reels rolling. Free
// spins and respins cost nothing. The bet taken is the total over the lines, while line wins
// multiply currentBet alone.
void ZXKPowerRespin::spin() {
    for (engine::Sprite* line : payLineSprites) {
        // Stopping the sprites' actions also ends the pay line cycle, whose callback would
        // otherwise go on stepping through the lists emptied below.
        line->stopAllActions();
        line->setOpacity(0);
    }
    std::fill(std::begin(winningLineNumbers), std::end(winningLineNumbers), 0);
    winningLines.clear();
    unschedule(schedule_selector(GameScene::updateWinCoin));
    // Respins belong to the spin that started the round, so the credit mark and the round flag
    // stay as that spin left them.
    if (!powerRespinActive) {
        creditedAtSpin = creditedTotal;
        spinStartedRound = false;
    }
    if (!freeSpinMode && !powerRespinActive) {
        if (totalScore < static_cast<uint64_t>(totalBetOf())) {
            setInsufficientPage();
            removeAutoSpinning();
            return;
        }
        deductBet(static_cast<int>(totalBetOf()));
    }
    // The count-up was unscheduled above and may have been cut short, so the label jumps to the
    // real score.
    if (displayedScore != totalScore) {
        displayedScore = totalScore;
        setScoreLabel();
    }
    // Hides what setWinAnimation showed for a big win; pausing it as well keeps it from running on
    // unseen.
    if (foreground) {
        if (auto* outer =
                dynamic_cast<engine::GAFObject*>(foreground->getChildByTag(kOuterAnimationTag))) {
            outer->setVisible(false);
            outer->pauseAnimation();
        }
    }
    removeExcitement();
    removeAnimations();
    startSpinRolling();
}

void ZXKPowerRespin::preSpinSetup() {
    changeTotalProbabilities();
    matrix->shuffle();
}

// Draws the window for the coming stop. During the round the respin counter is moved on, in free
// spins the window is redrawn, and in an ordinary spin a false win may be tried. The views and
// stops are prepared last, because they read the window that results.
void ZXKPowerRespin::generateResult(int) {
    preSpinSetup();
    if (powerRespinActive) {
        // Taken before the round counts this draw, so the label changes only if a respin was left
        // to use up.
        const bool counted = respinsLeft > 0;
        round.respinDrawn();
        respinsLeft = round.respinsLeft;
        engine::Node* counter =
            counterPanelSprite ? counterPanelSprite->getChildByTag(kRoundCounterTag) : nullptr;
        auto* label = counter ? dynamic_cast<engine::Label*>(
                                    counter->getChildByTag(kRoundCounterLabelTag))
                              : nullptr;
        if (counted && label && respinsLeft >= 0) label->setString(std::to_string(respinsLeft));
    } else if (matrix->freeSpinsActive) {
        // At least one redraw; the cap keeps a table without an acceptable stop from hanging.
        for (int i = 0; i < Rules::kFreeSpinRedraws; ++i) {
            matrix->shuffle();
            const std::vector<int> window = windowCodes();
            // Accepts a window with at most one visible power element; if no draw meets this, the
            // last one stands.
            if (window.size() == static_cast<size_t>(Rules::kWindow) &&
                Rules::visiblePower(window.data()) < 2)
                break;
        }
    } else if (!powerRespinPending) {
        checkForFalseWin();
    }
    lineCodes(resultStops);
    lineViews.clear();
    reLayoutSlotViewElements();
    schedulePowerReelStop();
}

void ZXKPowerRespin::tintResult(QMElementView* view, bool dark, float seconds) {
    if (!view->getSprite()) return;
    // 75 on each colour channel darkens the symbol, 255 gives it back its full colour.
    const uint8_t c = dark ? 75 : 255;
    view->getSprite()->runAction(engine::TintTo::create(seconds, c, c, c));
}

// Gives each result view its element for this spin. Bonus elements get their coin values first, so
// the values are in place when the views take the elements and refresh their images.
void ZXKPowerRespin::reLayoutSlotViewElements() {
    for (QMReel* column : matrix->columns) {
        for (QMCElement* element : column->getElements(0)) {
            if (element->isBonus()) element->setBonusElementValue(getBonusNos(), true);
        }
    }
    for (size_t r = 0; r < reelViews.size(); ++r) {
        QMReelView* reel = reelViews[r];
        // A held reel shows blanks during the round instead of the codes drawn for it.
        const bool full = reel->getModel() && reel->getModel()->held && powerRespinActive;
        for (size_t k = 0; k < reel->resultViews.size(); ++k) {
            QMElementView* view = reel->resultViews[k];
            const size_t index = r * Rules::kRows + k;
            view->stopAnimation();
            view->removeAnimation();
            if (full) {
                view->setElement(QMCElement::initWithNumber(ReelViewRules::kBlank, 99, false));
            } else if (index < matrix->window.size()) {
                view->setElement(matrix->window[index]);
            }
            view->refreshImage("", false);
            view->animateOnStop = !powerRespinActive;
            tintResult(view, powerRespinActive, 0.1f);
        }
        for (QMElementView* blur : reel->strip) tintResult(blur, powerRespinActive, 0.1f);
    }
}

// Returns 0 for an incomplete window, 2 when the last reel should keep the player waiting and 1
// otherwise; during the round it does not return 2.
int ZXKPowerRespin::checkForExcitingElements() {
    const std::vector<int> window = windowCodes();
    if (window.size() < static_cast<size_t>(Rules::kWindow)) return 0;
    return !powerRespinActive && Rules::anticipation(window.data()) ? 2 : 1;
}

void ZXKPowerRespin::schedulePowerReelStop() {
    const bool anticipation = checkForExcitingElements() == 2;
    int n = 1;
    for (size_t k = 0; k < reelViews.size() && k < 3; ++k) {
        QMReelView* view = reelViews[k];
        float delay;
        if (k == 2 && anticipation) {
            delay = 4.9f + 0.4f * static_cast<float>(n);
            // The effect starts at 1.2 seconds, the moment the second reel is told to stop, and so
            // fills the long wait of the third.
            view->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.4f * static_cast<float>(n)),
                engine::CallFunc::create([this, view] {
                    playEffect(kExcitementSound);
                    engine::GAFAsset* asset = engine::GAFAsset::create(
                        assetPath() + "/reel_Excitement2/reel_Excitement0.gaf");
                    engine::GAFObject* effect = asset ? asset->createObjectAndRun(true) : nullptr;
                    if (!effect) return;
                    effect->setPosition(0, view->getContentSize().height);
                    view->addChild(effect, 3, kExcitementTag);
                })));
        } else {
            ++n;
            delay = 0.4f * static_cast<float>(n);
        }
        view->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::CallFunc::create([this, view] { stopReelSpin(view, false); })));
    }
}

// Lets a visible power element announce its landing and lengthens the bounce of the views after
// it. Outside the base game the elements land quietly.
void ZXKPowerRespin::afterLanding(QMElementView* view, float& bounce) {
    // Recorded before the early returns, so that a last reel without a power element also leaves
    // its wait.
    if (view->reelIndex == 2) lastStopWait = bounce;
    const QMCElement* element = view->getElement();
    if (!element || !Rules::isPower(element->kindCode)) return;
    // Rows 0 and 4 lie outside the visible grid, so a power element there must not give itself
    // away.
    if (view->rowIndex < 1 || view->rowIndex > 3) return;
    if (powerRespinActive || matrix->freeSpinsActive) return;
    playEffect(kPowerLandingSound);
    view->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f),
                                             engine::ScaleTo::create(0.1f, 1.0f)));
    view->runAction(engine::FadeIn::create(0.1f));
    // The views after it bounce longer, and the payment waits for the last of them.
    bounce += 0.1f;
    if (view->reelIndex == 2) lastStopWait = bounce;
}

void ZXKPowerRespin::slotDidStop(float) {
    if (stopHandled) return;
    stopHandled = true;
    powerRespinPending = false;
    if (!powerRespinActive && !freeSpinMode && isCheckActivatePowerRespinRound()) {
        powerRespinPending = true;
        removeAutoSpinning();
        if (foreground) {
            engine::GAFAsset* asset =
                engine::GAFAsset::create(assetPath() + "/PowerRespinActivated/PowerRespinActivated.gaf");
            if (engine::GAFObject* activated = asset ? asset->createObjectAndRun(true) : nullptr) {
                activated->setPosition(0, foreground->getContentSize().height);
                foreground->addChild(activated, 2, kActivationTag);
            }
            playEffect(1057);
            if (application) application->setshowingScreen(true);
            showingScreenSet = true;
            runAfter(0.7f, [this] { postStop(); });
            return;
        }
    }
    postStop();
}

void ZXKPowerRespin::postStop() {
    powerRespinPending = false;
    // When this returns true the round has taken over: the lines are not paid here, no auto spin
    // is scheduled and isRolling is left as it was.
    if (getPostStopPowerRespinRotating()) return;
    isRolling = false;
    activeScreens = 0;
    calculatePayment(true);
    // Depends on the currentWin that calculatePayment has just set: a win holds the next auto spin
    // back half a second longer.
    if (isAutoSpinning && !freeSpinMode)
        scheduleOnce(schedule_selector(GameScene::autoSpinCB), currentWin > 0 ? 1.5f : 1.0f);
}

// Reads the codes and views of each line from the window. A position outside the window becomes
// code -1, and a missing view is left out, but each line still gets its entry, so lineViews can be
// indexed by line number.
void ZXKPowerRespin::setResultPayLines() {
    lineViews.clear();
    const std::vector<int> window = windowCodes();
    for (int i = 0; i < Rules::kLines; ++i) {
        std::vector<QMElementView*> views;
        for (int r = 0; r < 3; ++r) {
            const int row = Rules::kLineRows[i][r];
            const size_t at = static_cast<size_t>(r * Rules::kRows + row);
            lineCodes2028[i][r] = at < window.size() ? window[at] : -1;
            if (static_cast<size_t>(r) < reelViews.size() &&
                static_cast<size_t>(row) < reelViews[static_cast<size_t>(r)]->resultViews.size())
                views.push_back(reelViews[static_cast<size_t>(r)]->resultViews[static_cast<size_t>(row)]);
        }
        lineViews.push_back(views);
    }
}

// Pays the stopped window, or with credit false only stores the forecast and leaves the credit and
// the winning lists alone. A credited call ends in freeSpinStep, with or without a win.
void ZXKPowerRespin::calculatePayment(bool credit) {
    setResultPayLines();
    const std::vector<int> window = windowCodes();
    if (window.size() < static_cast<size_t>(Rules::kWindow)) return;
    const Rules::LinePay pay = Rules::pay(window.data());
    const uint64_t win = static_cast<uint64_t>(int64_t(currentBet) * pay.multiple);
    if (!credit) {
        currentWinForcast = win;
        return;
    }
    int entries = 0;
    for (int i = 0; i < Rules::kLines; ++i) {
        if (pay.lines[i] <= 1) continue;
        // The two lists run in parallel: the views at entry 0 belong to the line number at entry
        // 0. Entries are appended, so the function relies on spin() having emptied the list.
        winningLines.push_back(lineViews[static_cast<size_t>(i)]);
        winningLineNumbers[entries++] = i;
        for (QMElementView* view : lineViews[static_cast<size_t>(i)]) {
            log_printf("eNumber  = %d   i = %d", view->getElement() ? view->getElement()->kindCode : -1,
                       i);
        }
    }
    currentWin = win;
    float delay = freeSpinMode ? 0.5f : 0.1f;
    if (win > 0) creditedTotal += win;
    if (win > 0 && !getChildByTag(kBigWinLabelTag)) {
        setCurrentWinAnimation(0);
        startPayLineAnim();
        // The wait leaves time to show the win: with pay.paying at 3 it is 4.7 seconds, and 6.2
        // once the win reaches 25 times currentBet.
        delay = static_cast<float>(pay.paying) + 1.7f;
        if (win >= 25 * static_cast<uint64_t>(currentBet)) delay += 1.5f;
    } else {
        // A celebration still showing takes no second one, but the win is credited all the
        // same.
        if (win > 0 && application) application->setChips(totalScore + win, ChipsSource::Win);
        removeExcitement();
        removeAnimations();
    }
    // Reported after the credit, so that the report carries the chips the win left.
    if (!freeSpinMode) checkAndSetAPopUp();
    freeSpinStep(delay);
}

// Plays the loaded animation of a code on the view. A code without one is entered as null and
// falls back to animateNow, here and on later calls.
void ZXKPowerRespin::applyGafAnimation(QMElementView* view, int code) {
    auto found = gafAssets.find(code);
    if (found != gafAssets.end() && found->second) {
        view->changeAnimation(found->second, true, 0);
        view->startAnimation(true);
        return;
    }
    if (found == gafAssets.end()) gafAssets[code] = nullptr;
    view->animateNow();
}

void ZXKPowerRespin::startPayLineAnim() {
    payLineAnimIndex = 0;
    if (!winningLines.empty()) showPayLineEntry(0);
}

// Shows one winning line for two seconds: half a second of fade in, one of hold and half a second
// of fade out. The callback at the end moves on to the next entry, so three winning lines come
// round again after six seconds.
void ZXKPowerRespin::showPayLineEntry(size_t entry) {
    for (QMElementView* view : winningLines[entry]) {
        view->setACode(ReelViewRules::kWinMark);
        // An animation already attached from an earlier turn of the cycle is started again rather
        // than built anew.
        if (view->gafObject && view->gafObject->getParent()) {
            view->startAnimation(true);
        } else if (view->getElement()) {
            applyGafAnimation(view, view->getElement()->kindCode);
        }
        view->setLocalZOrder(2);
    }
    const int line = winningLineNumbers[entry];
    // The step to the next entry hangs on the sprite's action, so a line without a sprite ends the
    // cycle here.
    if (static_cast<size_t>(line) >= payLineSprites.size()) return;
    payLineSprites[static_cast<size_t>(line)]->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5f), engine::DelayTime::create(1.0f), engine::FadeOut::create(0.5f),
        engine::CallFuncN::create([this](engine::Node* node) { payLineAnimCB(node); })));
}

void ZXKPowerRespin::payLineAnimCB(engine::Node* sprite) {
    if (auto* line = dynamic_cast<engine::Sprite*>(sprite)) line->setOpacity(0);
    // With no entries left there is nothing to reset, and the modulo below would divide by zero.
    if (winningLines.empty()) return;
    const size_t shown = static_cast<size_t>(payLineAnimIndex) % winningLines.size();
    for (QMElementView* view : winningLines[shown]) {
        view->stopAllActions();
        view->setLocalZOrder(0);
        view->stopAnimation();
    }
    ++payLineAnimIndex;
    // After the last entry the cycle starts again: it runs until the next spin.
    if (payLineAnimIndex >= static_cast<int>(winningLines.size())) payLineAnimIndex = 0;
    showPayLineEntry(static_cast<size_t>(payLineAnimIndex));
}

// Starts the cycle of centre icons from the first one. Stopping the old actions makes a repeated
// call restart the cycle instead of running a second one beside it.
void ZXKPowerRespin::sliceAlljackpotCenterIcons() {
    centreIconIndex = 0;
    // jackpotIconAnimCB takes the index modulo the number of icons without a check, so an empty
    // list must stop here.
    if (centreIcons.empty()) return;
    for (engine::Sprite* icon : centreIcons) {
        icon->stopAllActions();
        icon->setOpacity(0);
    }
    jackpotIconAnimCB(nullptr);
}

void ZXKPowerRespin::jackpotIconAnimCB(engine::Node* icon) {
    // A null icon marks the start of the cycle, which shows the current index without moving on;
    // the last icon is followed by the first.
    if (icon) {
        if (auto* shown = dynamic_cast<engine::Sprite*>(icon)) shown->setOpacity(0);
        centreIconIndex = (centreIconIndex + 1) % static_cast<int>(centreIcons.size());
    }
    centreIcons[static_cast<size_t>(centreIconIndex)]->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5f), engine::DelayTime::create(1.5f), engine::FadeOut::create(0.5f),
        engine::CallFuncN::create([this](engine::Node* node) { jackpotIconAnimCB(node); })));
}

void ZXKPowerRespin::setFalseWin() {
    // A near miss replaces the whole window, so it must not overwrite a result of the round or of
    // the free spins.
    if (freeSpinMode || powerRespinActive || powerRespinPending) return;
    ReelViewRules::SharedDraw next31;
    int window[Rules::kWindow];
    Rules::nearMiss(next31, window);
    matrix->fillMatrixWithElements(std::vector<int>(window, window + Rules::kWindow));
}

void ZXKPowerRespin::updateChangeBet(int) {
    // Works from currentBet through totalBetOf and ignores the argument, so the new bet has to be
    // set before this is called.
    if (jackpotHandler) jackpotHandler->startJackpot(totalBetOf(), Rules::kCode, 3600, false, 0.1f);
}

void ZXKPowerRespin::setWinAnimation(int kind, int) {
    removeExcitement();
    removeAnimations();
    // Only these two kinds show the outer animation, which then stays up until the next spin hides
    // it.
    if ((kind == 2402 || kind == 2403) && foreground) {
        if (auto* outer =
                dynamic_cast<engine::GAFObject*>(foreground->getChildByTag(kOuterAnimationTag))) {
            outer->setVisible(true);
            outer->resumeAnimation();
        }
    }
}

// Builds the strip of twelve symbols shown while a reel rolls. The node's height comes from the
// frame's image, and without that frame it is 0.
engine::Node* ZXKPowerRespin::constructBlurReel(QMReelView* reelView) {
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("4.png");
    const float a = frame ? frame->getContentSize().height : 0;
    engine::Node* node = engine::Node::create();
    const engine::Size size = reelView->getContentSize();
    node->setContentSize(engine::Size(size.width, 6 * a));
    node->setCascadeOpacityEnabled(true);
    for (int k = 0; k < 12; ++k) {
        QMElementView* view = QMElementView::initWithFrameAndNumber(engine::Vec2(0, 0), k + 1,
                                                                    true, 0, "");
        if (!view) continue;
        const float b = view->getContentSize().height;
        const float at = (static_cast<float>(k) + 0.5f) * b;
        // When frame and views are equally high, both branches give the same shift: the views
        // stand from -5.5 to 5.5 symbol heights, six on each side of zero.
        const float s = at >= 6 * a ? 6 * a : 6 * b;
        // Position, curve and centre are set together from the reel's own values, so the strip
        // follows the same bend as that reel.
        view->baseX = size.width * reelView->xScale;
        view->setPosition(view->baseX, at - s);
        view->setTag(k);
        view->curve = reelView->curve;
        view->centreY = size.height / 2;
        view->setCascadeOpacityEnabled(true);
        node->addChild(view);
    }
    return node;
}
