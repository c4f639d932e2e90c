// The Power Respin round of machine 2028: the trigger, the sticky icons, the respins and the
// end of the round.
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFObject.h"
#include "machines/reel_view/JackpotHandler.h"
#include "machines/reel_view/JackpotView.h"
#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReel.h"
#include "machines/reel_view/QMReelView.h"
#include "machines/reel_view/QMReelsContainer.h"
#include "machines/reel_view/ZXKPowerRespin.h"

namespace {

using Rules = ZXKPowerRespinRules;

// Played once for each icon that newly sticks, so a stop with three new icons asks for it three
// times.
constexpr int kStickSound = 1031;
constexpr int kGrandSound = 1053;

// Group 2 of a column holds the icons kept during the round, so a match here means that the place
// is already taken.
bool hasStickyRow(const QMReel* column, int row) {
    for (const QMCElement* element : column->getElements(2)) {
        if (element->position == row) return true;
    }
    return false;
}

}  // namespace

// Reads the window as five rows a reel, so reel 2, row 3 is entry 13. Entries past the end of a
// short window are skipped, and three icons anywhere in the visible rows are enough.
bool ZXKPowerRespin::isCheckActivatePowerRespinRound() {
    int count = 0;
    for (int reel = 0; reel < 3; ++reel) {
        for (int row : visibleRows) {
            const size_t at = static_cast<size_t>(reel * Rules::kRows + row);
            if (at >= matrix->window.size()) continue;
            const QMCElement* element = matrix->window[at];
            // The elements of a draw always stand where the window says.
            if (element->reel != reel || element->row != row) continue;
            count += Rules::isPower(element->kindCode);
        }
    }
    return count >= 3;
}

// Takes the result of one stop: decides whether a round starts or goes on, prepares the counter,
// then leaves the rest to addPowerElementViewOnReel, which sticks the icons and either spins again
// or ends the round. Answers false in free-spin mode, on a window shorter than 15 codes, and
// outside a round with two icons or fewer.
bool ZXKPowerRespin::getPostStopPowerRespinRotating() {
    // Has to restart from zero at this stop, because addPowerElementViewOnReel adds 3 again for a
    // column that was already full.
    stickyCount = 0;
    totalFreeSpinScore = 0;
    if (freeSpinMode) return false;
    const std::vector<int> window = windowCodes();
    if (window.size() < static_cast<size_t>(Rules::kWindow)) return false;
    const int n = round.newIcons(window.data());
    if (!powerRespinActive && n <= 2) return false;
    // One new icon is enough to refill the respins: with 1 left and one icon landing, the counter
    // returns to 3.
    if (powerRespinActive && n >= 1) {
        respinsLeft = Rules::kRespins;
        engine::Node* counter =
            counterPanelSprite ? counterPanelSprite->getChildByTag(kRoundCounterTag) : nullptr;
        if (auto* label = counter ? dynamic_cast<engine::Label*>(
                                        counter->getChildByTag(kRoundCounterLabelTag))
                                  : nullptr)
            label->setString("3");
    }
    // First stop of a round. The flag must be up before the icons are stuck, since
    // addPowerElementViewOnReel returns at once without it.
    if (!powerRespinActive) {
        totalJackScore = 0;
        powerRespinActive = true;
        respinsLeft = Rules::kRespins;
        stickyCount = 0;
        wildAnimating = true;
        matrix->roundActive = true;
        ++roundsPlayed;
        spinStartedRound = true;
        roundPrizeText.clear();
        lastRoundFreeSpins = 0;
        for (engine::Sprite* icon : centreIcons) {
            icon->stopAllActions();
            icon->setOpacity(0);
        }
        if (counterPanelSprite) {
            // A counter from an earlier round goes first, because the later lookups by tag expect
            // one child with kRoundCounterTag.
            counterPanelSprite->removeChildByTag(kRoundCounterTag);
            engine::Sprite* counter = engine::Sprite::createWithSpriteFrameName("power_spin_left.png");
            if (!counter) counter = engine::Sprite::create();
            const engine::Size panel = counterPanelSprite->getContentSize();
            counter->setPosition(panel.width / 2, panel.height / 2);
            counter->setTag(kRoundCounterTag);
            engine::Label* label = engine::Label::createWithTTF(std::to_string(respinsLeft),
                                                                "fonts/arial_black.ttf", 37.5f);
            if (label) {
                const engine::Size size = counter->getContentSize();
                label->setPosition(0.5f * size.width, 0.6f * size.height);
                label->setColor(engine::Color3B(247, 247, 58));
                counter->addChild(label, 1, kRoundCounterLabelTag);
            }
            counterPanelSprite->addChild(counter);
        }
    }
    addPowerElementViewOnReel(0);
    // Still true when the call above has just ended the round, because finishPowerRespinRound does
    // not clear the flag itself.
    return powerRespinActive;
}

