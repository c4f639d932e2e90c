#include "engine/Touch.h"
#include "slot/GameScene.h"

// The spin cycle, taking the bet, payout level, win control and win credit.

void GameScene::reelStopper(float) {}
void GameScene::setWinAnimation(int, int) {}

void GameScene::touchEvent(engine::Ref*, engine::ui::Widget::TouchEventType) {}
void GameScene::setAutoSpin(engine::Node*) {}
void GameScene::autoSpinCB(float) {}
void GameScene::removeAutoSpinning() {
    isAutoSpinning = false;
}
void GameScene::canStopCB(float) {
    canStopSpin = true;
}
void GameScene::startRolling(bool respin) {
    isWildGeneration = respin;
}
bool GameScene::onTouchesBegan(engine::Touch*, engine::Event*) {
    return true;
}
void GameScene::AgainHalt(float) {
    skipHalted = false;
}
void GameScene::unHalt(float) {
    touchHalted = false;
}

void GameScene::deductBet(int) {}
void GameScene::setInitialEasyMode(bool) {}
void GameScene::checkAndSetEasyModeCode() {}
void GameScene::updateEasyModeData(uint64_t) {}
void GameScene::checkAndApplyStrategy() {}
void GameScene::firstTimeSpinOnBoarding(float) {}
void GameScene::checkForFalseWin() {}
void GameScene::winningControl(bool) {}
int GameScene::getRandomIndex(int stop, bool) {
    return stop;
}

void GameScene::setCurrentWinAnimation(int) {}
int GameScene::getCoinUpdatingFactor() {
    return 0;
}
void GameScene::updateWinCoin(float) {}
void GameScene::updateCoin(float) {
    displayedScore += addScore;
    if (displayedScore < totalScore) return;
    displayedScore = totalScore;
    unschedule(schedule_selector(GameScene::updateCoin));
}
void GameScene::setWinLabel(bool) {}
void GameScene::setScoreLabel() {}
void GameScene::unwaitWinIncrement() {}
void GameScene::waitAndRemoveBigWinTag(float) {}
void GameScene::checkUnTillWinIncrementStop(float) {}
bool GameScene::setBigWinAnimation(int) {
    return false;
}
void GameScene::removeAnimations() {}
void GameScene::removeMegaWinAnimation() {}
