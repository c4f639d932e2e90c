// The machine scene's spin cycle: the spin button, auto-spin, the reels' start and stops,
// and taking the bet.

#include "slot/GameScene.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "app/userDataInfo.h"
#include "bonus/GrandWheel.h"
#include "engagement/JXDailyChallenge.h"
#include "engagement/QMOnBoarding.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "machines/reel_view/QMReelsContainer.h"
#include "server/ServerData.h"
#include "slot/GameSceneParts.h"
#include "slot/MachineTraits.h"
#include "slot/SlotScreen.h"
#include "slot/SpinDecisions.h"
#include "slot/SpinRules.h"

using namespace game_scene_parts;

namespace {

// Node tags.
const int kHoldTimerTag = 2321;
const int kEasyModeLabelTag = 2100;

// Sound ids.
const int kAnticipationSound = 1004;
const int kFirstReelSound = 1092;
// Counts both the sound ids from kFirstReelSound up, 1092 to 1113, and the files reel_1 to
// reel_22. startRolling picks from this range and quickStop silences the whole of it.
const int kReelSounds = 22;

const float kHoldToAutoSpin = 1.0f;

const char kSpinImage[] = "GameButtons/BottomButtons/spin.png";
const char kSpinPressedImage[] = "GameButtons/BottomButtons/spin_pressed.png";
const char kAutoSpinImage[] = "GameButtons/BottomButtons/auto_spin.png";
const char kAutoSpinPressedImage[] = "GameButtons/BottomButtons/auto_spin_pressed.png";

const engine::Color4F kRestLineColour(0.65f, 0.65f, 0.65f, 0.4f);

// For totals that may exceed an int: they are kept as text in the custom data and read digit by
// digit into 64 bits, where customInt would go through asInt.
uint64_t customUnsigned64(const char* key) {
    return YQUtils::readDigitByDigit(engine::valueAt(customData(), key).asString());
}

// Keeps numbers in the custom data as text, which customInt reads back through asInt. A signed
// 64-bit value takes at most 20 characters, so 32 leave room for the terminator.
engine::Value decimalText(int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return engine::Value(std::string(text));
}

}  // namespace

// ---- The spin cycle and auto-spin ----

void GameScene::playSound(int id, bool loop, const std::string& folder, bool customPath) {
    if (application) application->jukeBox(id, loop, folder, customPath);
}

void GameScene::stopSound(int id) {
    if (application) application->jukeBoxStop(id);
}

void GameScene::storeChips() {
    storeChips(totalScore, ChipsSource::Set);
}

void GameScene::storeChips(uint64_t total, ChipsSource source) {
    GameManager::getInstance()->setChips(total, source);
}

// Without an application object the answer is false, so touches are then handled as usual.
bool GameScene::popupOrSceneChange() const {
    return application && (application->getChangingScene() || application->getshowingScreen());
}

// Besides answering, this refreshes totalBet, which advanceLevelProgress reads later, so the spin
// paths call it first. With currentBet 20, 25 line bets and two slots, totalBet becomes 500 and
// 1000 chips are needed; exactly 1000 is enough. Negative factors count as 0, since as unsigned
// numbers they would become huge.
bool GameScene::coinsCoverSpin() {
    totalBet = currentBet * traits().lineBets;
    uint64_t needed = uint64_t(int64_t(std::max(totalBet, 0))) * uint64_t(std::max(totalSlots, 0));
    return totalScore >= needed;
}

void GameScene::advanceLevelProgress() {
    if (challengeProgress) {
        challengeProgress->setPercentage(
            JXDailyChallenge::getInstance()->getStatusOfCurrentDailyChallenge());
    }
    // Adds this spin's stake to the stored total: 4000 stored and a totalBet of 500 on two slots
    // give 5000. The sum is only handed to setLevel; nothing is written back here.
    uint64_t progress = customUnsigned64(CustomDataKey::thisLevelBet) +
                        uint64_t(int64_t(totalBet)) * uint64_t(int64_t(totalSlots));
    int level = record()->getIntegerForKey(RecordKey::level);
    // A negative level is passed on as 0, because the unsigned cast would turn it into a huge one.
    PopUps::getInstance()->setLevel(uint64_t(std::max(level, 0)), progress, this);
}

void GameScene::setReelDirections() {
    if (!traits().classicReels) return;
    for (SlotScreen* screen : slotScreens) {
        if (screen) screen->setReelsDirection(1);
    }
}