// Records new icons twice: in round, which decides the respins, and on the reel as a view with a
// kept element in its column. The parameter is ignored; the reels are handled together.
void ZXKPowerRespin::addPowerElementViewOnReel(int) {
    if (!powerRespinActive) return;
    const std::vector<int> window = windowCodes();
    std::vector<int64_t> values(window.size(), 0);
    for (size_t i = 0; i < matrix->window.size(); ++i)
        values[i] = matrix->window[i]->getBonusElementValue();
    // The rules keep the same places; their count decides the respins.
    round.active = true;
    // With round.active set, step does not ask for three icons again. A new icon sets its
    // respinsLeft to 3, none leaves it as it was, and nine stuck icons force it to 0.
    round.step(window.data(), values.data());
    respinsLeft = round.respinsLeft;
    for (QMReelView* reel : reelViews) {
        const int r = reel->reelIndex;
        QMReel* column = static_cast<size_t>(r) < matrix->columns.size()
                             ? matrix->columns[static_cast<size_t>(r)]
                             : reel->getModel();
        for (int row : visibleRows) {
            if (static_cast<size_t>(row) >= reel->resultViews.size()) continue;
            QMElementView* v = reel->resultViews[static_cast<size_t>(row)];
            const size_t at = static_cast<size_t>(r * Rules::kRows + row);
            QMCElement* e = at < matrix->window.size() ? matrix->window[at] : nullptr;
            // A power icon drawn on an occupied place is passed over, so the first icon keeps its
            // value and no second view is stacked on it.
            if (e && Rules::isPower(e->kindCode) && column && !hasStickyRow(column, row)) {
                QMElementView* sticky =
                    QMElementView::initWithFrameAndNumber(v->getPosition(), e->kindCode, false, 0, "");
                QMCElement* kept = QMCElement::initWithNumber(e->kindCode, 99, false);
                if (sticky && kept) {
                    sticky->reelIndex = v->reelIndex;
                    sticky->rowIndex = v->rowIndex;
                    sticky->baseX = v->baseX;
                    // The view's element and the kept one are separate objects, so the drawn
                    // icon's value has to be written to both.
                    sticky->getElement()->setBonusElementValue(e->getBonusElementValue(), true);
                    kept->setBonusElementValue(e->getBonusElementValue(), true);
                    kept->setPosition(row);
                    column->addElement(2, kept);
                    playEffect(kStickSound);
                    reel->addChild(sticky, row);
                    sticky->refreshImage("", false);
                    sticky->setLocalZOrder(row);
                    reel->stickyViews.push_back(sticky);
                    applyGafAnimation(sticky, e->kindCode);
                    // From two icons up, lower rows are drawn over upper ones: row 3 gets 12, row
                    // 2 gets 10 and row 1 keeps its row number.
                    if (column->getElements(2).size() > 1) {
                        for (QMElementView* view : reel->stickyViews) {
                            if (view->rowIndex == 3) view->setLocalZOrder(12);
                            if (view->rowIndex == 2) view->setLocalZOrder(10);
                        }
                    }
                }
            }
            tintResult(v, true, 0.1f);
        }
        // Partly filled columns add nothing: stuck icons of 3, 3 and 2 give 6, so 9 means a full
        // grid.
        if (column && column->getElements(2).size() >= 3) {
            column->held = true;
            if (reel->getModel()) reel->getModel()->held = true;
            stickyCount += 3;
        }
    }
    if (reelsContainer && reelsContainer->dimLayer) reelsContainer->dimLayer->setVisible(true);
    if (stickyCount >= 9) {
        respinsLeft = 0;
        totalJackScore = 0;
    } else if (respinsLeft >= 1) {
        round.respinsLeft = respinsLeft;
        // While respins remain, the next spin starts a second later, and the return below keeps
        // this stop away from the finishing code.
        runAfter(1.0f, [this] {
            if (foreground) foreground->removeChildByTag(kActivationTag);
            spin();
            setSpinButtonTextures(true);
        });
        return;
    }
    engine::Node* counter =
        counterPanelSprite ? counterPanelSprite->getChildByTag(kRoundCounterTag) : nullptr;
    if (auto* label = counter ? dynamic_cast<engine::Label*>(
                                    counter->getChildByTag(kRoundCounterLabelTag))
                              : nullptr) {
        if (respinsLeft >= 0) label->setString(std::to_string(respinsLeft));
    }
    finishPowerRespinRound();
}

// Closes the round after its last stop. It counts the kept icons anew, since stickyCount has
// covered full columns alone: columns of 3, 2 and 1 give 6 here, against 3 before.
void ZXKPowerRespin::finishPowerRespinRound() {
    isRolling = true;
    freeSpinCount = 0;
    totalJackScore = 0;
    roundWin = 0;
    wildAnimating = true;
    int total = 0;
    for (QMReel* column : matrix->columns) total += static_cast<int>(column->getElements(2).size());
    // Stopped before tierValue reads the grand's value below; keep this order.
    if (jackpotHandler) jackpotHandler->stopJackpot();
    popupShowing = false;
    // Nine icons win the grand. The flag goes up before the animation starts because the callback
    // lowers it; raised afterwards, it could stay up for good.
    if (total > 8) {
        totalJackScore = 0;
        popupShowing = true;
        grandValue = tierValue(Rules::kGrandTier);
        animatePopUpGafAnim(nullptr, "grand", 1, grandValue, [this] { popupShowing = false; });
        playEffect(kGrandSound);
    }
    stickyCount = total;
    schedule(schedule_selector(ZXKPowerRespin::checkRomovePopUp), 0.1f);
}

// Gives 0 without a handler or a view for the tier. A negative tier, such as the -1 of tierOf,
// becomes a huge index through the cast and gives 0 too.
uint64_t ZXKPowerRespin::tierValue(int tier) const {
    if (!jackpotHandler || static_cast<size_t>(tier) >= jackpotHandler->views.size()) return 0;
    return jackpotHandler->views[static_cast<size_t>(tier)]->getcurrentValue();
}
