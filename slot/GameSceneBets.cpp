// The machine scene's bets: the opening bet, the bets a level opens and the bet label.

#include "slot/GameScene.h"

#include <algorithm>
#include <cstdio>

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "server/ServerData.h"
#include "slot/GameSceneParts.h"
#include "slot/MachineTraits.h"
#include "slot/ZXJackPot.h"

using namespace game_scene_parts;

namespace {

// Levels 0-12: the highest open bet, the level that opens the next, the max-bet ladder index.
// The opening-bet cap equals the highest open bet.
struct LevelBand {
    int highestBet;
    int nextUnlockLevel;
    int maxBetIndex;
};
// The row number is the level, and each row's unlock level is the first level of the next band.
// Level 4, for example, allows bets up to 1000, opens more at level 5 and uses ladder index 3.
const LevelBand kLevelBands[13] = {
    {100, 1, 1},    {500, 3, 2},     {500, 3, 2},     {1000, 5, 3},  {1000, 5, 3},
    {5000, 7, 4},   {5000, 7, 4},    {10000, 9, 5},   {10000, 9, 5}, {50000, 11, 6},
    {50000, 11, 6}, {100000, 13, 7}, {100000, 13, 7},
};
// This must stay one less than the number of rows: it guards the indexing of the table, and levels
// above it have no band limit.
const int kLastBandedLevel = 12;

const engine::Color3B kRed(255, 0, 0);

}  // namespace

// ----- Bets -----

void GameScene::setInitialBet() {
    int level = playerLevel();
    if (level < 0) return;
    int64_t factor = serverData->getserver_bet_factor_3reel();
    factor *= traits().betTimes;
    // This is the largest bet the score can cover. A factor of 20 with betTimes 5 makes 100, so a
    // score of 250000 affords 2500. A factor of zero or less affords 0, which avoids the division
    // and leads to the lowest bet.
    uint64_t affordable = factor > 0 ? totalScore / static_cast<uint64_t>(factor) : 0;
    if (betRange.empty()) return;
    if (level <= kLastBandedLevel) {
        int cap = kLevelBands[level].highestBet;
        // With 2500 affordable, level 3 stops at its cap of 1000, while level 5, capped at 5000,
        // goes on to the ladder search.
        if (affordable > static_cast<uint64_t>(cap)) {
            currentBet = cap;
            return;
        }
    }
    // The walk from the top relies on an ascending ladder and takes the first bet that fits: 2500
    // on 100, 500, 1000, 5000 picks 1000. If none fits, the first bet stands.
    int chosen = betRange.front();
    for (auto it = betRange.rbegin(); it != betRange.rend(); ++it) {
        if (static_cast<uint64_t>(*it) <= affordable) {
            chosen = *it;
            break;
        }
    }
    currentBet = std::min(chosen, betRange.back());
    if (traits().betJackpot) {
        betJackPot = ZXJackPot::getInstance(26, currentBet);
        // The machine is passed as an offset, so the first machine code becomes 0.
        betJackPot->initVariables(machineCode - kFirstMachineCode, currentBet);
    }
}

bool GameScene::isCheckUnlockBet(int bet) {
    // Besides answering, this sets the level that addLevelUnlockPopUp shows, so it has to run
    // before that popup. Zero means there is no level to show. At level 5 a bet of 10000 returns
    // false and leaves 7 here; a bet of 5000 returns true and leaves 7 as well.
    nextBetUnlockLevel = 0;
    int level = playerLevel();
    if (level < 0) return false;
    if (level > kLastBandedLevel) return true;
    nextBetUnlockLevel = kLevelBands[level].nextUnlockLevel;
    return bet <= kLevelBands[level].highestBet;
}

int GameScene::getMaxBetIndexAccordToLevel() {
    int last = static_cast<int>(betRange.size()) - 1;
    int level = playerLevel();
    if (level < 0 || level > kLastBandedLevel) return std::max(last, 0);
    // A server ladder may be shorter than the band's index.
    return std::max(0, std::min(kLevelBands[level].maxBetIndex, last));
}

int GameScene::currentBetIndex() const {
    auto it = std::find(betRange.begin(), betRange.end(), currentBet);
    // A bet that is not on the ladder reports 0, the same answer as the first bet.
    return it == betRange.end() ? 0 : static_cast<int>(it - betRange.begin());
}

