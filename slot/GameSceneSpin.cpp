#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/JavaBridge.h"
#include "app/Particle2D_On_3D.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "bonus/GrandWheel.h"
#include "engagement/JXDailyChallenge.h"
#include "engagement/QMOnBoarding.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NumberConvert.h"
#include "engine/ParticlePresets.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefString.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "machines/reel_view/QMReelsContainer.h"
#include "server/AppConfigMiscData.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"
#include "slot/SpinRules.h"
#include "store/AdvertiseHandler.h"

// The spin cycle and auto-spin, taking the bet, payout level and easy mode, false win and win
// control, and win credit with its count-up and celebrations.

namespace {

// Node tags.
const int kHoldTimerTag = 2321;
const int kSpinGlowTag = 2318;
const int kCelebrationTag = 2338;
const int kMegaWinTag = 2404;
const int kEasyModeLabelTag = 2100;
const int kStrategyLabelTag = 2101;
const int kWinControlLabelTag = 2105;
const int kFalseWinLabelTag = 2209;
const int kWinLabelTag = 2306;
const int kWinPlaceholderTag = 2353;
const int kOnBoardingHandTag = 2374;

// Sound ids.
const int kMachineMusic = 1001;
const int kAnticipationSound = 1004;
const int kCoinsSound = 1010;
const int kLastCoinSound = 1019;
const int kCustomWinSound = 1089;
const int kStopAllEffects = 1090;
const int kStopMusic = 1091;
const int kFirstReelSound = 1092;
const int kReelSounds = 22;

const int kLastClassicMachine = 2025;
const int kQuadMachine = 2003;
const int kMagnetMachine = 2023;
const int kNineLineMachine = 2028;

const float kHoldToAutoSpin = 1.0f;
const float kReelStopInterval = 0.5f;
const float kQuadReelStopInterval = 0.3f;

const char kSpinImage[] = "GameButtons/BottomButtons/spin.png";
const char kSpinPressedImage[] = "GameButtons/BottomButtons/spin_pressed.png";
const char kAutoSpinImage[] = "GameButtons/BottomButtons/auto_spin.png";
const char kAutoSpinPressedImage[] = "GameButtons/BottomButtons/auto_spin_pressed.png";
const char kDiagnosticFont[] = "fonts/GEORGIAB.TTF";

const engine::Color4F kRestLineColour(0.65f, 0.65f, 0.65f, 0.4f);
const engine::Color4F kWinLineColour(11 / 255.0f, 225 / 255.0f, 1 / 255.0f, 1.0f);

QMUserDefault* record() {
    return QMUserDefault::getInstance();
}

engine::ValueMap& customData() {
    return userDataInfo::getInstance()->custom_data;
}

int customInt(const char* key) {
    engine::ValueMap& custom = customData();
    auto found = custom.find(key);
    return found == custom.end() ? 0 : found->second.asInt();
}

// The level-3 budget may be negative once spent, so it is read with its sign.
int64_t customSigned64(const char* key) {
    engine::ValueMap& custom = customData();
    auto found = custom.find(key);
    if (found == custom.end()) return 0;
    return engine::NumberConvert::textToInt64(found->second.asString().c_str());
}

uint64_t customUnsigned64(const char* key) {
    engine::ValueMap& custom = customData();
    auto found = custom.find(key);
    return found == custom.end() ? 0 : YQUtils::readDigitByDigit(found->second.asString());
}

engine::Value decimalText(int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return engine::Value(std::string(text));
}

int saturatedDifference(int value, int64_t minus) {
    int64_t result = int64_t(value) - minus;
    return int(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, result)));
}

bool biasing() {
    return ServerData::getInstance()->biasing_status != 0;
}

void drawLineOverReels(engine::DrawNode* node, const std::vector<float>& points,
                       const engine::Color4F& colour) {
    if (!node) return;
    node->clear();
    for (size_t k = 0; k + 2 < points.size(); k += 3) {
        node->drawSegment(engine::Vec2(points[k], points[k + 1]),
                          engine::Vec2(points[k + 2], points[k + 1]), 2.5f, colour);
    }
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
    if (application) {
        application->setChips(totalScore);
    } else {
        GameManager::getInstance()->setChips(totalScore);
    }
}

