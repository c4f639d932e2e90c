/*
 * Plays two wheels with two separate state machines, each with its own step and clock. For the
 * machine's wheel, afterSpin reports the progress between spins and afterSpins then taps, spins
 * and collects, one frame per call, until it returns true. For the lobby's paid wheel, paidStep
 * does the same with a purchase in front. Both activate the menu items found below the wheel layer
 * and read that layer to learn when to go on. A failure on the machine's wheel is kept and ends
 * its run, while the paid one goes back to its first step for the next offer.
 */
#include "host/AutoplayGrandWheel.h"

#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "bonus/GrandWheel.h"
#include "bonus/GrandWheelLayer.h"
#include "bonus/GrandWheelRules.h"
#include "engine/MenuItem.h"
#include "engine/StringFormat.h"
#include "lobby/TopBarLayer.h"
#include "slot/GameScene.h"
#include "store/PurchaseDetails.h"

namespace host {

namespace {

// Game seconds a step may take: the spin is 7.75 s and the count-up's timer 2.0 s.
const double kStepLimit = 20.0;
// The collection's balance update reaches the server within a second of game time.
const double kReportsLand = 1.0;
// The store's second of loading and its exchanges with the store and the server.
const double kPurchaseLimit = 150.0;

// A machine without a grand wheel counts as not ready.
bool ready(GameScene& machine) {
    GrandWheel* progress = machine.getGrandWheel();
    return progress && progress->getGrandWheelActive();
}

}  // namespace

AutoplayGrandWheel::AutoplayGrandWheel(Printer print) : _print(std::move(print)) {}

// With 40 spins made of 100, bets of 5000 and tier 2 this gives "40/100 spins, bet total 5000,
// tier 2". The counts come from the stored record and the tier from the machine, 0 when it has no
// wheel.
std::string AutoplayGrandWheel::progressText(GameScene& machine) {
    QMUserDefault* record = QMUserDefault::getInstance();
    const int count = record->getIntegerForKey("grand_wheel_spin_count");
    const int target = record->getIntegerForKey("grand_wheel_spin_to_make");
    const int total = record->getIntegerForKey("grand_wheel_bet_amount");
    GrandWheel* progress = machine.getGrandWheel();
    const int tier = progress ? progress->getMultiplierForInGameWheelStatus() : 0;
    return engine::StringFormat::format("%d/%d spins, bet total %d, tier %d", count, target, total,
                                        tier);
}

void AutoplayGrandWheel::afterSpin(GameScene& machine) {
    if (!machine.topBar || !machine.topBar->grandWheelButton) return;
    const bool isReady = ready(machine);
    // Prints on the first call and on each change from not ready to ready. Calls that find no, no,
    // yes, yes print at the first and the third.
    if (!_shown || (isReady && !_wasReady)) {
        _print(std::string(isReady ? "grand wheel ready: " : "grand wheel: ") +
               progressText(machine));
    }
    _shown = true;
    _wasReady = isReady;
}

// Looked up by tag in each step that needs it, not kept, since the layer can close between two
// frames; null then.
GrandWheelLayer* AutoplayGrandWheel::wheel(GameScene& machine) const {
    return dynamic_cast<GrandWheelLayer*>(machine.getChildByTag(GrandWheelRules::kInMachine));
}

void AutoplayGrandWheel::enter(Step step) {
    _step = step;
    _inStep = 0;
}

// Moves to Done with the reason kept, which also holds back the after-collection report.
void AutoplayGrandWheel::fail(const std::string& reason) {
    _failure = reason;
    _print("grand wheel: " + reason);
    enter(Step::Done);
}

bool AutoplayGrandWheel::afterSpins(GameScene& machine, double seconds) {
    _inStep += seconds;
    // Watching is exempt because it waits on the machine's own count-up, and Done because it has
    // its own wait. After a failure here the switch below runs the Done case in the same call.
    if (_step != Step::Done && _step != Step::Watching && _inStep > kStepLimit)
        fail("stuck for " + std::to_string(int(kStepLimit)) + " s");
    switch (_step) {
        case Step::Watching:
            // Nothing to open: the player may leave at once, without passing through Done.
            if (!ready(machine)) return true;
            if (machine.isWinCounting()) return false;
            _print("grand wheel: tapping its button, " + progressText(machine));
            machine.topBar->grandWheelButton->activate();
            enter(Step::Opening);
            return false;
        case Step::Opening: {
            GrandWheelLayer* layer = wheel(machine);
            // The layer may take some frames to appear; the step limit bounds the wait.
            if (!layer) return false;
            _print(engine::StringFormat::format("grand wheel opened: tier %d",
                                                layer->getMultiplierForInGameWheel()));
            engine::MenuItem* spin = engine::MenuItem::findBelow(layer, GrandWheelLayer::kSpinTag);
            if (!spin) {
                fail("the wheel has no spin button");
                return true;
            }
            spin->activate();
            _print(
                engine::StringFormat::format("grand wheel spun: segment %d", layer->getSegment()));
            enter(Step::Spinning);
            return false;
        }
        case Step::Spinning: {
            GrandWheelLayer* layer = wheel(machine);
            if (!layer) {
                fail("the wheel closed while it turned");
                return true;
            }
            // The payout child marks the end of the turn, so the win is read only once it is
            // there.
            if (!layer->getChildByTag(GrandWheelLayer::kPayoutTag)) return false;
            _print(engine::StringFormat::format(
                "grand wheel landed: win %d, counting up in "
                "steps of %d",
                layer->getWin(),
                GrandWheelRules::countUpStep(GrandWheelRules::kInMachine, layer->getWin())));
            enter(Step::CountingUp);
            return false;
        }
        case Step::CountingUp: {
            GrandWheelLayer* layer = wheel(machine);
            if (!layer) {
                fail("the payout closed before its collect");
                return true;
            }
            if (layer->getShown() < layer->getWin()) return false;
            // Read before the collect is activated, as the layer may be gone afterwards.
            const int win = layer->getWin();
            engine::MenuItem* collect =
                engine::MenuItem::findBelow(layer, GrandWheelLayer::kCollectTag);
            if (!collect) {
                fail("the payout has no collect button");
                return true;
            }
            collect->activate();
            _print(engine::StringFormat::format(
                "grand wheel collected: +%d, chips %llu, progress %s", win,
                static_cast<unsigned long long>(GameManager::getInstance()->getChips()),
                progressText(machine).c_str()));
            enter(Step::Done);
            return false;
        }
        case Step::Done:
            // enter reset the clock on arrival, so this counts one second from the collection. The
            // flag is set before the call so that the report runs once, and a failed wheel skips
            // it.
            if (_afterCollection && !_reported && _failure.empty()) {
                if (_inStep < kReportsLand) return false;
                _reported = true;
                _afterCollection();
            }
            // The collection's count-up on the machine ends before the player leaves.
            return !machine.isWinCounting();
    }
    return true;
}

void AutoplayGrandWheel::enterPaid(PaidStep step) {
    _paidStep = step;
    _inPaidStep = 0;
}

// Called once a frame with the wheel on screen. The step lives in this object and not in the
// wheel, so each way out, collected or closed, has to leave it at Offered for the next wheel.
void AutoplayGrandWheel::paidStep(GrandWheelLayer& wheel, double seconds) {
    _inPaidStep += seconds;
    engine::Node* art = wheel.wheelArt();
    switch (_paidStep) {
        case PaidStep::Offered: {
            engine::MenuItem* spin = engine::MenuItem::findBelow(&wheel, GrandWheelLayer::kSpinTag);
            // The art is needed as well as the button: its rotation is what later shows that the
            // purchase went through.
            if (!spin || !art) {
                _print("paid grand wheel: no spin button, closing it");
                wheel.closeWheel();
                return;
            }
            spin->activate();
            _print(engine::StringFormat::format(
                "paid grand wheel: buying a spin, segment %d drawn, coins %d",
                wheel.getPreDrawnSegment(), wheel.getPayWheelCoins()));
            return enterPaid(PaidStep::Buying);
        }
        case PaidStep::Buying:
            // A rotation other than 0 means the wheel has begun to turn. It is tested before the
            // limit, so a purchase that comes through on the last frame is still followed.
            if (art && art->getRotation() != 0) {
                _print(engine::StringFormat::format(
                    "paid grand wheel turning: the purchase credits %llu",
                    static_cast<unsigned long long>(PurchaseDetails::getInstance()->getChips())));
                return enterPaid(PaidStep::Turning);
            }
            if (_inPaidStep > kPurchaseLimit) {
                _print("paid grand wheel: the purchase came to nothing, closing it");
                // Reset before closing, so the next wheel offered starts with its spin button
                // instead of waiting on this purchase.
                enterPaid(PaidStep::Offered);
                wheel.closeWheel();
            }
            return;
        case PaidStep::Turning:
            if (!wheel.getChildByTag(GrandWheelLayer::kPayoutTag)) return;
            _print(engine::StringFormat::format(
                "paid grand wheel landed: segment %d, win %d, counting up in steps of %d",
                wheel.getSegment(), wheel.getWin(),
                GrandWheelRules::countUpStep(GrandWheelRules::kPaid, wheel.getWin())));
            return enterPaid(PaidStep::CountingUp);
        case PaidStep::CountingUp: {
            // The collect waits for the count-up: with a win of 5000 and 4800 shown, this returns
            // and looks again next frame.
            if (wheel.getShown() < wheel.getWin()) return;
            engine::MenuItem* collect =
                engine::MenuItem::findBelow(&wheel, GrandWheelLayer::kCollectTag);
            if (!collect) return;
            const int win = wheel.getWin();
            // Step and win are both settled before the activation, so nothing after it needs the
            // wheel, which the collect may close.
            enterPaid(PaidStep::Offered);
            collect->activate();
            _print(engine::StringFormat::format(
                "paid grand wheel collected: +%d, chips %llu", win,
                static_cast<unsigned long long>(GameManager::getInstance()->getChips())));
            return;
        }
    }
}

}  // namespace host
