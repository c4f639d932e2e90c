/*
 * Runs a three-reel, five-row slot machine on top of ReelViewMachine, leaving the pay arithmetic
 * to Rules, which works on plain symbol codes. The constructor hands the base class a layout built
 * from the tables in Rules. When a spin is valued, calculatePayment turns the window into codes,
 * gets a Pay back and writes its marks onto the elements. The marks must be set before
 * addElementGafAnim runs, because it animates marked symbols and darkens the others. resetForSpin
 * later takes that darkening away.
 */
#include "machines/reel_view/ZXKXTremeMachine.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFObject.h"
#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReelView.h"
#include "machines/reel_view/QMReelsContainer.h"
#include "machines/reel_view/ZXKXTremeMachineRules.h"

namespace {

using Rules = ZXKXTremeMachineRules;

constexpr int kBlurCodes[7] = {1, 6, 5, 4, 2, 3, 7};
// Row offsets in symbol heights, with the paying row 2 at 0: a symbol 100 high puts rows 0 and 1
// at 105 and 55.
constexpr float kRowHeights[5] = {1.05f, 0.55f, 0, -0.55f, -1.05f};

ReelViewMachine::Layout machineLayout(int code) {
    ReelViewMachine::Layout layout;
    layout.code = code;
    layout.capacity = 4;
    layout.windowSize = Rules::kWindow;
    layout.columns = 3;
    layout.rows = Rules::kRows;
    for (int r = 0; r < 3; ++r) layout.lineIndex[r] = Rules::kLine[r];
    layout.strip = Rules::kStrip;
    layout.weights = Rules::kWeights;
    layout.codes = Rules::kCodes;
    // Must equal the number of entries in Rules::kCodes.
    layout.codeCount = 8;
    layout.excitementDelay = 4.9f;
    layout.winControl = false;
    return layout;
}

}  // namespace

ZXKXTremeMachine* ZXKXTremeMachine::create(int code) {
    return engine::createAndInit<ZXKXTremeMachine>(engine::ctor(code));
}

engine::Scene* ZXKXTremeMachine::createScene(int code) {
    return createReelViewScene<ZXKXTremeMachine>(code);
}

ZXKXTremeMachine::ZXKXTremeMachine(int code) : ReelViewMachine(machineLayout(code)) {}

void ZXKXTremeMachine::loadAnimations() {
    // The ids are the symbol codes of Rules::kCodes, all but 2148, which has no animation.
    loadAnimation(2141, "/41/41.gaf");
    loadAnimation(2142, "/42/42.gaf");
    loadAnimation(2143, "/43/43.gaf");
    loadAnimation(2102, "/2/2.gaf");
    loadAnimation(2103, "/3/3.gaf");
    loadAnimation(2104, "/4/4.gaf");
    loadAnimation(2122, "/2x/2x.gaf");
}

float ZXKXTremeMachine::rowOffset(int row, float, float symbolHeight) const {
    return kRowHeights[row] * symbolHeight;
}

int ZXKXTremeMachine::startCode(int, int row) const {
    // The reel is ignored, so all reels start with the same column.
    return Rules::kStartColumn[row];
}

float ZXKXTremeMachine::rowShiftX(int reel, int row) const {
    // Only the top and bottom rows of the two outer reels move, both towards the middle reel.
    if (row != 0 && row != 4) return 0;
    return reel == 0 ? 15.5f : reel == 2 ? -15.75f : 0;
}

engine::Node* ZXKXTremeMachine::constructBlurReel(QMReelView* reelView) {
    int previous = 0;
    // The callback holds a reference to the local previous, so blurStrip has to make its calls
    // before this method returns.
    return blurStrip(reelView, "2.png", 7, 3.5f, [&previous](int) {
        int index;
        // Draws again until the index differs from the last one, so no picture follows itself. As
        // previous starts at 0, the first picture is never index 0.
        do {
            index = static_cast<int>(engine::Random::next31() % 7);
        } while (index == previous);
        previous = index;
        return kBlurCodes[index];
    });
}

int ZXKXTremeMachine::checkForExcitingElements() {
    // Rules::excitement reads fixed positions without a bounds check, so a window that is not
    // filled yet must stop here.
    if (matrix->window.size() < static_cast<size_t>(Rules::kWindow)) return 0;
    const std::vector<int> window = matrix->windowCodes();
    return Rules::excitement(window.data());
}