bool GameScene::popupOrSceneChange() const {
    return application && (application->getChangingScene() || application->getshowingScreen());
}

bool GameScene::coinsCoverSpin() {
    totalBet = currentBet * (machineCode == kNineLineMachine ? 9 : 1);
    uint64_t needed = uint64_t(int64_t(std::max(totalBet, 0))) * uint64_t(std::max(totalSlots, 0));
    return totalScore >= needed;
}

void GameScene::advanceLevelProgress() {
    if (challengeProgress) {
        challengeProgress->setPercentage(
            JXDailyChallenge::getInstance()->getStatusOfCurrentDailyChallenge());
    }
    uint64_t progress = customUnsigned64(CustomDataKey::thisLevelBet) +
                        uint64_t(int64_t(totalBet)) * uint64_t(int64_t(totalSlots));
    int level = record()->getIntegerForKey(RecordKey::level);
    PopUps::getInstance()->setLevel(uint64_t(std::max(level, 0)), progress, this);
}

void GameScene::setReelDirections() {
    if (machineCode > kLastClassicMachine) return;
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
    if (popupOrSceneChange() || skipHalted || haveReversal || wildAnimating || freeSpinMode ||
        freeSpinCount > 0) {
        return;
    }
    switch (type) {
        case Phase::BEGAN: {
            if (touchHalted) return;
            spinButtonHeld = true;
            autoSpinByHold = false;
            if (isAutoSpinning) {
                spinButtonHeld = false;
                removeAutoSpinning();
                return;
            }
            if (isRolling || isWinCounting()) return;
            setReelDirections();
            removeChildByTag(kHoldTimerTag);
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

void GameScene::quickStop() {
    if (canStopSpin) {
        for (int id = kFirstReelSound; id < kFirstReelSound + kReelSounds; ++id) {
            stopSound(id);
        }
        stopSound(kAnticipationSound);
        unschedule(schedule_selector(GameScene::reelStopper));
        quickResetAndUpdateUI();
        if (machineCode <= kLastClassicMachine) {
            // A stopper that never brings the count down must not hang the main loop.
            int reels = slotScreens[0] ? slotScreens[0]->getTotalReels() : 3;
            int bound = std::max(reels, 1) * std::max(totalSlots, 1);
            for (int call = 0; call < bound && activeScreens > 0; ++call) reelStopper(-1);
        }
    }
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
    canStopSpin = false;
    scheduleOnce(schedule_selector(GameScene::canStopCB), 0.25f);
    if (jackpotBetHint) jackpotBetHint->setVisible(false);
    if (biasing()) {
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
    autoSpinByHold = true;
    setSpinButtonLook(true);
    engine::srand(unsigned(engine::Clock::time()));
    if (jackpotBetHint) jackpotBetHint->setVisible(false);
    afterSpinDelay = 0.5f;
    spin();
    advanceLevelProgress();
}

void GameScene::autoSpinCB(float) {
    if (!isAutoSpinning || haveReversal) return;
    if (!coinsCoverSpin()) {
        storeChips();
        setInsufficientPage();
        removeAutoSpinning();
        return;
    }
    if (isWinCounting()) {
        schedule(schedule_selector(GameScene::checkUnTillWinIncrementStop), 0.15f);
        return;
    }
    spinAutomatically();
}

void GameScene::spinAutomatically() {
    record()->setDoubleForKey(RecordKey::totalplayed,
                              record()->getDoubleForKey(RecordKey::totalplayed) + 1);
    if (biasing()) {
        if (engine::Node* label = getChildByTag(kFalseWinLabelTag)) label->setVisible(false);
    }
    afterSpinDelay = 0.5f;
    spin();
    advanceLevelProgress();
}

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
    if (biasing()) {
        ++debugSpinCount;
        char text[48];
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
    for (int s = 0; s < totalSlots; ++s) {
        if (s < 4 && slotScreens[s]) {
            slotScreens[s]->startRoll(respin);
        } else if (reelsContainer) {
            reelsContainer->startRoll(respin);
        }
        // A rewind spin keeps the results already drawn.
        if (!haveReversal) generateResult(s);
    }
    activeScreens = totalSlots;
    schedule(schedule_selector(GameScene::rollUpdator));
    if (machineCode <= kLastClassicMachine) {
        schedule(schedule_selector(GameScene::reelStopper),
                 machineCode == kQuadMachine ? kQuadReelStopInterval : kReelStopInterval);
    }
    int n = int(engine::Random::next31() % kReelSounds);
    char path[32];
    std::snprintf(path, sizeof path, "sounds/reel_%d", n + 1);
    playSound(kFirstReelSound + n, false, path, true);
}

void GameScene::reelStopper(float dt) {
    int s = totalSlots - activeScreens;
    if (s < 0 || s >= 4 || !slotScreens[s]) {
        // Nothing is left to stop here.
        activeScreens = 0;
    } else if (slotScreens[s]->stopARoll(dt)) {
        activeScreens -= 1;
    }
    if (activeScreens > 0) return;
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
    if (firstFinger && !skipHalted && isWinCounting()) {
        playSound(kStopAllEffects, false, "", false);
        unschedule(schedule_selector(GameScene::updateWinCoin));
        displayedWin = currentWin;
        setWinLabel(false);
        touchHalted = false;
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
    if (amount > totalScore) {
        log_printf("deductBet: bet %d above the chips %llu", bet,
                   static_cast<unsigned long long>(totalScore));
        amount = totalScore;
    }
    totalScore -= amount;

    userDataInfo* user = userDataInfo::getInstance();
    uint64_t piggyCoins = YQUtils::readDigitByDigit(user->getpiggy_bank_coins());
    uint64_t piggyMax = YQUtils::readDigitByDigit(user->getpiggy_bank_max_coins());
    if (piggyCoins < piggyMax && topBar) topBar->piggyPlaySequence("piggy_save");

    GameManager::getInstance()->setTotalBet(amount);
    storeChips();
    QMOnBoarding::getInstance()->updateUserOnBoardingMissionRecord(1, 1);
    JXDailyChallenge::getInstance()->updateUserDailyChallgesRecord(1, 1, bet);

    if (!onBoardingMode) takeEasyModeShare(bet);

    if (biasing()) {
        if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kEasyModeLabelTag))) {
            char text[32];
            std::snprintf(text, sizeof text, "EasyMode = %d", payoutLevel);
            label->setString(text);
        }
    }
    if (!firstBetTaken) {
        firstBetTaken = true;
        if (application) application->currentMachineCode = machineCode;
        customData()[CustomDataKey::lastPlayMachineId] = engine::Value(machineCode);
    }
    if (grandWheel) grandWheel->updateGrandWheelData(bet);
    serverData->updateCustomDataOnServer();
    if (onBoardingForcesLevel()) setPayoutLevel(SpinRules::kLevel300, true);
}

void GameScene::takeEasyModeShare(int bet) {
    QMUserDefault* player = record();
    uint64_t limit = uint64_t(int64_t(customInt(CustomDataKey::minimum_easy_mode_bet_limit)));
    if (GameManager::getInstance()->getTotalBet() > limit &&
        customInt(CustomDataKey::easyModeBet_300) < 1) {
        checkAndSetEasyModeCode();
    }
    if (customInt(CustomDataKey::easyModeBet_300) >= 1) {
        int lowerLimit = customInt(CustomDataKey::bet_lower_limit);
        if (currentBet >= SpinRules::kWinControlMinimumBet ||
            (lowerLimit != 0 && currentBet < lowerLimit)) {
            setPayoutLevel(SpinRules::kLevel97, false);
        } else {
            setPayoutLevel(SpinRules::kLevel300, false);
            int budget = customInt(CustomDataKey::easyModeBet_300);
            if (budget >= 1) {
                customData()[CustomDataKey::easyModeBet_300] =
                    decimalText(std::max<int64_t>(0, int64_t(budget) - bet));
            }
            player->setIntegerForKey(
                RecordKey::easyModeBet_300,
                saturatedDifference(player->getIntegerForKey(RecordKey::easyModeBet_300), bet));
            if (customInt(CustomDataKey::easyModeBet_300) <= 0) {
                customData()[CustomDataKey::easyModeWinChips_300] = engine::Value("-1");
                player->setIntegerForKey(RecordKey::easyModeWinChips_300, -1);
                checkAndSetEasyModeCode();
            }
        }
    } else if (customInt(CustomDataKey::easyModeBet) >= 1) {
        customData()[CustomDataKey::easyModeBet] =
            decimalText(int64_t(customInt(CustomDataKey::easyModeBet)) - bet);
    }
    if (payoutLevel != SpinRules::kLevel85 && totalScore > SpinRules::kRichPlayerChips &&
        player->getIntegerForKey(RecordKey::machine_tunning) != 10) {
        setPayoutLevel(SpinRules::kLevel85, false);
    }
}

// ---- Payout level and easy mode ----

void GameScene::setPayoutLevel(int level, bool always) {
    if (!always && payoutLevel == level) return;
    payoutLevel = level;
    changeTotalProbabilities();
}

bool GameScene::onBoardingForcesLevel() const {
    ServerData* server = ServerData::getInstance();
    QMOnBoarding* onBoarding = QMOnBoarding::getInstance();
    return server->miscData && server->miscData->is_app_onboarding_enabled != 0 &&
           !onBoarding->isOnBoardingCompleted() && onBoarding->is_started &&
           record()->getIntegerForKey(RecordKey::level) <= 10;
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
    if (onBoardingMode && onBoardingForcesLevel()) setPayoutLevel(SpinRules::kLevel300, true);
}

void GameScene::updateEasyModeData(uint64_t win) {
    QMUserDefault* player = record();
    uint64_t w = machineCode == kNineLineMachine ? win / 9 : win;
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
    if (biasing()) addDiagnosticLabel("Strategy win generated", 0.85f, kStrategyLabelTag);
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
                if (machineCode == kNineLineMachine && biasing()) {
                    if (engine::Node* label = getChildByTag(kFalseWinLabelTag)) {
                        label->setVisible(true);
                    }
                }
                setFalseWin();
            }
            paymentKnown = true;
        }
    }
    if (machineCode != 2027 && machineCode != kNineLineMachine) winningControl(paymentKnown);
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
    if (biasing() && !getChildByTag(kWinControlLabelTag)) {
        addDiagnosticLabel(" WIN CONTROLLED", 0.45f, kWinControlLabelTag);
    }
}

