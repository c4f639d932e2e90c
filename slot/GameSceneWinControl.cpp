// The machine scene's payout level and easy mode, the false win and win control.

#include "slot/GameScene.h"

#include <algorithm>

#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NumberConvert.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "server/ServerData.h"
#include "slot/GameSceneParts.h"
#include "slot/MachineTraits.h"
#include "slot/SpinDecisions.h"
#include "slot/SpinRules.h"
#include "store/AdvertiseHandler.h"

using namespace game_scene_parts;

namespace {

// Node tags.
const int kOnBoardingHandTag = 2374;

// Sound ids.
const int kMachineMusic = 1001;
// updateEasyModeData passes this to playSound ahead of kMachineMusic, so the order of its three
// sound calls matters.
const int kStopMusic = 1091;

// The level-3 budget may be negative once spent, so it is read with its sign.
int64_t customSigned64(const char* key) {
    return engine::NumberConvert::textToInt64(
        engine::valueAt(customData(), key).asString().c_str());
}

// The machine's own payment gives the decisions their forecast of a draw.
SpinDecisions::Draw forecastOf(GameScene* machine) {
    // The forecast is a closure, so calculatePayment(false) runs only when a decision asks for it,
    // and currentWinForcast is read straight afterwards. The closure holds a bare pointer, so the
    // Draw must not outlive the machine.
    SpinDecisions::Draw draw;
    draw.forecast = [machine] {
        machine->calculatePayment(false);
        return machine->currentWinForcast;
    };
    return draw;
}

}  // namespace

// ---- Payout level and easy mode ----

void GameScene::setPayoutLevel(int level, bool always) {
    // With always false an unchanged level returns early and leaves the probabilities alone; with
    // always true changeTotalProbabilities runs even for the same level.
    if (!always && payoutLevel == level) return;
    payoutLevel = level;
    changeTotalProbabilities();
}

// Assigns payoutLevel directly. Unlike setPayoutLevel it does not run changeTotalProbabilities, so
// a caller that needs the totals to match the new level has to see to that itself.
void GameScene::setInitialEasyMode(bool forceNewPlayer) {
    SpinRules::Tuning tuning;
    tuning.lifetimeBet = GameManager::getInstance()->getTotalBet();
    tuning.minimumEasyModeBetLimit = customInt(CustomDataKey::minimum_easy_mode_bet_limit);
    tuning.machineTunning = record()->getIntegerForKey(RecordKey::machine_tunning);
    tuning.easyModeBet = customSigned64(CustomDataKey::easyModeBet);
    tuning.chips = totalScore;
    payoutLevel = SpinRules::initialPayoutLevel(tuning, forceNewPlayer);
}

void GameScene::checkAndSetEasyModeCode() {
    setPayoutLevel(
        SpinRules::tunedPayoutLevel(record()->getIntegerForKey(RecordKey::machine_tunning),
                                    customSigned64(CustomDataKey::easyModeBet)),
        false);
    // Comes after the tuned level so that forced on-boarding has the last word, and passes true so
    // the probabilities are rebuilt even if the level was already kLevel300.
    if (onBoardingMode && onBoardingForced()) setPayoutLevel(SpinRules::kLevel300, true);
}

// Works in units of win per line bet, with the remainder dropped: a win of 5000 with lineBets 25
// counts as 200. The division needs a non-zero lineBets.
void GameScene::updateEasyModeData(uint64_t win) {
    QMUserDefault* player = record();
    uint64_t w = win / static_cast<uint64_t>(traits().lineBets);
    int winBudget = player->getIntegerForKey(RecordKey::easyModeWinChips_300);
    // Only a budget of at least 1 is charged, so running out is handled once. A budget of 150 less
    // 200 leaves -50, which is stored; easyModeBet_300 then becomes -1 and the payout level is
    // worked out again.
    if (winBudget >= 1) {
        int left = saturatedDifference(winBudget, int64_t(std::min<uint64_t>(w, INT64_MAX)));
        player->setIntegerForKey(RecordKey::easyModeWinChips_300, left);
        if (left <= 0) {
            player->setIntegerForKey(RecordKey::easyModeBet_300, -1);
            checkAndSetEasyModeCode();
        }
    }
    if (insideAdDue) {
        insideAdShown = true;
        AdvertiseHandler::getInstance()->showInsideAdvertisement();
        insideAdDue = false;
    }
    int best = player->getIntegerForKey(RecordKey::maximumwin);
    // A negative stored record is read as 0, so a win of 0 never sets one. The record is the win
    // per line bet, not the raw win, and the machine's folder is saved beside it.
    if (w > uint64_t(int64_t(std::max(best, 0)))) {
        player->setIntegerForKey(RecordKey::maximumwin, SpinRules::saturatedInt(w));
        const char* folder = machineFolderName(machineCode);
        player->setStringForKey(RecordKey::maximumwinmachine, folder ? folder : "");
    }
    playSound(kStopMusic, false, "", false);
    playSound(kStopAllEffects, false, "", false);
    playSound(kMachineMusic, true, "sounds/", false);
}