bool GameScene::isWinCounting() const {
    return isScheduled(schedule_selector(GameScene::updateWinCoin));
}

void GameScene::touchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    using Phase = engine::ui::Widget::TouchEventType;
    startMachineMusicIfSilent();
    // In these states presses and releases alike are dropped, but the music check above has
    // already run.
    if (popupOrSceneChange() || skipHalted || haveReversal || wildAnimating || freeSpinMode ||
        freeSpinCount > 0) {
        return;
    }
    switch (type) {
        case Phase::BEGAN: {
            if (touchHalted) return;
            spinButtonHeld = true;
            // Cleared at the start of a press, so that ENDED can tell whether this very press
            // switched auto-spin on.
            autoSpinByHold = false;
            // A press during auto-spin ends it and arms no hold timer. Its release still reaches
            // ENDED, where a spin that is rolling gets stopped early.
            if (isAutoSpinning) {
                spinButtonHeld = false;
                removeAutoSpinning();
                return;
            }
            if (isRolling || isWinCounting()) return;
            setReelDirections();
            // A timer left from an earlier press would fire before this press has lasted long
            // enough, so it goes first.
            removeChildByTag(kHoldTimerTag);
            // The wait is an action on a node of its own, so removing that node by its tag cancels
            // it. A press held for one second reaches setAutoSpin; a shorter one loses its timer
            // in ENDED.
            engine::Node* timer = engine::Node::create();
            addChild(timer, 0, kHoldTimerTag);
            timer->runAction(engine::Sequence::create(
                engine::DelayTime::create(kHoldToAutoSpin),
                engine::CallFuncN::create([this](engine::Node* node) { setAutoSpin(node); })));
            return;
        }
        case Phase::MOVED:
            return;
        case Phase::ENDED:
            if (touchHalted) {
                spinButtonHeld = false;
                return;
            }
            if (autoSpinByHold) {
                // This press switched auto-spin on; its release spins nothing more.
            } else if (isRolling) {
                quickStop();
            } else if (isWinCounting()) {
                // The release is spent on the count-up, so it does not start a spin as well.
                unwaitWinIncrement();
                return;
            } else {
                spinByHand();
            }
            removeChildByTag(kHoldTimerTag);
            spinButtonHeld = false;
            return;
        case Phase::CANCELED:
            // A hold timer still running then finds the button released.
            spinButtonHeld = false;
            return;
    }
}

// Cuts the current spin short. Sounds, the stepwise stopper and the display are dealt with only
// once canStopCB has raised canStopSpin; before that, just the request is recorded.
void GameScene::quickStop() {
    if (canStopSpin) {
        for (int id = kFirstReelSound; id < kFirstReelSound + kReelSounds; ++id) {
            stopSound(id);
        }
        stopSound(kAnticipationSound);
        unschedule(schedule_selector(GameScene::reelStopper));
        quickResetAndUpdateUI();
        if (traits().classicReels) {
            // A stopper that never brings the count down must not hang the main loop.
            int reels = slotScreens[0] ? slotScreens[0]->getTotalReels() : 3;
            // Allows one call for each reel of each slot: 5 reels on 2 slots make 10 calls. The
            // loop ends sooner when reelStopper brings activeScreens to 0.
            int bound = std::max(reels, 1) * std::max(totalSlots, 1);
            for (int call = 0; call < bound && activeScreens > 0; ++call) reelStopper(-1);
        }
    }
    // Set even when canStopSpin is still false; startRolling clears it for the next spin.
    quickStopRequested = true;
}

void GameScene::spinByHand() {
    if (!coinsCoverSpin()) {
        setInsufficientPage();
        return;
    }
    setReelDirections();
    freeSpinMode = false;
    freeSpinCount = 0;
    // Lowered before the spin starts and raised by canStopCB a quarter of a second later, so a
    // quick second tap does not halt reels that have barely begun to move.
    canStopSpin = false;
    scheduleOnce(schedule_selector(GameScene::canStopCB), 0.25f);
    if (jackpotBetHint) jackpotBetHint->setVisible(false);
    if (diagnosticsOn()) {
        removeChildByTag(kStrategyLabelTag);
        removeChildByTag(kWinControlLabelTag);
        if (engine::Node* label = getChildByTag(kFalseWinLabelTag)) label->setVisible(false);
    }
    checkAndApplyStrategy();
    afterSpinDelay = 0.5f;
    manualSpinMade = true;
    spin();
    storeChips();
    advanceLevelProgress();
    record()->setDoubleForKey(RecordKey::totalplayed,
                              record()->getDoubleForKey(RecordKey::totalplayed) + 1);
}