int GameScene::getRandomIndex(int stop, bool jitter) {
    uint32_t draw = jitter ? engine::Random::next31() : 0;
    return SpinRules::wrapStop(stop, jitter, draw);
}

// ---- Win credit, count-up and celebrations ----

int GameScene::getCoinUpdatingFactor() {
    totalBet = currentBet * (machineCode == kNineLineMachine ? 9 : 1);
    return SpinRules::saturatedInt(SpinRules::countUpStep(currentWin, totalBet));
}

bool GameScene::creditsInFreeSpins() const {
    return machineCode == 2013 || machineCode == 2015 || machineCode == 2019 ||
           machineCode == kNineLineMachine;
}

void GameScene::setCurrentWinAnimation(int screenIndex) {
    totalBet = currentBet * (machineCode == kNineLineMachine ? 9 : 1);
    if (machineCode != kQuadMachine) {
        addWin = addScore = SpinRules::countUpStep(currentWin, totalBet);
    } else if (addWin == 0) {
        return;
    }
    noOfWins += 1;
    totalWinAmount += int64_t(std::min<uint64_t>(currentWin, INT64_MAX));
    if (machineCode != kQuadMachine) updateDailyChallengesData(currentWin, totalBet);
    updateEasyModeData(currentWin);
    schedule(schedule_selector(GameScene::updateWinCoin), winCountInterval);

    uint64_t stake = uint64_t(int64_t(totalBet)) * uint64_t(std::max(totalSlots, 0));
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

    bool credits = !freeSpinMode || creditsInFreeSpins();
    if (credits) {
        totalScore += currentWin;
        storeChips();
    }
    if ((addScore != 0 && !freeSpinMode) || creditsInFreeSpins()) {
        schedule(schedule_selector(GameScene::updateCoin), winCountInterval);
    }
    drawWinLine(screenIndex);

    touchHalted = true;
    scheduleOnce(schedule_selector(GameScene::unHalt), 0.75f);
    celebrate();

    if (topBar && currentWin != 0) {
        afterSpinDelay += 0.5f;
        TopBarLayer* bar = topBar;
        uint64_t win = currentWin;
        runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::CallFunc::create([bar, win]() { bar->addSurpiseBonusCoinsLbl(win); })));
    }
}

