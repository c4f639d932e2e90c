/*
 * Plays a small three-reel slot machine whose draws can be scripted and whose hooks log themselves
 * in calls, so tests can check both the result and the order of events. A draw stores stops in
 * resultStops, lineCode turns them into symbol codes through the strip, and calculatePayment pays
 * for three equal codes in a reel set. spin takes the bet and starts the reels; rollUpdator then
 * moves the grids and pays once they all stand.
 */
#include "tests/support/ProbeMachine.h"

#include <string>

#include "engine/ActionInterval.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

// The reel grid joins the machine scene in another change; until then the probe has no grids.
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

namespace testing_support {

ProbeMachine* ProbeMachine::create(int machineCode) {
    return engine::createAndInit<ProbeMachine>(engine::ctor(machineCode));
}

engine::Scene* ProbeMachine::createScene(int machineCode) {
    return GameScene::createSceneOf<ProbeMachine>(machineCode);
}

ProbeMachine::ProbeMachine(int code, bool startLoading) : GameScene(code) {
    setReelsHoldable();
    // Probed as machine 2003 it has that machine's four reel sets.
    if (code == 2003) totalSlots = 4;
    for (int stop = 0; stop < kStops; ++stop) strip.push_back(stripCode(stop));
    // Within a level the stops all weigh the same: 1 at level 0, 2 at level 1 and so on.
    for (int level = 0; level < kPayoutLevels; ++level)
        for (int stop = 0; stop < kStops; ++stop) reelWeights[level][stop] = level + 1;
    // Needs the weights filled in above; with a total of 0, generateResult would leave unscripted
    // reels at stop 0. Loading starts after it, with strip and weights ready.
    changeTotalProbabilities();
    if (startLoading) startLoadingMechanism(code);
}

int ProbeMachine::stripCode(int stop) {
    // The double modulo brings negative stops into range, so -1 counts as kStops - 1. The codes
    // then repeat from 2101 to 2108.
    return 2101 + ((stop % kStops) + kStops) % kStops % 8;
}

uint64_t ProbeMachine::multiplierOf(int code) {
    switch (code) {
        case 2101:
            return 100;
        case 2102:
            return 50;
        case 2103:
            return 25;
        case 2104:
            return 10;
        case 2105:
            return 2;
        // Other codes, such as 2106 to 2108, give back the bet.
        default:
            return 1;
    }
}

int ProbeMachine::lineCode(int reelSet, int reel) const {
    // The stops lie flat, three to a set: set 1, reel 2 is index 5.
    int stop = resultStops[reelSet * 3 + reel];
    if (stop < 0 || strip.empty()) return -1;
    // The strip can be replaced by one of another length, so the stop wraps to its size.
    return strip[static_cast<size_t>(stop) % strip.size()];
}

void ProbeMachine::generateResult(int reelSet) {
    calls.push_back("generateResult " + std::to_string(reelSet));
    for (int reel = 0; reel < 3; ++reel) {
        int stop = 0;
        // The script goes before chance, reel by reel; if it runs out within a set, the remaining
        // reels are drawn.
        if (!scriptedStops.empty()) {
            stop = scriptedStops.front();
            scriptedStops.pop_front();
        } else if (totalWeight > 0) {
            int r = static_cast<int>(engine::Random::next31() % static_cast<uint32_t>(totalWeight));
            // The number drawn must differ from this reel's last one, yet two different numbers
            // can still fall on the same stop.
            while (r == lastDraw[reel])
                r = static_cast<int>(engine::Random::next31() % static_cast<uint32_t>(totalWeight));
            lastDraw[reel] = r;
            int sum = 0;
            for (stop = 0; stop < kStops - 1; ++stop) {
                sum += reelWeights[payoutLevel][stop];
                if (sum >= r) break;
            }
        }
        resultStops[reelSet * 3 + reel] = stop;
    }
    checkForFalseWin();
}

void ProbeMachine::changeTotalProbabilities() {
    // To be run again after payoutLevel or the weights change, or draws go by a stale total.
    totalWeight = 0;
    for (int stop = 0; stop < kStops; ++stop) totalWeight += reelWeights[payoutLevel][stop];
}

void ProbeMachine::calculatePayment(bool final) {
    calls.push_back(final ? "calculatePayment 1" : "calculatePayment 0");
    uint64_t win = 0;
    for (int s = 0; s < totalSlots; ++s) {
        int code = lineCode(s, 0);
        // The test for a positive code keeps three reels without a stop, all -1, from counting as
        // a line. With a bet of 10, three times 2103 adds 250, and the wins of several sets add
        // up.
        if (code > 0 && code == lineCode(s, 1) && code == lineCode(s, 2))
            win += static_cast<uint64_t>(currentBet) * multiplierOf(code);
    }
    // A forecast is only stored; the win animation and popup check belong to the final call.
    if (!final) {
        currentWinForcast = win;
        return;
    }
    currentWin = win;
    if (win > 0) setCurrentWinAnimation(0);
    checkAndSetAPopUp();
}

// The log entry is all that happens here, as in checkFadeInOut, quickResetAndUpdateUI and
// setFalseWin.
void ProbeMachine::checkExcitement() {
    calls.push_back("checkExcitement");
}

void ProbeMachine::checkFadeInOut(int reelStopped) {
    calls.push_back("checkFadeInOut " + std::to_string(reelStopped));
}

void ProbeMachine::quickResetAndUpdateUI() {
    calls.push_back("quickResetAndUpdateUI");
}

void ProbeMachine::updateServerDataOnMachine() {
    calls.push_back("updateServerDataOnMachine");
    // A strip shorter than kStops is ignored and the present one stays.
    if (physicalReel.size() >= static_cast<size_t>(kStops)) strip = physicalReel;
}

void ProbeMachine::rollUpdator(float dt) {
    // Screens counted as active hold back the payment even when no grid is moving.
    bool running = activeScreens > 0;
    for (int s = 0; s < totalSlots; ++s) {
        if (!slotScreens[s]) continue;
        slotScreens[s]->updateSlot(dt);
        if (slotScreens[s]->isSlotRunning()) running = true;
    }
    if (running) return;
    isRolling = false;
    // Unscheduled before paying, so that one spin is paid once.
    unschedule(schedule_selector(ProbeMachine::rollUpdator));
    calculatePayment(true);
    // Reads currentWin, which the payment has just set: the next automatic spin waits 1.5 seconds
    // after a win and 1 second otherwise.
    if (isAutoSpinning)
        scheduleOnce(schedule_selector(GameScene::autoSpinCB), currentWin > 0 ? 1.5f : 1.0f);
}

void ProbeMachine::setFalseWin() {
    calls.push_back("setFalseWin");
}

std::vector<engine::Sprite*> ProbeMachine::setResult(int stop, int reel, int reelSet) {
    calls.push_back("setResult " + std::to_string(stop) + " " + std::to_string(reel) + " " +
                    std::to_string(reelSet));
    std::vector<engine::Sprite*> shown;
    SlotScreen* grid = slotScreens[reelSet];
    if (!grid || reel >= static_cast<int>(grid->getPhysicalReels().size())) return shown;
    std::vector<engine::Sprite*>& sprites = grid->getPhysicalReels()[reel]->getElementsVec();
    if (sprites.empty()) return shown;
    int count = static_cast<int>(sprites.size());
    for (int offset : {-1, 0, 1}) {
        // The stop and its two neighbours, wrapping at the ends: with 20 sprites, stop 0 shows 19,
        // 0 and 1.
        engine::Sprite* sprite =
            sprites[static_cast<size_t>(((stop + offset) % count + count) % count)];
        // A move by nothing leaves the sprite in place but keeps an action with the bounce tag on
        // it for 0.3 seconds.
        engine::Action* bounce =
            sprite->runAction(engine::MoveBy::create(0.3f, engine::Vec2(0, 0)));
        bounce->setTag(SlotScreen::kBounceActionTag);
        shown.push_back(sprite);
    }
    return shown;
}

void ProbeMachine::spin() {
    calls.push_back("spin");
    deductBet(currentBet);
    // A win still counting up is cut short, and the shown score jumps to the total.
    unschedule(schedule_selector(GameScene::updateWinCoin));
    displayedScore = totalScore;
    isRolling = true;
    excitementChecked = fadeInOutChked = false;
    // Cleared before the reels start, so nothing of the last spin is taken for this one's win.
    currentWin = currentWinForcast = 0;
    startRolling(false);
    addWin = displayedWin = 0;
    setWinLabel(false);
}

void ProbeMachine::setSlotScrns(int reelSet) {
    calls.push_back("setSlotScrns " + std::to_string(reelSet));
    // A set gets one grid; repeated calls and sets out of range are logged but build nothing.
    if (reelSet < 0 || reelSet >= totalSlots || slotScreens[reelSet]) return;
    slotScreens[reelSet] = SlotScreen::create(strip.data(), machineCode, reelSet, nullptr);
    if (slotScreens[reelSet]) {
        addChild(slotScreens[reelSet], 1);
        grids += 1;
    }
}

void ProbeMachine::setGameBG(int step) {
    // Logged before the base class does the step, so anything that step logs comes after it.
    calls.push_back("setGameBG " + std::to_string(step));
    GameScene::setGameBG(step);
}

void ProbeMachine::parsetMachineRelatedData(engine::ValueMap) {
    calls.push_back("parsetMachineRelatedData");
}

void ProbeMachine::checkValueClintAndServer(engine::ValueMap) {
    calls.push_back("checkValueClintAndServer");
}

bool ProbeMachine::isReelHeld(int reel) const {
    return reel >= 0 && reel < 3 && heldReels[reel];
}

}  // namespace testing_support
