/*
 * Reads a reel-view machine's stake, draw, wins and features, and presses its popup buttons. The
 * functions take the common GameScene and tell the machines apart by code or by dynamic_cast;
 * where a cast does not fit, they fall back to a neutral answer or the common reckoning. The
 * reading functions take the machine as const, while collectTier and collectJackpot act on it.
 */
#include "host/ReelViewSpin.h"

#include <algorithm>
#include <cstdint>

#include "engine/MenuItem.h"
#include "engine/Touch.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "engine/ui/Button.h"
#include "machines/reel_view/ZXKMagicMultiply.h"
#include "machines/reel_view/ZXKPowerRespin.h"
#include "machines/reel_view/ZXKXTremeMachine.h"
#include "machines/reel_view/ZXKXTremeMachineRules.h"

namespace host {

namespace {

// Both must equal the tags the machine gives its jackpot view and button; otherwise collectJackpot
// finds nothing and returns 0.
constexpr int kJackpotOverlayTag = 2354;
constexpr int kJackpotCollectTag = 2202;

}  // namespace

bool ReelViewSpin::handles(int machineCode) {
    return machineCode >= 2026 && machineCode <= 2028;
}

bool ReelViewSpin::freeSpin(const GameScene* machine) {
    // 2027 answers false whatever its freeSpinMode says.
    return (machine->machineCode == 2026 || machine->machineCode == 2028) && machine->freeSpinMode;
}

int64_t ReelViewSpin::stake(const GameScene* machine) {
    const int64_t lines = dynamic_cast<const ZXKPowerRespin*>(machine) ? ZXKPowerRespinRules::kLines : 1;
    // Widened before the product, so a large bet does not overflow an int. On a machine other than
    // ZXKPowerRespin, a bet of 100 with 2 slots stakes 200, and with 0 slots still 100.
    return int64_t(machine->currentBet) * std::max(machine->totalSlots, 1) * lines;
}

bool ReelViewSpin::busy(const GameScene* machine) {
    auto* power = dynamic_cast<const ZXKPowerRespin*>(machine);
    // Free spins left over count as busy even before their mode is switched on. Machines of the
    // other kinds are never busy here.
    return power && (power->powerRespinActive || power->powerRespinPending ||
                     power->freeSpinMode || power->freeSpinCount > 0 || power->wildAnimating);
}

bool ReelViewSpin::collectTier(GameScene* machine) {
    auto* power = dynamic_cast<ZXKPowerRespin*>(machine);
    if (!power) return false;
    // The round's end waits for a big win's celebration to go: a player taps it away.
    // One tap: another before the celebration goes would put its removal off again.
    if (power->powerRespinActive && !power->isWinCounting() &&
        power->getChildByTag(ZXKPowerRespin::kBigWinLabelTag) &&
        !power->isScheduled(schedule_selector(GameScene::waitAndRemoveBigWinTag))) {
        engine::Touch finger(0, engine::Vec2(0, 0));
        power->onTouchesBegan(&finger, nullptr);
    }
    // Looked for whether or not a tap was just sent. The result speaks of this button alone, so a
    // call that only tapped a celebration away returns false.
    auto* button = dynamic_cast<engine::ui::Button*>(
        machine->getChildByTag(ZXKPowerRespin::kCollectButtonTag));
    if (!button || !button->isEnabled()) return false;
    button->dispatchTouchEvent(engine::ui::Widget::TouchEventType::ENDED);
    return true;
}

void ReelViewSpin::read(const GameScene* machine, std::vector<int>& stops,
                        std::vector<int>& codes) {
    auto* reelView = dynamic_cast<const ReelViewMachine*>(machine);
    // Leaves both vectors as they were, so a caller that reuses them must clear them first.
    if (!reelView || !reelView->matrix) return;
    stops = reelView->matrix->drawnStops;
    // Sized before the call, because lineCodes gets a bare pointer and cannot grow the vector.
    codes.resize(3);
    reelView->lineCodes(codes.data());
}

int64_t ReelViewSpin::credited(const GameScene* machine) {
    // 2028 credits its line, round and free-spin wins as they come.
    if (auto* power = dynamic_cast<const ZXKPowerRespin*>(machine))
        return static_cast<int64_t>(power->creditedTotal - power->creditedAtSpin);
    // During free spins currentWin is the sum so far, not yet credited; returning it on each spin
    // would count the same win again and again.
    return machine->freeSpinMode ? 0 : static_cast<int64_t>(machine->currentWin);
}

// startedInFreeSpins tells of the moment before the spin, the machine's freeSpinMode of the moment
// after. Both true is a free spin with the mode still on, only the first is the last free spin,
// and only the second means the spin has just won them.
std::string ReelViewSpin::features(const GameScene* machine, bool startedInFreeSpins) {
    std::string text;
    if (auto* magic = dynamic_cast<const ZXKMagicMultiply*>(machine)) {
        for (int r = 0; r < 3; ++r) {
            if (magic->multipliers[r] > 0)
                text += " wheel x" + std::to_string(magic->multipliers[r]);
        }
        if (startedInFreeSpins) {
            text +=
                magic->freeSpinMode
                    ? ", free spin (" + std::to_string(magic->freeSpinCount) + " left, won " +
                          std::to_string(magic->currentWin) + ")"
                    : ", last free spin, free spins credited " + std::to_string(magic->currentWin);
        } else if (magic->freeSpinMode) {
            // The remaining count is told with one added: a count of 9 reads as 10 won.
            text += ", free spins won: " + std::to_string(magic->freeSpinCount + 1);
        }
    } else if (auto* power = dynamic_cast<const ZXKPowerRespin*>(machine)) {
        if (startedInFreeSpins) {
            text += power->freeSpinMode
                        ? "free spin (" + std::to_string(power->freeSpinCount) + " left)"
                        : "last free spin";
        } else if (power->spinStartedRound) {
            text += "round: " + std::to_string(power->lastRoundIcons) + " icons, prizes " +
                    power->roundPrizeText + ", round win " + std::to_string(power->lastRoundWin);
            if (power->lastRoundFreeSpins > 0)
                text += ", free spins won: " + std::to_string(power->lastRoundFreeSpins);
        }
    } else if (auto* xtreme = dynamic_cast<const ZXKXTremeMachine*>(machine)) {
        const std::vector<int> window = xtreme->matrix->windowCodes();
        // pay gets only a pointer, so the window must be known to have its full length before it
        // is read.
        if (window.size() == static_cast<size_t>(ZXKXTremeMachineRules::kWindow)) {
            const ZXKXTremeMachineRules::Pay pay = ZXKXTremeMachineRules::pay(window.data());
            if (pay.extremePay > 0) text += " extreme pay x" + std::to_string(pay.extremePay);
            if (pay.jackpot) text += " jackpot";
        }
    }
    // Pieces start with a blank so that they can be chained, and the first blank is dropped here:
    // " wheel x2 wheel x3" becomes "wheel x2 wheel x3".
    return text.empty() ? text : text.substr(text[0] == ' ' ? 1 : 0);
}

int64_t ReelViewSpin::collectJackpot(GameScene* machine) {
    engine::Node* overlay = machine->getChildByTag(kJackpotOverlayTag);
    engine::MenuItem* collect = engine::MenuItem::findBelow(overlay, kJackpotCollectTag);
    if (!collect) return 0;
    // The amount is the score's rise across the press: 5000 before and 12000 after gives 7000.
    // Only what is credited before activate returns is in it.
    const uint64_t before = machine->getTotalScore();
    collect->activate();
    return static_cast<int64_t>(machine->getTotalScore() - before);
}

}  // namespace host