void GameScene::animateWinningSymbols(int screenIndex) {
    if (machineCode > kLastClassicMachine || screenIndex < 0 || screenIndex >= 4) return;
    SlotScreen* screen = slotScreens[screenIndex];
    if (!screen) return;
    for (const std::vector<engine::Sprite*>& reel : screen->getResultReel()) {
        for (engine::Sprite* sprite : reel) {
            if (auto* element = dynamic_cast<QMElemnt*>(sprite)) element->animateNow();
        }
    }
}

void GameScene::drawWinLine(int screenIndex) {
    if (slotScreens[0] && slotScreens[0]->payLineNode) {
        int s = std::max(0, std::min(screenIndex, 3));
        if (slotScreens[s]) {
            drawLineOverReels(slotScreens[s]->payLineNode, slotScreens[s]->payLinePoints,
                              kWinLineColour);
        }
    } else if (machineCode != kNineLineMachine && reelsContainer && screenIndex != 10) {
        drawLineOverReels(reelsContainer->winLineNode, reelsContainer->winLinePoints,
                          kWinLineColour);
    }
}

void GameScene::celebrate() {
    const int kind = SpinRules::celebrationKind(currentWin, totalBet);
    bool shows = kind != 0 && setBigWinAnimation(kind);
    int sound = SpinRules::winSound(currentWin, totalBet, shows);
    if (sound == kCoinsSound && machineCode == kMagnetMachine && application) {
        char path[512];
        std::snprintf(path, sizeof path, "%s%s/staticWin", application->machineResourceRoot.c_str(),
                      machineFolderName(machineCode));
        playSound(kCustomWinSound, false, path, true);
    } else {
        playSound(sound, sound == kCoinsSound, "sounds/", false);
    }
}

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

