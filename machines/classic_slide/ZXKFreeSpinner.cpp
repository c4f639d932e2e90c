/*
 * Runs machine 2014, whose credit pass decides what follows each result. calculatePayment() pays
 * the line or adds the free spins it awards, then takes one off the count and starts the next
 * spin, either after a pause or once the awarding symbols have flipped. That spin ends in another
 * credit pass, so the chain goes on until the count is used up. freeSpinMode and freeSpinCount
 * carry the chain from one pass to the next.
 */
#include "machines/classic_slide/ZXKFreeSpinner.h"

#include "app/GameApplication.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "machines/classic_slide/ReelCornerHighlight.h"

namespace {

constexpr int kFreeSpinSound = 1031;

PlainClassicMachine::Profile machineProfile(int code) {
    return PlainClassicMachine::framedProfileOf<ZXKFreeSpinnerRules>(
        code, ZXKFreeSpinnerRules::kNearExact, ZXKFreeSpinnerRules::kNearList);
}

}  // namespace

ZXKFreeSpinner* ZXKFreeSpinner::create(int code) {
    return engine::createAndInit<ZXKFreeSpinner>(engine::ctor(code));
}

engine::Scene* ZXKFreeSpinner::createScene(int code) {
    return createSceneOf<ZXKFreeSpinner>(code);
}

ZXKFreeSpinner::ZXKFreeSpinner(int code) : FreeSpinMachine(machineProfile(code)) {}

void ZXKFreeSpinner::generateResult(int) {
    drawSymbolReels();
    // A free spin has neither a near miss nor win control; the last one, drawn with none
    // left, has both again.
    if (freeSpinCount <= 0) checkForFalseWin();
}

void ZXKFreeSpinner::calculatePayment(bool final) {
    // Both passes clear the mode; the credit pass sets it again while free spins are left.
    freeSpinMode = false;
    // Rebuilt on both passes; in the credit pass an empty list later means there is nothing to
    // flip.
    spinningSymbols.clear();
    lineSprites.clear();
    lineSprites.push_back(lineSpritesOf(0));
    const std::vector<engine::Sprite*>& line = lineSprites[0];
    int codes[4] = {};
    lineCodes(0, codes);
    bool awarded = false;
    if (final) {
        // Stops at the first reel that has no result stop yet.
        for (int reel = 0; reel < 3 && resultStops[reel] != -1; ++reel) {
            const int spins = ZXKFreeSpinnerRules::freeSpinsOf(codes[reel]);
            if (!spins) continue;
            // A count below zero would swallow part of the award. Codes 2123 and 2122 on one line
            // add 3 + 1 = 4.
            if (freeSpinCount < 0) freeSpinCount = 0;
            freeSpinCount += spins;
            awarded = true;
            if (size_t(reel) < line.size()) spinningSymbols.push_back(line[size_t(reel)]);
        }
    }
    // An awarding line pays nothing, in keeping with the forecast pass, where pay() finds no match
    // for a free-spin code.
    const PlainFrameRules::Pay pay =
        awarded ? PlainFrameRules::Pay() : ZXKFreeSpinnerRules::pay(codes);
    const uint64_t win = winOf(pay.multiple);
    if (!final) {
        currentWinForcast = win;
        return;
    }
    markLine(line, pay.marks);
    currentWin = win;
    float flip = 0.5f;
    if (win > 0) {
        setCurrentWinAnimation(0);
        flip = 1.0f;
    }
    if (freeSpinCount < 1) {
        // One report for the whole chain, after its last result.
        checkAndSetAPopUp();
        if (!isAutoSpinning) showSpinButton(false);
        return;
    }
    freeSpinMode = true;
    // Taken off before the spin starts: an award of 5 leaves 4 here, and the fifth free spin runs
    // with 0 left, so its credit pass ends the chain.
    --freeSpinCount;
    if (spinningSymbols.empty()) {
        after(flip, [](FreeSpinMachine& machine) {
            static_cast<ZXKFreeSpinner&>(machine).startFreeSpin();
        });
        if (application) application->jukeBox(kFreeSpinSound, false, "sounds/", false);
        return;
    }
    flipSymbols(flip);
}

void ZXKFreeSpinner::flipSymbols(float seconds) {
    // Needs a non-empty list, which the caller has checked; size() - 1 would wrap on an empty one.
    const size_t last = spinningSymbols.size() - 1;
    for (size_t i = 0; i < spinningSymbols.size(); ++i) {
        engine::Sprite* symbol = spinningSymbols[i];
        // The angle follows the time: 0.5 seconds gives 360 degrees, a full turn that leaves the
        // symbol facing front.
        engine::FiniteTimeAction* turn =
            engine::RotateBy3D::create(seconds, engine::Vec3(720 * seconds, 0, 0));
        // Only the last symbol starts the spin; a callback on each would start one per symbol.
        if (i == last) {
            symbol->runAction(engine::Sequence::create(
                turn, engine::CallFunc::create([this]() { startFreeSpin(); })));
        } else {
            symbol->runAction(turn);
        }
        if (application) application->jukeBox(kFreeSpinSound, false, "sounds/", false);
    }
}

void ZXKFreeSpinner::startFreeSpin() {
    spin();
    showSpinButton(true);
}

void ZXKFreeSpinner::setWinAnimation(int kind, int) {
    static const char* const kGlows[3] = {"Glows/glowYellow.png", "Glows/glowBlue.png",
                                          "Glows/glowYellow.png"};
    ReelCornerHighlight::show(*this, kind, kGlows, true);
}
