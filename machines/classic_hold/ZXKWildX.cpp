/*
 * Runs a spin whose wild reels roll multiplier columns after a paying line. generateResult draws
 * the stops and a column entry for each wild reel; calculatePayment prices the line and, on a
 * final win with such a reel, starts the first column instead of crediting. The scheduled updater
 * then drives the column through the grid, advanceWildRoll counts its symbols, and landWild
 * multiplies the current win and starts the next column. The credit waits for the last one.
 * wildChoice and currentWildIndx carry the progress, so resetForSpin has to clear them between
 * spins.
 */
#include "machines/classic_hold/ZXKWildX.h"

#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"

namespace {

constexpr int kWildMusic = 1025;

PlainClassicMachine::Profile machineProfile(int code) {
    PlainClassicMachine::Profile profile;
    profile.code = code;
    profile.strip = ZXKWildXRules::kStrip;
    profile.weights = ZXKWildXRules::kWeights;
    profile.pay = ZXKWildXRules::pay;
    profile.nearExact = ZXKWildXRules::kNearExact;
    profile.nearExactCount = 2;
    profile.nearList = ZXKWildXRules::kNearList;
    profile.nearListCount = 3;
    return profile;
}

}  // namespace

ZXKWildX* ZXKWildX::create(int code) {
    return engine::createAndInit<ZXKWildX>(engine::ctor(code));
}

engine::Scene* ZXKWildX::createScene(int code) {
    return createSceneOf<ZXKWildX>(code);
}

// The totals are computed in this constructor because a virtual call made while the base is being
// constructed would not reach this class's override.
ZXKWildX::ZXKWildX(int code) : ClassicMachine(machineProfile(code)) {
    changeTotalProbabilities();
}

void ZXKWildX::clearWildState() {
    wildRollActive = false;
    for (int reel = 0; reel < 3; ++reel) {
        wildChoice[reel] = -1;
        wildElement[reel] = nullptr;
    }
}

void ZXKWildX::generateResult(int) {
    // The wild state describes the final draw only; win control may draw again.
    clearWildState();
    PlainFrameRules::SharedDraw next31;
    ZXKWildXRules::draw(next31, reelWeights[payoutLevel], totalWeight, lastDraw, strip,
                        wildWeights, wildWeightTotal, resultStops, wildChoice);
    for (int reel = 0; reel < 3; ++reel) {
        if (wildChoice[reel] < 0) continue;
        wildRollActive = true;
        SlotScreen* grid = slotScreens[0];
        // Without a grid or a column the choice and the flag stand and just the sprite stays null,
        // which landWild allows for.
        if (!grid || reel >= static_cast<int>(grid->getWildReel().size())) continue;
        std::vector<engine::Sprite*>& column = grid->getWildReel()[size_t(reel)]->getElementsVec();
        if (wildChoice[reel] < static_cast<int>(column.size()))
            wildElement[reel] = dynamic_cast<QMElemnt*>(column[size_t(wildChoice[reel])]);
    }
    checkForFalseWin();
}

void ZXKWildX::parsetMachineRelatedData(engine::ValueMap record) {
    auto found = record.find("bonus_wheel_array");
    std::string text = found == record.end() ? std::string() : found->second.asString();
    const std::vector<int> numbers = GameManager::getIntVectorFromString(&text[0], ",|");
    const ZXKWildXRules::Wheel taken = ZXKWildXRules::takeWheel(numbers, wildCodes, wildWeights);
    // A refused wheel shows the marker as well as a new one; only an unchanged wheel does not.
    if (taken != ZXKWildXRules::Wheel::Same) showComparisonMarker();
}

// The draw is handed both the column weights and their total, so this has to run after the weights
// change for the two to agree.
void ZXKWildX::changeTotalProbabilities() {
    ClassicMachine::changeTotalProbabilities();
    wildWeightTotal = ZXKWildXRules::wheelTotal(wildWeights);
}

void ZXKWildX::calculatePayment(bool final) {
    lineSprites.clear();
    lineSprites.push_back(lineSpritesOf(0));
    int codes[4] = {};
    lineCodes(0, codes);
    const PlainFrameRules::Pay pay = ZXKWildXRules::evaluate(codes, payoutVec);
    const uint64_t win = winOf(pay.multiple);
    // A forecast stops here, before marks, currentWin or the columns are touched.
    if (!final) {
        currentWinForcast = win;
        return;
    }
    markLine(lineSprites[0], pay.marks);
    currentWin = win;
    if (win != 0 && wildRollActive) {
        startWildRolling();
        // startWildRolling returns nothing, so the schedule tells whether a column rolls. If one
        // does, landWild credits the win later and creditLine must not run now.
        if (isScheduled(schedule_selector(ZXKWildX::rollUpdatorWild))) return;
        // The flag without a column to roll: the spin ends as a plain one.
        isRolling = false;
        wildRollActive = false;
    }
    creditLine();
}

void ZXKWildX::creditLine() {
    if (currentWin != 0) setCurrentWinAnimation(0);
    checkAndSetAPopUp();
}