void GameScene::setWinLabel(bool counting) {
    std::string text = YQUtils::getNumString(displayedWin, counting)->getCString();
    if (!bottomBar) return;
    if (auto* value = dynamic_cast<engine::Label*>(bottomBar->getChildByTag(kWinLabelTag))) {
        value->setString(text);
        engine::Node* overlay = getChildByTag(kCelebrationTag);
        auto* amount = overlay
                           ? dynamic_cast<engine::Label*>(overlay->getChildByTag(kCelebrationTag))
                           : nullptr;
        if (amount) {
            amount->setString(text);
            while (amount->getScale() > 0.01f &&
                   amount->getContentSize().width * amount->getScale() > 0.9f * visibleSize.width) {
                amount->setScale(amount->getScale() - 0.01f);
            }
        }
        return;
    }
    buildWinLabel(text);
}

void GameScene::buildWinLabel(const std::string& text) {
    const engine::Size& bar = bottomBar->getContentSize();
    engine::Label* caption = engine::Label::createWithTTF("WIN", "fonts/GEORGIAB.TTF", 25);
    engine::Label* placeholder =
        engine::Label::createWithTTF("00,000,000,000", "fonts/DS-DIGIT.TTF", 60);
    engine::Label* value = engine::Label::createWithTTF(text, "fonts/DS-DIGIT.TTF", 60);
    if (!caption || !placeholder || !value) return;
    float shift = (machineCode == kQuadMachine || machineCode == kNineLineMachine) ? 20 : 0;
    const engine::Size& captionSize = caption->getContentSize();
    caption->setColor(engine::Color3B::YELLOW);
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    caption->setPosition(visibleOrigin.x + bar.width / 2 - captionSize.width + shift,
                         visibleOrigin.y + captionSize.height);
    bottomBar->addChild(caption, 3);
    placeholder->setOpacity(50);
    placeholder->setAnchorPoint(engine::Vec2(0, 0.5f));
    placeholder->setPosition(caption->getPositionX() + captionSize.width,
                             visibleOrigin.y + bar.height / 2);
    bottomBar->addChild(placeholder, 3, kWinPlaceholderTag);
    value->setAnchorPoint(engine::Vec2(1, 0.5f));
    value->setPosition(placeholder->getPositionX() + placeholder->getContentSize().width,
                       visibleOrigin.y + placeholder->getPositionY());
    bottomBar->addChild(value, 3, kWinLabelTag);
}