void GameScene::setSpinButtonLook(bool autoSpin) {
    if (!spinButton) return;
    const char* normal = autoSpin ? kAutoSpinImage : kSpinImage;
    const char* pressed = autoSpin ? kAutoSpinPressedImage : kSpinPressedImage;
    spinButton->loadTextures(normal, pressed, pressed);
    // A missing child, or one that is not a Sprite, makes the cast null; then only the button's
    // own pictures change.
    if (auto* glow = dynamic_cast<engine::Sprite*>(spinButton->getChildByTag(kSpinGlowTag))) {
        glow->setTexture(autoSpin ? "glow_white.png" : "glow.png");
    }
}

void GameScene::setAutoSpin(engine::Node* timer) {
    if (timer) timer->removeFromParent();
    if (!spinButtonHeld || haveReversal) return;
    if (!coinsCoverSpin()) {
        setInsufficientPage();
        return;
    }
    isAutoSpinning = true;
    // Marks the press as used up. Without it, the release would be taken in ENDED as a quick stop
    // of the spin that starts below.
    autoSpinByHold = true;
    setSpinButtonLook(true);
    engine::srand(unsigned(engine::Clock::time()));
    if (jackpotBetHint) jackpotBetHint->setVisible(false);
    afterSpinDelay = 0.5f;
    spin();
    advanceLevelProgress();
}

void GameScene::autoSpinCB(float) {
    // A spin by hand in the pause rolls already: its end schedules the next automatic one.
    if (!isAutoSpinning || haveReversal || isRolling) return;
    // When the chips run short, auto-spin ends instead of waiting for more: removeAutoSpinning
    // also takes this callback off the schedule.
    if (!coinsCoverSpin()) {
        storeChips();
        setInsufficientPage();
        removeAutoSpinning();
        return;
    }
    // A win still being counted up holds the next spin back, and the check is repeated every 0.15
    // seconds.
    if (isWinCounting()) {
        schedule(schedule_selector(GameScene::checkUnTillWinIncrementStop), 0.15f);
        return;
    }
    spinAutomatically();
}

// Expects coinsCoverSpin to have been called, as autoSpinCB does. It makes no check of its own,
// and advanceLevelProgress relies on the totalBet refreshed there.
void GameScene::spinAutomatically() {
    record()->setDoubleForKey(RecordKey::totalplayed,
                              record()->getDoubleForKey(RecordKey::totalplayed) + 1);
    if (diagnosticsOn()) {
        if (engine::Node* label = getChildByTag(kFalseWinLabelTag)) label->setVisible(false);
    }
    afterSpinDelay = 0.5f;
    spin();
    advanceLevelProgress();
}

// Leaves a spin that is already rolling alone: only the flag, the button's look and the two
// pending callbacks change.
void GameScene::removeAutoSpinning() {
    isAutoSpinning = false;
    setSpinButtonLook(false);
    unschedule(schedule_selector(GameScene::autoSpinCB));
    // The wait for a count-up belongs to auto-spin: without this it spins after auto-spin ended.
    unschedule(schedule_selector(GameScene::checkUnTillWinIncrementStop));
}

void GameScene::canStopCB(float) {
    canStopSpin = true;
}