void ZXKWildX::startWildRolling() {
    if (application) application->jukeBox(kWildMusic, true, "sounds/", false);
    isRolling = true;
    // The search goes on from the last rolled reel, with -1 meaning none yet. For choices {-1, 3,
    // 0} the first call rolls reel 1, the second reel 2, and the third finds nothing and returns
    // without scheduling.
    int reel = currentWildIndx + 1;
    while (reel < 3 && wildChoice[reel] < 0) ++reel;
    SlotScreen* grid = slotScreens[0];
    if (reel >= 3 || !grid || reel >= static_cast<int>(grid->getWildReel().size())) return;
    const std::vector<std::vector<engine::Sprite*>> shown = grid->getResultReel();
    if (reel < static_cast<int>(shown.size())) {
        for (engine::Sprite* sprite : shown[size_t(reel)])
            sprite->runAction(engine::FadeOut::create(0.2f));
    }
    Reel* column = grid->getWildReel()[size_t(reel)];
    column->setFadeIn();
    currentWildIndx = reel;
    wildRollTime = 0;
    wildRollCount = 0;
    schedule(schedule_selector(ZXKWildX::rollUpdatorWild));

    engine::Sprite* glow = engine::Sprite::create("Glows/glowOrange.png");
    // The column is already scheduled at this point, so a missing glow costs only the decoration.
    if (!glow || !column->getParent()) return;
    const engine::Vec2 window = column->getParent()->getPosition();
    const float width = grid->getReelDimentions().x;
    // The extra width of a scaled reel, width * (scale - 1), is subtracted twice for reel 0, once
    // for reel 1 and not at all for reel 2.
    glow->setPosition(window.x + grid->getPositionX() -
                          (width * grid->getScale() - width) * static_cast<float>(2 - reel),
                      window.y + grid->getPositionY());
    glow->setTag(kWildGlowTag);
    addChild(glow, 1);
    scaleAccordingToSlotScreen(glow, false);
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(0.5f, 150), engine::FadeTo::create(0.5f, 255))));
}

void ZXKWildX::advanceWildRoll(Reel& column, float dt) {
    wildRollTime += dt;
    const float speed = machineCode == 2012 ? 4000.0f : 1000.0f;
    // The distance is worked out from the time since the last whole symbol, which is why the time
    // goes back to zero on each step.
    if (!column.moveAndRecycle(wildRollTime * speed, 1)) return;
    wildRollTime = 0;
    ++wildRollCount;
    const int reel = getCurrentWildIndx();
    if (reel < 0 || reel > 2 || wildChoice[reel] < 0) return;
    // Choice 0 lands after 7 moves and choice 6 after 13, so each column makes a full pass of its
    // seven entries first.
    if (wildRollCount != wildChoice[reel] + 7) return;
    landWild(reel);
}

void ZXKWildX::landWild(int reel) {
    removeChildByTag(kWildGlowTag);
    if (QMElemnt* wild = wildElement[reel]) {
        wild->setACode(2406);
        wild->animateNow();
    }
    const int landed = wildCodes[wildChoice[reel]];
    // getCurrentWin already holds the factors of the columns landed before: 100 with x5 and then
    // x2 goes to 500 and on to 1000.
    uint64_t win = static_cast<uint64_t>(ZXKWildXRules::multiplierOf(landed)) * getCurrentWin();
    // Three x25 wilds need a drawn wild on every reel; a reel without one (-1) never counts.
    bool threeTop = true;
    for (int choice : wildChoice) {
        threeTop = threeTop && choice >= 0 && wildCodes[choice] == ZXKWildXRules::kTopCode;
    }
    const std::vector<int> pays = getpayoutVec();
    // The choices are known from the draw, so this replaces the product at each of the three
    // landings and the top pay is never multiplied.
    if (threeTop && !pays.empty() && pays[0] > 0 && getCurrentBet() > 0)
        win = ClassicFrameRules::winOf(getCurrentBet(), pays[0]);
    setCurrentWin(win);
    // This must come before startWildRolling, which schedules the same updater for the next
    // column; the test below would otherwise see the old schedule and never reach the credit.
    unschedule(schedule_selector(ZXKWildX::rollUpdatorWild));
    startWildRolling();
    if (isScheduled(schedule_selector(ZXKWildX::rollUpdatorWild))) return;

    setAddWin(win / 10);
    setCurrentWinAnimation(0);
    setIsRolling(false);
    wildRollActive = false;
    checkAndSetAPopUp();
    if (getIsAutoSpinning())
        scheduleOnce(schedule_selector(GameScene::autoSpinCB), win != 0 ? 1.5f : 1.0f);
}

void ZXKWildX::resetForSpin() {
    clearWildState();
    // Left at an old reel, the next search would skip the wilds up to and including that reel.
    currentWildIndx = -1;
}

void ZXKWildX::setSlotScrns(int) {
    // The grid is built once, and later calls keep it.
    if (slotScreens[0]) return;
    slotScreens[0] = SlotScreen::create(strip, machineCode, 0, wildCodes);
    if (slotScreens[0]) addChild(slotScreens[0]);
}
