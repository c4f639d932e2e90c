/*
 * Runs a spin and the free respins that may follow it as one loop. generateResult draws the stops,
 * calculatePayment records a spin symbol on the line and credits the win, and afterCredit either
 * reports or schedules spin() again through an action. The shared series state steers these steps:
 * while active is above 0, resetForSpin keeps the round's total, the middle reel counts as held,
 * and the draw leaves its stop alone.
 */
#include "machines/classic_hold/SpinTillYouWinMachine.h"

#include <algorithm>

#include "app/GameApplication.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "machines/classic_hold/ZXKSpinTillYouWinRules.h"
#include "slot/QMElemnt.h"

namespace {

constexpr int kSeriesSound = 1031;
constexpr int kSpinGlowTag = 2318;

}  // namespace

SpinTillYouWinMachine::SpinTillYouWinMachine(const Profile& profile,
                                             const ReelWindowHighlight::Look& highlight,
                                             const ScriptedWin* lowBetScript)
    : ClassicMachine(profile), look(highlight), scripts(lowBetScript) {
    setReelsHoldable();
    fadeInOutChked = false;
}

// The totals are zeroed only by a spin outside a series, so wonInRound covers the starting spin
// and its respins, and both values stay readable until the next such spin.
void SpinTillYouWinMachine::resetForSpin() {
    if (series.active > 0) {
        ++freeRespins;
        return;
    }
    wonInRound = 0;
    freeRespins = 0;
}

bool SpinTillYouWinMachine::drawEndsWith(const int32_t* weights) const {
    return RedrawRules::leavesEveryReelAStop(strip, weights, PlainFrameRules::kStops,
                                             SpinSeriesRules::accepts);
}

void SpinTillYouWinMachine::updateServerDataOnMachine() {
    if (physicalReel.size() < static_cast<size_t>(PlainFrameRules::kStops)) return;
    // The new strip is tried in a copy against every payout level, so a refusal leaves the strip
    // in use untouched.
    int32_t next[PlainFrameRules::kStops];
    std::copy(physicalReel.begin(), physicalReel.begin() + PlainFrameRules::kStops, next);
    for (int level = 0; level < kPayoutLevels; ++level) {
        if (RedrawRules::leavesEveryReelAStop(next, reelWeights[level], PlainFrameRules::kStops,
                                              SpinSeriesRules::accepts))
            continue;
        log_printf(
            "physical_reel refused: with it a side reel of level %d draws only the spin "
            "symbol; the previous strip stays",
            level);
        return;
    }
    std::copy(next, next + PlainFrameRules::kStops, strip);
}

void SpinTillYouWinMachine::generateResult(int) {
    PlainFrameRules::SharedDraw next31;
    // The spin symbol on the middle reel, or a running series, keeps the draw as it is.
    if (SpinSeriesRules::draw(next31, strip, reelWeights[payoutLevel], totalWeight, lastDraw,
                              resultStops, series))
        return;
    checkForFalseWin();
    applyScriptedWin();
}

// The triple is put together in a member, so the returned pointer stays valid after the call; the
// next call overwrites it.
const ClassicMachine::ScriptedWin* SpinTillYouWinMachine::scriptedWin() const {
    if (!scripts) return nullptr;
    // A fresh draw picks one of the two high-bet triples.
    const int* high = ZXKSpinTillYouWinRules::strategyStops(1000, engine::Random::next31());
    for (int reel = 0; reel < 3; ++reel) {
        script.lowBet[reel] = scripts->lowBet[reel];
        script.highBet[reel] = high[reel];
    }
    return &script;
}

void SpinTillYouWinMachine::calculatePayment(bool final) {
    lineSprites.clear();
    lineSprites.push_back(lineSpritesOf(0));
    const std::vector<engine::Sprite*>& line = lineSprites[0];
    int codes[4] = {};
    lineCodes(0, codes);
    const PlainFrameRules::Pay pay = linePay(codes);
    const uint64_t win = winOf(pay.multiple);
    // A forecast stops here, before anything that adds to the round or moves the series.
    if (!final) {
        currentWinForcast = win;
        return;
    }
    markLine(line, pay.marks);
    for (size_t i = 0; i < line.size() && i < 3; ++i) {
        if (codes[i] != SpinSeriesRules::kSpinSymbol) continue;
        if (auto* element = dynamic_cast<QMElemnt*>(line[i])) spinSymbolSprite = element;
    }
    // This must run before afterCredit: on the winning respin active is still 1, so the held
    // symbol cannot start a second series. In the other order the win would drop active to 0 and
    // the symbol would start it again.
    SpinSeriesRules::record(series, codes);
    currentWin = win;
    wonInRound += win;
    if (win != 0) setCurrentWinAnimation(0);
    afterCredit(win);
}

void SpinTillYouWinMachine::afterCredit(uint64_t win) {
    const SpinSeriesRules::After after = SpinSeriesRules::afterCredit(series, win);
    if (after.report) {
        freeSpinMode = false;
        checkAndSetAPopUp();
        if (!isAutoSpinning) setSpinButtonTextures(false);
        return;
    }
    freeSpinMode = true;
    if (application) application->jukeBox(kSeriesSound, false, "sounds/", false);
    auto next = engine::CallFunc::create([this] {
        spin();
        setSpinButtonTextures(true);
    });
    const float t = after.turnSeconds;
    if (spinSymbolSprite) {
        // 720 * t gives two full turns in 1 second after a win and one in 0.5 seconds otherwise,
        // so the symbol ends facing the front.
        spinSymbolSprite->runAction(engine::Sequence::create(
            engine::RotateBy3D::create(t, engine::Vec3(0, 720 * t, 0)), next));
    } else {
        // With no sprite to turn, the machine waits the same time itself; otherwise the next
        // respin would not be started from here.
        runAction(engine::Sequence::create(engine::DelayTime::create(t), next));
    }
}

void SpinTillYouWinMachine::setSpinButtonTextures(bool autoSpin) {
    if (!spinButton) return;
    const char* normal =
        autoSpin ? "GameButtons/BottomButtons/auto_spin.png" : "GameButtons/BottomButtons/spin.png";
    const char* pressed = autoSpin ? "GameButtons/BottomButtons/auto_spin_pressed.png"
                                   : "GameButtons/BottomButtons/spin_pressed.png";
    spinButton->loadTextures(normal, pressed, pressed);
    if (auto* glow = dynamic_cast<engine::Sprite*>(spinButton->getChildByTag(kSpinGlowTag)))
        glow->setTexture("glow_white.png");
}

void SpinTillYouWinMachine::setWinAnimation(int kind, int) {
    ReelWindowHighlight::show(*this, kind, look);
}
