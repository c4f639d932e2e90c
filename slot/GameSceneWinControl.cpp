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
#include "slot/SpinRules.h"
#include "store/AdvertiseHandler.h"

using namespace game_scene_parts;

namespace {

// Node tags.
const int kOnBoardingHandTag = 2374;

// Sound ids.
const int kMachineMusic = 1001;
const int kStopMusic = 1091;

// The level-3 budget may be negative once spent, so it is read with its sign.
int64_t customSigned64(const char* key) {
    return engine::NumberConvert::textToInt64(
        engine::valueAt(customData(), key).asString().c_str());
}

}  // namespace

// ---- Payout level and easy mode ----

void GameScene::setPayoutLevel(int level, bool always) {
    if (!always && payoutLevel == level) return;
    payoutLevel = level;
    changeTotalProbabilities();
}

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
    if (onBoardingMode && onBoardingForced()) setPayoutLevel(SpinRules::kLevel300, true);
}

void GameScene::updateEasyModeData(uint64_t win) {
    QMUserDefault* player = record();
    uint64_t w = win / static_cast<uint64_t>(traits().lineBets);
    int winBudget = player->getIntegerForKey(RecordKey::easyModeWinChips_300);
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
    if (player->getBoolForKey(RecordKey::strategy_assigned) ||
        player->getIntegerForKey(RecordKey::level) > 4 ||
        player->getBoolForKey(RecordKey::is_buyer)) {
        return;
    }
    if (ServerData::getInstance()->getserver_strategy() == 0) return;
    uint32_t r = engine::Random::next31();
    if (totalScore >= uint64_t(r % 1000 + 2000) || currentBet > 1000) return;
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
    winControlled = false;
    bool paymentKnown = false;
    ServerData* server = ServerData::getInstance();
    if (server->getserver_false_win() != 0) {
        int64_t r = engine::Random::next31();
        int64_t n = server->getserver_false_win();
        if (n != 0 && r % n == 0) {
            calculatePayment(false);
            if (currentWinForcast == 0) {
                if (traits().falseWinLabel && diagnosticsOn()) {
                    if (engine::Node* label = getChildByTag(kFalseWinLabelTag)) {
                        label->setVisible(true);
                    }
                }
                setFalseWin();
            }
            paymentKnown = true;
        }
    }
    if (traits().winControl) winningControl(paymentKnown);
}

void GameScene::winningControl(bool paymentKnown) {
    if (currentBet < SpinRules::kWinControlMinimumBet) return;
    int64_t multiple = ServerData::getInstance()->getserver_win_control();
    if (multiple < 1) return;
    if (!paymentKnown) calculatePayment(false);
    log_printf("currentWinForcast/currentBet    %lld",
               static_cast<long long>(currentWinForcast / uint64_t(currentBet)));
    log_printf("currentWinForcast  server_win_control  %ld", static_cast<long>(multiple));
    if (!SpinRules::overWinControl(currentWinForcast, currentBet, multiple)) return;
    winControlled = true;
    // A feature sequence is never redrawn.
    if (haveReversal || freeSpinMode || wildAnimating) return;
    if (winControlRedrawing) {
        // Inside a redraw: the loop below draws again, so the main loop never recurses deep.
        winControlRedrawDue = true;
        return;
    }
    winControlRedrawing = true;
    int redraws = 0;
    do {
        winControlRedrawDue = false;
        generateResult(0);
        ++redraws;
    } while (winControlRedrawDue && redraws < SpinRules::kMaxWinControlRedraws);
    winControlRedrawing = false;
    winControlRedrawDue = false;
    if (diagnosticsOn() && !getChildByTag(kWinControlLabelTag)) {
        addDiagnosticLabel(" WIN CONTROLLED", 0.45f, kWinControlLabelTag);
    }
}

int GameScene::getRandomIndex(int stop, bool jitter) {
    uint32_t draw = jitter ? engine::Random::next31() : 0;
    return SpinRules::wrapStop(stop, jitter, draw);
}