void ZXKXTremeMachine::resetForSpin() {
    if (engine::Node* shadow = getChildByTag(kReelShadowTag)) {
        if (auto* anim = dynamic_cast<engine::GAFObject*>(shadow->getChildByTag(1))) {
            anim->setVisible(false);
            anim->pauseAnimation();
        }
    }
    for (QMReelView* view : reelViews) {
        for (QMElementView* result : view->resultViews) {
            // A tint of 0 seconds back to full white undoes the 75 grey that addElementGafAnim
            // left on losing symbols.
            if (result->getSprite())
                result->getSprite()->runAction(engine::TintTo::create(0, 255, 255, 255));
        }
    }
}

void ZXKXTremeMachine::afterLanding(QMElementView* view, float& seconds) {
    const QMCElement* element = view->getElement();
    if (!element || element->kindCode != Rules::kExtreme) return;
    // Rows 1 to 3 are the ones where Rules::pay counts extreme symbols, so one landing in row 0 or
    // 4 stays silent.
    if (view->rowIndex < 1 || view->rowIndex > 3) return;
    view->runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds),
                                 engine::CallFunc::create([this] { setXtremePaySound(); })));
}

void ZXKXTremeMachine::setXtremePaySound() {
    playEffect(kXtremePaySound);
}

void ZXKXTremeMachine::setFalseWin() {
    ReelViewRules::SharedDraw next31;
    int lineStops[3];
    Rules::nearMiss(next31, lineStops);
    showLineStops(lineStops);
}

int64_t ZXKXTremeMachine::getExtremeCombination(int count, bool) {
    return Rules::extremePayOf(count);
}

void ZXKXTremeMachine::calculatePayment(bool final) {
    const std::vector<int> window = matrix->windowCodes();
    if (window.size() < static_cast<size_t>(Rules::kWindow)) return;
    const Rules::Pay pay = Rules::pay(window.data());
    // Widened to 64 bits before multiplying. Three 2103 on the line with one extreme symbol beside
    // it give 20 + 1, so a bet of 100 wins 2100.
    const uint64_t win = static_cast<uint64_t>(int64_t(currentBet) * pay.multiple());
    // A forecast ends here, before any element is marked or any animation starts.
    if (!final) {
        currentWinForcast = win;
        return;
    }
    lineElements.clear();
    for (int position : Rules::kLine)
        lineElements.push_back(matrix->window[static_cast<size_t>(position)]);
    for (size_t i = 0; i < matrix->window.size(); ++i) {
        // Bit i of the marks stands for window position i, the same order as matrix->window.
        if (pay.marks & (1u << i)) matrix->window[i]->setACode(ReelViewRules::kWinMark);
    }
    currentWin = win;
    // Free-spin mode holds the machine until the jackpot is collected: only when it opens.
    if (pay.jackpot && getChildByTag(kJackpotLabelTag)) {
        freeSpinMode = true;
        checkAndAssignedXtremeJackPot();
        addElementGafAnim();
    }
    if (win > 0) {
        // Kind 10 goes to any win with an extreme pay in it, kind 0 to a win from the line alone.
        setCurrentWinAnimation(pay.extremePay >= 1 ? 10 : 0);
        addElementGafAnim();
    } else {
        removeExcitement();
        removeAnimations();
    }
    checkAndSetAPopUp();
}

void ZXKXTremeMachine::addElementGafAnim() {
    for (QMReelView* view : reelViews) {
        view->stopAllActions();
        for (QMElementView* result : view->resultViews) {
            const QMCElement* element = result->getElement();
            if (!element || element->kindCode == ReelViewRules::kBlank) continue;
            if (element->getACode() == ReelViewRules::kWinMark) {
                auto asset = gafAssets.find(element->kindCode);
                // A marked symbol without a loaded animation falls back to the view's own
                // animateNow.
                if (asset != gafAssets.end() && asset->second) {
                    result->changeAnimation(asset->second);
                    result->startAnimation(true);
                } else {
                    result->animateNow();
                }
            } else if (result->getSprite()) {
                result->getSprite()->runAction(engine::TintTo::create(0.5f, 75, 75, 75));
            }
        }
    }
}

void ZXKXTremeMachine::setWinAnimation(int kind, int) {
    // The old effects go first, so that those added below are not removed with them.
    removeExcitement();
    removeAnimations();
    if (kind == 2403) {
        for (QMReelView* view : reelViews)
            addExcitement(view, view->reelIndex == 1 ? 1 : 0, true, true);
        setReelOpacity(0);
        return;
    }
    showShadowAnimation();
    setReelOpacity(50);
}
