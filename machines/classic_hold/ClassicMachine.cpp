/*
 * Each result goes through three ordered steps: a draw that leaves held reels alone and answers to
 * acceptsDraw, the win control, and last the scripted win, whose stops the earlier steps would
 * otherwise overwrite.
 */
#include "machines/classic_hold/ClassicMachine.h"

#include "app/QMUserDefault.h"

ClassicMachine::ClassicMachine(const Profile& profile) : PlainClassicMachine(profile) {}

void ClassicMachine::drawHeldReels() {
    startingDraw();
    bool held[3];
    for (int reel = 0; reel < 3; ++reel) held[reel] = isReelHeld(reel);
    PlainFrameRules::SharedDraw next31;
    ClassicFrameRules::drawReels(next31, reelWeights[payoutLevel], PlainFrameRules::kStops,
                                 totalWeight, lastDraw, resultStops, held,
                                 [this](const int* stops) { return acceptsDraw(stops); });
}

void ClassicMachine::generateResult(int) {
    drawHeldReels();
    checkForFalseWin();
    applyScriptedWin();
}

// An early return leaves strategyWin set, so a bet outside the script's ranges, or a refusal from
// mayScript, only postpones the win to a later result.
void ClassicMachine::applyScriptedWin() {
    const ScriptedWin* script = strategyWin ? scriptedWin() : nullptr;
    if (!script || !mayScript()) return;
    const ClassicFrameRules::Script which = ClassicFrameRules::scriptFor(currentBet);
    if (which == ClassicFrameRules::Script::None) return;
    const int* stops = which == ClassicFrameRules::Script::LowBet ? script->lowBet : script->highBet;
    for (int reel = 0; reel < 3; ++reel) resultStops[reel] = stops[reel];
    strategyWin = false;
    if (QMUserDefault* store = QMUserDefault::getInstance())
        store->setBoolForKey("strategy_assigned", true);
    scripted();
}