void GameScene::setScoreLabel() {
    if (topBar) topBar->updateUserCurrentCoins(0);
}

void GameScene::unwaitWinIncrement() {
    playSound(kStopAllEffects, false, "", false);
    unschedule(schedule_selector(GameScene::updateWinCoin));
    unschedule(schedule_selector(GameScene::updateCoin));
    displayedWin = currentWin;
    displayedScore = totalScore;
    setWinLabel(false);
    if (topBar) topBar->updateUserCurrentCoins(0);
    touchHalted = false;
    skipHalted = true;
    scheduleOnce(schedule_selector(GameScene::AgainHalt), 0.1f);
}

void GameScene::waitAndRemoveBigWinTag(float) {
    removeChildByTag(kCelebrationTag);
    PopUps* popups = PopUps::getInstance();
    if (!popups->popupQueue.empty()) {
        popups->showPopUpAccToIndex(popups->popupQueue.front());
    } else if (isReviewPending) {
        char now[32];
        std::snprintf(now, sizeof now, "%lld", static_cast<long long>(engine::Clock::time()));
        customData()[CustomDataKey::bribe_rating_time] = engine::Value(std::string(now));
        ServerData::getInstance()->updateCustomDataOnServer();
        SendMessageWithParams("googleInAppReview", engine::Value());
        isReviewPending = false;
    }
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

void GameScene::checkUnTillWinIncrementStop(float) {
    if (isWinCounting()) return;
    unschedule(schedule_selector(GameScene::checkUnTillWinIncrementStop));
    // Only for a spin auto-spin still owns: the player may have stopped it, run out or opened
    // a popup while the win counted.
    if (!isAutoSpinning || haveReversal || (application && application->getshowingScreen())) {
        return;
    }
    if (!coinsCoverSpin()) {
        storeChips();
        setInsufficientPage();
        removeAutoSpinning();
        return;
    }
    spinAutomatically();
}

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
        float titleWidth = title ? title->getContentSize().width * 0.9f : 0;
        shower->setPosVar(engine::Vec2(titleWidth / 2, 0));
        shower->setAutoRemoveOnFinish(true);
        shower->setPosition(amountX, origin.y - 100);
        overlay->addChild(shower);
    }
    if (title) {
        title->setPosition(origin.x + width / 2, origin.y + 0.6f * height);
        title->setScale(0);
        title->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.03f, engine::Vec2(3, 0)),
                                     engine::MoveBy::create(0.03f, engine::Vec2(-3, 0)))));
        if (kind == SpinRules::kGrandWin) {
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
        overlay->addChild(amount, 0, kCelebrationTag);
    }
    return true;
}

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
                node->addChild(burst);
            }),
            engine::MoveTo::create(0.5f, engine::Vec2(x0 + creep * width, y))));
        overlay->addChild(bullet);
    }
}