void GameScene::setBetLabel() {
    if (!bottomBar) return;
    // Once the value label exists only its text changes; the caption and the other labels are
    // built a single time with it.
    if (auto* value = dynamic_cast<engine::Label*>(bottomBar->getChildByTag(BET_LABEL_TAG))) {
        value->setString(
            GameManager::getCurrencyFormatOfNumber(static_cast<uint64_t>(std::max(0, currentBet))));
        return;
    }
    engine::Label* caption = engine::Label::createWithTTF("BET", "fonts/GEORGIAB.TTF", 25);
    if (!caption) return;
    caption->setColor(kYellow);
    engine::Size captionSize = caption->getContentSize();
    caption->setPosition(captionSize.width / 2, visibleOrigin.y + captionSize.height);
    bottomBar->addChild(caption, 2);

    bool sixDigits = !betRange.empty() && betRange.back() == 500000;
    float size = sixDigits ? 60 : 50;
    engine::Label* digits = engine::Label::createWithTTF(sixDigits ? "000,000" : "0,000,000",
                                                         "fonts/DS-DIGIT.TTF", size);
    if (!digits) return;
    digits->setColor(kRed);
    // These faint digits are a fixed backdrop of the widest number. Their box also sets where the
    // live value and the times label go, so it is read only after they have been positioned.
    digits->setOpacity(50);
    digits->setAnchorPoint(engine::Vec2(0, 0.5f));
    digits->setPosition(caption->getPositionX() + captionSize.width / 2,
                        bottomBar->getContentSize().height / 2 + visibleOrigin.y);
    bottomBar->addChild(digits, 2);
    engine::Rect digitBox = digits->getBoundingBox();

    if (int stakes = traits().betTimes; stakes > 1) {
        char timesText[16];
        std::snprintf(timesText, sizeof timesText, "x%d", stakes);
        engine::Label* times = engine::Label::createWithTTF(timesText, "fonts/GEORGIAB.TTF", 25);
        if (!times) return;
        times->setColor(kYellow);
        times->setPosition(digitBox.getMaxX() + times->getContentSize().width / 2,
                           digitBox.getMinY() + visibleOrigin.y + captionSize.height / 3);
        bottomBar->addChild(times, 2);
    }
    engine::Label* value = engine::Label::createWithTTF(
        GameManager::getCurrencyFormatOfNumber(static_cast<uint64_t>(std::max(0, currentBet))),
        "fonts/DS-DIGIT.TTF", size);
    if (!value) return;
    value->setColor(kRed);
    // Anchoring on the right edge keeps the last digit in place while the number grows to the
    // left.
    value->setAnchorPoint(engine::Vec2(1, 0.5f));
    value->setPosition(digitBox.getMaxX(), digits->getPositionY());
    bottomBar->addChild(value, 2, BET_LABEL_TAG);
}

void GameScene::changeBetToIndex(int index) {
    int last = static_cast<int>(betRange.size()) - 1;
    if (last < 0) return;
    // Out-of-range steps stop at the ends: on a ladder of eight, -1 becomes 0 and 9 becomes 7. The
    // empty ladder has to be ruled out first.
    index = std::max(0, std::min(index, last));
    // Jackpot machines hand the whole change over here, before currentBet or the label is touched.
    if (traits().betJackpot) {
        changeJackpotNumberAccToBet(index);
        return;
    }
    // The bet is stored first because setBetLabel reads it.
    currentBet = betRange[static_cast<size_t>(index)];
    setBetLabel();
    updateChangeBet(index);
}

void GameScene::startMachineMusicIfSilent() {
    GameApplication* application = app();
    if (!application || !userDefault->getBoolForKey("music")) return;
    if (engine::AudioEngine::isMusicPlaying()) return;
    // A music that is a looping effect would otherwise stack a copy on every touch.
    if (int effect = traits().loopingMusicEffect) {
        // Handles are stored from effect 1001 on, so effect 1004 uses slot 3. A handle of 0 counts
        // as not playing.
        unsigned handle = application->effectHandles[effect - 1001];
        if (handle != 0 && engine::AudioEngine::isEffectPlaying(handle)) return;
        application->jukeBox(effect, true, "sounds/", false);
        return;
    }
    application->jukeBox(1001, true, "sounds/", false);
}

void GameScene::addLevelUnlockPopUp(const engine::Vec2& position) {
    // The popup needs a position to the right of 0 and an unlock level left by isCheckUnlockBet.
    if (position.x <= 0 || nextBetUnlockLevel < 1) return;
    engine::Sprite* plate = engine::Sprite::create("level_unlocked_popup.png");
    if (!plate) return;
    plate->setPosition(position.x, position.y + 100);
    // Fading in needs a start at nothing.
    plate->setOpacity(0);
    addChild(plate, 50);
    engine::Size size = plate->getContentSize();
    char text[16];
    std::snprintf(text, sizeof text, "%d", nextBetUnlockLevel);
    CustomLabel* number = CustomLabel::createWithTTF(
        text, "fonts/TT0504M_.TTF", 25, engine::Size(0.2f * size.width, 0.2f * size.height), 10);
    if (number) {
        number->setTextColor(engine::Color4B(0, 0, 0, 255));
        number->setPosition(0.14f * size.width, 0.3f * size.height);
        plate->addChild(number);
    }
    plate->runAction(
        engine::Sequence::create(engine::FadeIn::create(1.0f), engine::CallFunc::create([number]() {
                                     // The number leaves after the one-second fade-in, and the
                                     // plate then fades out without it. The captured pointer holds
                                     // because the plate owns the number and also runs this
                                     // action.
                                     if (number) number->removeFromParent();
                                 }),
                                 engine::FadeOut::create(0.7f), engine::RemoveSelf::create()));
}