void GameScene::startRolling(bool respin) {
    if (diagnosticsOn()) {
        ++debugSpinCount;
        char text[48];
        // The label is made at the first counted spin and afterwards only gets new text. If it
        // cannot be made, the next spin tries again.
        if (!spinCountLabel) {
            std::snprintf(text, sizeof text, "spinCount = %d", debugSpinCount);
            spinCountLabel = engine::Label::createWithTTF(text, kDiagnosticFont, 35);
            if (spinCountLabel) {
                spinCountLabel->setColor(engine::Color3B::YELLOW);
                spinCountLabel->setPosition(0.8f * visibleSize.width + visibleOrigin.x,
                                            0.75f * visibleSize.height + visibleOrigin.y);
                addChild(spinCountLabel, 5);
            }
        } else {
            std::snprintf(text, sizeof text, "spinCount =  %d", debugSpinCount);
            spinCountLabel->setString(text);
        }
    }
    removeChildByTag(kMegaWinTag);
    removeChildByTag(kCelebrationTag);
    quickStopRequested = false;
    if (slotScreens[0] && slotScreens[0]->payLineNode) {
        // Only the first four places of slotScreens are used, whatever totalSlots says; slots
        // beyond them, or with an empty place, roll through reelsContainer below.
        for (int s = 0; s < totalSlots && s < 4; ++s) {
            if (slotScreens[s]) {
                drawLineOverReels(slotScreens[s]->payLineNode, slotScreens[s]->payLinePoints,
                                  kRestLineColour);
            }
        }
    }
    isWildGeneration = respin;
    playSound(kStopAllEffects, false, "", false);
    removeAnimations();
    SlotScreen::stopDarkOverlayActions(slotScreens, std::min(totalSlots, 4));
    for (int s = 0; s < totalSlots; ++s) {
        if (s < 4 && slotScreens[s]) {
            slotScreens[s]->startRoll(respin);
        } else if (reelsContainer) {
            reelsContainer->startRoll(respin);
        }
        // A rewind spin keeps the results already drawn.
        if (!haveReversal) generateResult(s);
    }
    // reelStopper works out which slot to stop from this count, so it has to be full before the
    // stopper's first call.
    activeScreens = totalSlots;
    schedule(schedule_selector(GameScene::rollUpdator));
    if (traits().classicReels) {
        schedule(schedule_selector(GameScene::reelStopper), traits().reelStopInterval);
    }
    // n runs from 0 to 21 and selects the id and the file together: n = 4 gives id 1096 and
    // sounds/reel_5.
    int n = int(engine::Random::next31() % kReelSounds);
    // "sounds/reel_N", written without the format parser.
    char path[24] = "sounds/reel_";
    *std::to_chars(path + 12, path + sizeof path - 1, n + 1).ptr = '\0';
    playSound(kFirstReelSound + n, false, path, true);
}

// Stops the slots from first to last, working on one slot per call. With three slots,
// activeScreens 3 selects slot 0 and 2 selects slot 1; the count drops only when stopARoll returns
// true. quickStop calls this directly, with -1 in place of a time step.
void GameScene::reelStopper(float dt) {
    int s = totalSlots - activeScreens;
    if (s < 0 || s >= 4 || !slotScreens[s]) {
        // Nothing is left to stop here.
        activeScreens = 0;
    } else if (slotScreens[s]->stopARoll(dt)) {
        activeScreens -= 1;
    }
    if (activeScreens > 0) return;
    // Reached when no slot is left to stop. The timer has to end here, or later ticks would start
    // the piggy sequence again.
    unschedule(schedule_selector(GameScene::reelStopper));
    if (topBar) topBar->piggyPlaySequence("piggy_enable");
}

bool GameScene::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    if (touchHalted) return true;
    bool firstFinger = touch && touch->getID() == 0;
    if (getChildByTag(kCelebrationTag) && firstFinger && !skipHalted) {
        unwaitWinIncrement();
        scheduleOnce(schedule_selector(GameScene::waitAndRemoveBigWinTag), 0.3f);
    }
    // Only the first finger cuts a count-up short. The timer is removed before displayedWin jumps
    // to currentWin, so no later tick moves the figure again.
    if (firstFinger && !skipHalted && isWinCounting()) {
        playSound(kStopAllEffects, false, "", false);
        unschedule(schedule_selector(GameScene::updateWinCoin));
        displayedWin = currentWin;
        setWinLabel(false);
        touchHalted = false;
        // Blocks touchEvent and further skips until AgainHalt runs 0.15 seconds later; otherwise a
        // tap that lands on the spin button could both end the count-up and start a spin.
        skipHalted = true;
        scheduleOnce(schedule_selector(GameScene::AgainHalt), 0.15f);
    }
    return true;
}

void GameScene::AgainHalt(float) {
    skipHalted = false;
}

void GameScene::unHalt(float) {
    touchHalted = false;
}

// ---- Taking the bet ----