void GameScene::checkAndApplyStrategy() {
    QMUserDefault* player = record();
    SpinDecisions::Strategy strategy;
    strategy.assigned = player->getBoolForKey(RecordKey::strategy_assigned);
    strategy.level = player->getIntegerForKey(RecordKey::level);
    strategy.buyer = player->getBoolForKey(RecordKey::is_buyer);
    strategy.serverStrategy = ServerData::getInstance()->getserver_strategy();
    strategy.chips = totalScore;
    strategy.currentBet = currentBet;
    // The random source is handed over as a function, so a number is drawn only if the decision
    // calls for one. This method sets strategyWin but never clears it.
    if (!SpinDecisions::strategyDue(strategy, [] { return engine::Random::next31(); })) return;
    strategyWin = true;
    if (diagnosticsOn()) addDiagnosticLabel("Strategy win generated", 0.85f, kStrategyLabelTag);
}

void GameScene::addDiagnosticLabel(const char* text, float heightFraction, int tag) {
    engine::Label* label = engine::Label::createWithTTF(text, kDiagnosticFont, 50);
    if (!label) return;
    label->setColor(engine::Color3B::YELLOW);
    label->setPosition(0.5f * visibleSize.width + visibleOrigin.x,
                       heightFraction * visibleSize.height + visibleOrigin.y);
    addChild(label, 50, tag);
}

// Spins for the player by faking a release of the spin button. manualSpinMade tells whether the
// spin took: if it did the hand goes, if not the method schedules itself again one second later.
// Unscheduling first ends the timer on every path that does not ask for a retry.
void GameScene::firstTimeSpinOnBoarding(float) {
    auto removeHand = [this]() {
        if (!spinButton) return;
        if (engine::Node* hand = spinButton->getChildByTag(kOnBoardingHandTag)) {
            hand->stopAllActions();
            hand->removeFromParent();
        }
    };
    unschedule(schedule_selector(GameScene::firstTimeSpinOnBoarding));
    if (manualSpinMade) {
        removeHand();
        return;
    }
    autoSpinByHold = false;
    touchEvent(spinButton, engine::ui::Widget::TouchEventType::ENDED);
    if (manualSpinMade) {
        removeHand();
    } else {
        schedule(schedule_selector(GameScene::firstTimeSpinOnBoarding), 1.0f);
    }
}

// ---- False win and win control ----

void GameScene::checkForFalseWin() {
    // Reset for each draw, including the redraws that winningControl makes, so after a redraw the
    // flag describes the latest draw and not the one it replaced.
    winControlled = false;
    SpinDecisions::Draw draw = forecastOf(this);
    draw.next31 = [] { return engine::Random::next31(); };
    draw.nearMiss = [this] {
        if (traits().falseWinLabel && diagnosticsOn()) {
            if (engine::Node* label = getChildByTag(kFalseWinLabelTag)) label->setVisible(true);
        }
        setFalseWin();
    };
    const SpinDecisions::FalseWin step =
        SpinDecisions::falseWin(draw, ServerData::getInstance()->getserver_false_win());
    // Passes on whether falseWin already worked out the forecast, so that winningControl can offer
    // the value in currentWinForcast instead of having it calculated again.
    if (traits().winControl) winningControl(step.forecastKnown);
}

void GameScene::winningControl(bool paymentKnown) {
    const int64_t multiple = ServerData::getInstance()->getserver_win_control();
    const SpinDecisions::Draw draw = forecastOf(this);
    SpinDecisions::FalseWin known;
    known.forecastKnown = paymentKnown;
    known.forecast = currentWinForcast;
    const SpinDecisions::WinControl check =
        SpinDecisions::winControl(draw, known, currentBet, multiple);
    if (!check.checked) return;
    log_printf("currentWinForcast/currentBet    %lld",
               static_cast<long long>(check.forecast / uint64_t(currentBet)));
    log_printf("currentWinForcast  server_win_control  %ld", static_cast<long>(multiple));
    if (!check.over) return;
    // Set before the redraw test, so a win over the limit is marked even where reversal, free
    // spins or wilds forbid drawing again.
    winControlled = true;
    if (!SpinDecisions::redrawAllowed(haveReversal, freeSpinMode, wildAnimating)) return;
    if (winControlRedrawing) {
        // Inside a redraw: the loop below draws again, so the main loop never recurses deep.
        winControlRedrawDue = true;
        return;
    }
    winControlRedrawing = true;
    // Each redraw ends in checkForFalseWin again, which marks the new draw due when it is over.
    SpinDecisions::redrawWhileOver(
        [this] {
            // Cleared before each draw, or the mark left by the previous one would make the loop
            // go on although the new result is within the limit.
            winControlRedrawDue = false;
            generateResult(0);
            return winControlRedrawDue;
        },
        SpinRules::kMaxWinControlRedraws);
    // Must be cleared once the loop ends: a later check that found it set would only mark a redraw
    // as due, with no loop running to carry it out.
    winControlRedrawing = false;
    winControlRedrawDue = false;
    // The tag lookup keeps a second controlled win from stacking another label on the first.
    if (diagnosticsOn() && !getChildByTag(kWinControlLabelTag)) {
        addDiagnosticLabel(" WIN CONTROLLED", 0.45f, kWinControlLabelTag);
    }
}

int GameScene::getRandomIndex(int stop, bool jitter) {
    // Without jitter no random number is used up and wrapStop gets 0.
    uint32_t draw = jitter ? engine::Random::next31() : 0;
    return SpinRules::wrapStop(stop, jitter, draw);
}