void GameScene::setWinAnimation(int kind, int /*screenIndex*/) {
    removeAnimations();
    if (machineCode > kLastClassicMachine || !slotScreens[0]) return;
    SlotScreen* screen = slotScreens[0];
    std::vector<Reel*> reels = screen->getBlurReels();
    const engine::Vec2 dimensions = screen->getReelDimentions();
    const float screenScale = screen->getScale();
    ZXKResizer* scaler = ZXKResizer::getInstance();
    for (size_t i = 0; i < reels.size(); ++i) {
        engine::Node* window = reels[i] ? reels[i]->getParent() : nullptr;
        if (!window) continue;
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

namespace {

// How the sparks of an ordinary win look on each machine that keeps the base highlight.
struct SparkLook {
    int machineCode;
    bool star;  // "star.png", else the emitter's own texture
    bool ownStart;
    engine::Color4F start;
    bool ownEnd;
    engine::Color4F end;
    float scale;
};

engine::Color4F rgb(int r, int g, int b) {
    return engine::Color4F(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

const SparkLook kSparkLooks[] = {
    {2001, true, false, rgb(6, 204, 206), false, rgb(103, 39, 64), 1.0f},
    {2004, false, false, rgb(0, 255, 0), true, {}, 0.5f},
    {2005, false, false, rgb(0, 255, 0), true, {}, 0.5f},
    {2006, true, false, rgb(255, 255, 0), false, rgb(255, 0, 0), 0.5f},
    {2007, true, false, rgb(0, 255, 0), true, {}, 1.0f},
    {2008, true, true, {}, true, {}, 1.0f},
    {2009, true, false, rgb(249, 94, 254), true, {}, 1.0f},
    {2025, false, true, {}, true, {}, 0.5f},
};

const SparkLook* sparkLookOf(int machineCode) {
    for (const SparkLook& look : kSparkLooks) {
        if (look.machineCode == machineCode) return &look;
    }
    return nullptr;
}

const char* glowImageOf(int machineCode) {
    switch (machineCode) {
        case 2001:
        case 2025:
            return "Glows/glowYellow.png";
        case 2004:
        case 2008:
        case 2009:
            return "Glows/glowPurple.png";
        case 2005:
        case 2007:
            return "Glows/glowOrange.png";
        case 2006:
            return "Glows/glowGreen.png";
        default:
            return nullptr;
    }
}

}  // namespace

void GameScene::addWinSparks(const engine::Vec2& centre, const engine::Size& size,
                             ZXKResizer* scaler) {
    const SparkLook* look = sparkLookOf(machineCode);
    const float left = centre.x - size.width / 2;
    const float right = centre.x + size.width / 2;
    const float bottom = centre.y - size.height / 2;
    const float top = centre.y + size.height / 2;
    // Corner and slide of each emitter: round the window's edge.
    const engine::Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    const engine::Vec2 slides[4] = {
        {size.width, 0}, {0, size.height}, {-size.width, 0}, {0, -size.height}};
    for (int k = 0; k < 4; ++k) {
        engine::ParticleSun* sparks = engine::ParticleSun::create();
        if (!sparks) continue;
        if (look && look->star) {
            sparks->setTexture(
                engine::Director::getInstance()->getTextureCache()->addImage("star.png"));
        }
        if (look && !look->ownStart) sparks->setStartColor(look->start);
        if (look && !look->ownEnd) sparks->setEndColor(look->end);
        addChild(sparks);
        if (scaler) scaler->setFinalScaling(sparks);
        sparks->setScale(sparks->getScale() * (look ? look->scale : 1.0f));
        sparks->setPosition(corners[k]);
        engine::MoveBy* slide = engine::MoveBy::create(0.3f, slides[k]);
        sparks->runAction(engine::RepeatForever::create(
            engine::Sequence::create(slide, engine::MoveBy::create(0.3f, slides[k] * -1.0f))));
        animNodeVec.push_back(sparks);
    }
}

void GameScene::addWinGlow(const engine::Vec2& centre, SlotScreen* screen, ZXKResizer* scaler) {
    const char* image = glowImageOf(machineCode);
    engine::Sprite* glow = image ? engine::Sprite::create(image) : nullptr;
    if (!glow) return;
    addChild(glow);
    if (scaler) scaler->setFinalScaling(glow);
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
    std::vector<engine::Node*> nodes;
    nodes.swap(animNodeVec);
    for (engine::Node* node : nodes) {
        if (node) node->removeFromParent();
    }
}

void GameScene::removeMegaWinAnimation() {
    removeChildByTag(kMegaWinTag);
}