void GameScene::deductBet(int bet) {
    serverData = ServerData::getInstance();
    // The spin paths check the coins first; a bet that still exceeds them must not wrap.
    uint64_t amount = uint64_t(int64_t(std::max(bet, 0)));
    // With 300 chips and a bet of 500, the unsigned subtraction further down would wrap to a huge
    // total; capped, 300 are taken and 0 remain.
    if (amount > totalScore) {
        log_printf("deductBet: bet %d above the chips %llu", bet,
                   static_cast<unsigned long long>(totalScore));
        amount = totalScore;
    }

    userDataInfo* user = userDataInfo::getInstance();
    uint64_t piggyCoins = YQUtils::readDigitByDigit(user->getpiggy_bank_coins());
    uint64_t piggyMax = YQUtils::readDigitByDigit(user->getpiggy_bank_max_coins());
    if (piggyCoins < piggyMax && topBar) topBar->piggyPlaySequence("piggy_save");

    // takeEasyModeShare reads this figure back through getTotalBet, so it must be stored before
    // that call.
    GameManager::getInstance()->setTotalBet(amount);
    storeChips(totalScore - amount, ChipsSource::Bet);
    QMOnBoarding::getInstance()->updateUserOnBoardingMissionRecord(1, 1);
    JXDailyChallenge::getInstance()->updateUserDailyChallgesRecord(1, 1, bet);

    if (!onBoardingMode) takeEasyModeShare(bet);

    if (diagnosticsOn()) {
        if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kEasyModeLabelTag))) {
            char text[32];
            std::snprintf(text, sizeof text, "EasyMode = %d", payoutLevel);
            label->setString(text);
        }
    }
    // The machine is noted as the last one played when its first bet is taken; later bets skip
    // this until the flag is cleared.
    if (!firstBetTaken) {
        firstBetTaken = true;
        if (application) application->currentMachineCode = machineCode;
        customData()[CustomDataKey::lastPlayMachineId] = engine::Value(machineCode);
    }
    if (grandWheel) grandWheel->updateGrandWheelData(bet);
    // Comes after the budget and machine id have been written, so the custom data already holds
    // this bet's changes.
    serverData->updateCustomDataOnServer();
    // Stays behind takeEasyModeShare, so that a forced onboarding replaces whatever level was
    // chosen there.
    if (onBoardingForced()) setPayoutLevel(SpinRules::kLevel300, true);
}

void GameScene::takeEasyModeShare(int bet) {
    QMUserDefault* player = record();
    // Built once, so the key's text is not allocated again at each bet.
    static const std::string kMinimumBetKey = CustomDataKey::minimum_easy_mode_bet_limit;
    // Read once: only the custom data's own writes below change it.
    const int budget = customInt(CustomDataKey::easyModeBet_300);
    if (SpinDecisions::retunesBeforeBet(GameManager::getInstance()->getTotalBet(),
                                        customInt(kMinimumBetKey), budget)) {
        checkAndSetEasyModeCode();
    }
    if (budget >= 1) {
        const int level =
            SpinDecisions::budgetLevel(currentBet, customInt(CustomDataKey::bet_lower_limit));
        setPayoutLevel(level, false);
        // Only bets played at kLevel300 use up this budget. The custom data and the player's
        // record are lowered separately, each from its own value, so the two may differ.
        if (level == SpinRules::kLevel300) {
            customData()[CustomDataKey::easyModeBet_300] =
                decimalText(SpinDecisions::budgetAfterBet(budget, bet));
            player->setIntegerForKey(
                RecordKey::easyModeBet_300,
                saturatedDifference(player->getIntegerForKey(RecordKey::easyModeBet_300), bet));
            // Reads back what was just written. Once this bet has used the budget up,
            // easyModeWinChips_300 becomes -1 in both stores and checkAndSetEasyModeCode runs.
            if (customInt(CustomDataKey::easyModeBet_300) <= 0) {
                customData()[CustomDataKey::easyModeWinChips_300] = engine::Value("-1");
                player->setIntegerForKey(RecordKey::easyModeWinChips_300, -1);
                checkAndSetEasyModeCode();
            }
        }
    } else if (const int left = customInt(CustomDataKey::easyModeBet); left >= 1) {
        // The result may fall below 0: 100 left and a bet of 250 store -150, after which the test
        // for at least 1 fails and this branch rests. Subtracting in 64 bits avoids an int
        // overflow.
        customData()[CustomDataKey::easyModeBet] = decimalText(int64_t(left) - bet);
    }
    // Tested last, on the level that the steps above have left, so kLevel85 replaces their choice
    // when the test holds.
    if (SpinDecisions::dropsRichPlayer(payoutLevel, totalScore,
                                       player->getIntegerForKey(RecordKey::machine_tunning))) {
        setPayoutLevel(SpinRules::kLevel85, false);
    }
}
