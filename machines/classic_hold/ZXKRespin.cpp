/*
 * Plays a 45-stop machine in which a respin wild on the middle reel earns one more roll of the
 * side reels. setResult remembers the wild, checkExcitement starts its wiggle and holds back the
 * last reel, and the callbacks lead through setDummyWild and animCB into the second roll. A quick
 * stop skips the wiggle and enters at setDummyWild from calculatePayment. wildAnimating spans the
 * whole feature and respinRunning its second roll; while wildAnimating is set, reelStopper pays
 * instead of rollUpdator, and the respin's payment clears both.
 */
#include "machines/classic_hold/ZXKRespin.h"

#include <algorithm>
#include <cstring>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/YQUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "machines/classic_hold/ReelWindowHighlight.h"
#include "server/DownloadedAppData.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

namespace {

using Rules = ZXKRespinRules;

constexpr int kWildSound = 1026;
constexpr float kDummyQuickHeight = 0.999725f;
const char* const kPayoutKeys[5] = {"payout_array_85", "payout_array_92", "payout_array_97",
                                    "payout_array_140", "payout_array_300"};

// The frame reads 36 weights a level; the 45 of this machine replace them at construction.
const int32_t (*firstStops())[36] {
    // Static, because the returned pointer must stay good after the call; each call writes the
    // same values again.
    static int32_t tables[5][36];
    for (int level = 0; level < 5; ++level)
        std::copy(Rules::kWeights[level], Rules::kWeights[level] + 36, tables[level]);
    return tables;
}

PlainClassicMachine::Profile machineProfile(int code) {
    PlainClassicMachine::Profile profile;
    profile.code = code;
    profile.strip = Rules::kStrip;
    profile.weights = firstStops();
    profile.pay = Rules::pay3;
    return profile;
}

// A missing key gives an empty string, so the caller compares an empty list instead of failing.
std::string textOf(const engine::ValueMap& record, const char* key) {
    auto found = record.find(key);
    return found == record.end() ? std::string() : found->second.asString();
}

}  // namespace

ZXKRespin* ZXKRespin::create(int code) {
    return engine::createAndInit<ZXKRespin>(engine::ctor(code));
}

engine::Scene* ZXKRespin::createScene(int code) {
    return createSceneOf<ZXKRespin>(code);
}

ZXKRespin::ZXKRespin(int code) : ClassicMachine(machineProfile(code)) {
    std::copy(Rules::kStrip, Rules::kStrip + Rules::kStops, respinStrip);
    fadeInOutChked = true;
    for (int level = 0; level < kPayoutLevels; ++level)
        std::copy(Rules::kWeights[level], Rules::kWeights[level] + Rules::kStops,
                  reelWeights[level]);
    // The tuning file gives all 45 weights of each level, each table checked with the rules.
    if (YQUtils::getInstance()->getHaveConfig() && downloadedAppData) {
        for (int level = 0; level < kPayoutLevels; ++level) {
            // Rows are counted from machine 2001, so code 2010 reads row 9.
            const int32_t* table = downloadedAppData->weights[code - 2001][level];
            // Each level is judged alone: a refused one keeps the built-in weights copied above
            // while the others are still replaced.
            if (Rules::takesTable(respinStrip, table)) {
                std::copy(table, table + Rules::kStops, reelWeights[level]);
            } else {
                log_printf("config.dat: level %d of 2010 refused; the previous table stays", level);
            }
        }
    }
    // Has to follow the copying above, since the draw's total is the sum of the weights now in
    // place.
    changeTotalProbabilities();
}

void ZXKRespin::setSlotScrns(int) {
    // The machine has one grid whatever set is asked for, and a second call must not build another
    // over it.
    if (slotScreens[0]) return;
    slotScreens[0] = SlotScreen::create(respinStrip, machineCode, 0, nullptr);
    if (slotScreens[0]) addChild(slotScreens[0]);
}

void ZXKRespin::lineCodes(int reelSet, int* codes) const {
    for (int reel = 0; reel < 3; ++reel) {
        // A stop outside 0 to 44 is read as stop 0, which keeps the strip access in range. Three
        // codes are written, so a caller's fourth entry stays as it was.
        const int stop = resultStops[reelSet * 3 + reel];
        codes[reel] = respinStrip[stop >= 0 && stop < Rules::kStops ? stop : 0];
    }
}

// The total belongs to the current payout level, so it goes stale whenever that level or its
// weights change and must then be taken again.
void ZXKRespin::changeTotalProbabilities() {
    totalWeight = PlainFrameRules::total(reelWeights[payoutLevel], Rules::kStops);
}

void ZXKRespin::generateResult(int) {
    if (isWildGeneration) return generateResultWild();
    PlainFrameRules::SharedDraw next31;
    // A drawn wild keeps the draw out of the false win and win control.
    if (Rules::draw(next31, respinStrip, reelWeights[payoutLevel], totalWeight, lastDraw,
                    resultStops))
        return;
    checkForFalseWin();
}

// Unlike generateResult, the respin's draw is not followed by checkForFalseWin.
void ZXKRespin::generateResultWild() {
    PlainFrameRules::SharedDraw next31;
    Rules::respinDraw(next31, respinStrip, reelWeights[payoutLevel], totalWeight, lastDraw,
                      resultStops);
}

void ZXKRespin::updateServerDataOnMachine() {
    // The result can be ignored: a refused strip leaves respinStrip as it was, and the weights are
    // not touched in either case.
    Rules::takeServerStrip(respinStrip, physicalReel, reelWeights);
}

void ZXKRespin::checkValueClintAndServer(engine::ValueMap record) {
    std::string reel = textOf(record, "physical_reel");
    // For an empty string &reel[0] points at the terminating null, so the parser still gets a
    // valid empty C string.
    bool different =
        differs(GameManager::getIntVectorFromString(&reel[0], ","), respinStrip, Rules::kStops);
    for (int level = 0; level < kPayoutLevels; ++level) {
        std::vector<int> weights =
            GameManager::extractIntVectorFromSring(textOf(record, kPayoutKeys[level]));
        if (differs(weights, reelWeights[level], Rules::kStops)) different = true;
    }
    if (different) showComparisonMarker();
}

void ZXKRespin::machineRecordReply(const engine::Value& reply) {
    // Taken before the base class handles the reply, as that may overwrite reelWeights and a
    // refused level needs its old row back.
    int32_t before[kPayoutLevels][kMaxStops];
    std::memcpy(before, reelWeights, sizeof before);
    // The plain frame's own check reads 36 stops; this machine draws from 45 under its rules.
    GameScene::machineRecordReply(reply);
    bool restored = false;
    for (int level = 0; level < kPayoutLevels; ++level) {
        // A level the reply left alone is not judged again; a changed one must pass the 45-stop
        // rules or is rolled back by itself.
        if (std::memcmp(before[level], reelWeights[level], sizeof before[level]) == 0) continue;
        if (Rules::takesTable(respinStrip, reelWeights[level])) continue;
        log_printf("machine record: %s refused (a reel would draw no stop its rule accepts)",
                   kPayoutKeys[level]);
        std::memcpy(reelWeights[level], before[level], sizeof before[level]);
        restored = true;
    }
    // Without this the total could still be the sum of weights that were just taken back.
    if (restored) changeTotalProbabilities();
}

// Clears the whole feature for a new paid spin. It must not run between a spin and its respin,
// because calculatePayment still needs dummyWild, respinRunning and the sum in wonInRound then.
void ZXKRespin::resetForSpin() {
    if (dummyWild) {
        // The pulse set in setDummyWild repeats forever and has to be stopped here. The pointer is
        // merely dropped afterwards, as the sprite is not owned.
        dummyWild->stopAllActions();
        dummyWild->runAction(engine::FadeOut::create(0.2f));
    }
    dummyWild = nullptr;
    respinWild = nullptr;
    wildAnimating = false;
    respinRunning = false;
    paymentPassCount = 0;
    wonInRound = 0;
}

std::vector<engine::Sprite*> ZXKRespin::setResult(int stop, int reel, int reelSet) {
    std::vector<engine::Sprite*> shown = placeResult(stop, reel, reelSet, false);
    if (shown.size() > 1) {
        // The cast gives null for a sprite of another class, which then cannot be taken for a
        // respin wild. The pointer kept here is what checkExcitement and setDummyWild work on.
        auto* element = dynamic_cast<QMElemnt*>(shown[1]);
        if (element && Rules::isRespinWild(element->getECode())) respinWild = element;
    }
    return shown;
}

// Adds the middle window's offset to the grid's position and takes off the width gained by
// scaling: a reel 200 wide at scale 1.2 becomes 240, so x moves 40 to the left. Without a grid or
// a second reel the result is the origin.
engine::Vec2 ZXKRespin::middleWindowCentre() const {
    SlotScreen* grid = slotScreens[0];
    if (!grid || grid->getPhysicalReels().size() < 2) return engine::Vec2();
    engine::Node* window = grid->getPhysicalReels()[1]->getParent();
    const float w = grid->getReelDimentions().x;
    const float ws = w * grid->getScale();
    engine::Vec2 at = grid->getPosition();
    if (window) at += window->getPosition();
    return engine::Vec2(at.x - (ws - w), at.y);
}

void ZXKRespin::checkExcitement() {
    excitementChecked = true;
    SlotScreen* grid = slotScreens[0];
    // After a forced stop there is no wiggle, and calculatePayment starts the respin instead. The
    // wildAnimating test keeps a second call from starting the wiggle twice.
    if (!grid || grid->getIsForceStop() || wildAnimating || !respinWild) return;
    int codes[4] = {};
    lineCodes(0, codes);
    // A remembered sprite is not enough; the drawn stop must also put a respin wild on the line.
    if (!Rules::isRespinWild(codes[1])) return;
    setWildAnimation(respinWild);
    isRolling = true;
    // The last reel keeps rolling until the wiggle ends.
    unschedule(schedule_selector(GameScene::reelStopper));
}

void ZXKRespin::setWildAnimation(QMElemnt* wild) {
    wildAnimating = true;
    if (engine::Sprite* glow = engine::Sprite::create("Glows/glowGreen.png")) {
        scaleAccordingToSlotScreen(glow, false);
        glow->setPosition(middleWindowCentre());
        // setDummyWild finds the glow by this tag and removes it, which also ends its endless
        // fading.
        glow->setTag(kGlowTag);
        addChild(glow, 1);
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(0.3f, 150), engine::FadeTo::create(0.3f, 255))));
    }
    if (application) application->jukeBox(kWildSound, true, "sounds/", false);
    std::vector<engine::FiniteTimeAction*> steps;
    const float third = wild->getContentSize().height / 3;
    // Each move shifts the wild by a third of its height in 0.2 seconds, so the 13 moves of 2134
    // take 2.6 seconds.
    for (int move : Rules::wiggleOf(wild->getECode()))
        steps.push_back(engine::MoveBy::create(0.2f, engine::Vec2(0, third * float(move))));
    // Last in the sequence, so the callback comes after the final move.
    steps.push_back(engine::CallFuncN::create([this](engine::Node* node) { wildAnimCB(node); }));
    wild->runAction(engine::Sequence::create(steps));
}

void ZXKRespin::wildAnimCB(engine::Node*) {
    // checkExcitement took the stopper off the schedule; without this the last reel would roll on
    // and the first spin would not be paid.
    schedule(schedule_selector(GameScene::reelStopper), 1.0f);
    setDummyWild();
}

void ZXKRespin::setDummyWild() {
    // Already set after a wiggle, but on the quick-stop path this is where the feature begins, and
    // it keeps autoplay waiting until the respin is paid.
    wildAnimating = true;
    removeChildByTag(kGlowTag);
    SlotScreen* grid = slotScreens[0];
    if (!respinWild || !grid || grid->getPhysicalReels().size() < 2) return;
    const int code = respinWild->getECode();
    std::vector<engine::Sprite*>& middle = grid->getPhysicalReels()[1]->getElementsVec();
    const int stop = Rules::dummyStopFor(code);
    dummyWild = stop < static_cast<int>(middle.size())
                    ? dynamic_cast<QMElemnt*>(middle[static_cast<size_t>(stop)])
                    : nullptr;
    if (dummyWild) {
        // Where the respin wild stood on the line: its wiggle's net shift undone.
        const float third = respinWild->getContentSize().height / 3;
        float y = respinWild->getPositionY();
        if (code == 2134) y += third;
        if (code == 2135) y -= third;
        // On the quick-stop path no wiggle has moved the wild, so the correction above does not
        // apply and a fixed height replaces it.
        if (grid->getIsForceStop()) y = kDummyQuickHeight;
        // The same reel sprite may still be running the fade-out that resetForSpin gave it, which
        // would work against the fade-in below.
        dummyWild->stopAllActions();
        dummyWild->setPosition(respinWild->getPositionX(), y);
        dummyWild->setOpacity(0);
        dummyWild->runAction(engine::FadeIn::create(0.2f));
        dummyWild->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 1.0f))));
    }
    respinWild->runAction(engine::FadeOut::create(0.2f));
    engine::Sprite* announcement = engine::Sprite::createWithSpriteFrameName("re_spin.png");
    // Without its frame the announcement is an empty sprite, so the respin still follows.
    if (!announcement) announcement = engine::Sprite::create();
    announcement->setTag(kAnnouncementTag);
    announcement->setPosition(middleWindowCentre());
    announcement->setScale(0);
    announcement->setOpacity(150);
    addChild(announcement, 5);
    // The steps last 0.5 four times and then 1 second, so animCB starts the respin 3 seconds after
    // this point.
    announcement->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.0f), engine::RotateBy::create(0.5f, 360),
        engine::RotateBy::create(0.5f, -360), engine::FadeOut::create(0.5f),
        engine::DelayTime::create(1.0f),
        engine::CallFuncN::create([this](engine::Node* node) { animCB(node); })));
}

void ZXKRespin::animCB(engine::Node* node) {
    if (node) node->removeFromParent();
    isRolling = true;
    // Set before the roll starts, so that the next final payment is treated as the respin's.
    respinRunning = true;
    startRolling(true);
}

void ZXKRespin::reelStopper(float dt) {
    SlotScreen* grid = slotScreens[0];
    if (!grid) {
        // With no grid nothing can report a stop, so the count is cleared to let the stopper end.
        activeScreens = 0;
    } else if (activeScreens > 0 && grid->stopARoll(dt)) {
        activeScreens -= 1;
    }
    if (activeScreens > 0) return;
    unschedule(schedule_selector(GameScene::reelStopper));
    // Covers both rolls of the feature, since wildAnimating stays set until the respin is paid; an
    // ordinary spin is paid by rollUpdator.
    if (wildAnimating) calculatePayment(true);
}

void ZXKRespin::rollUpdator(float dt) {
    bool running = false;
    if (slotScreens[0]) {
        slotScreens[0]->updateSlot(dt);
        running = slotScreens[0]->isSlotRunning();
    }
    if (running) return;
    isRolling = false;
    unschedule(schedule_selector(GameScene::rollUpdator));
    // The wiggle's spin is paid from the stopper when its last reel stops.
    if (wildAnimating) return;
    calculatePayment(true);
    // calculatePayment may just have begun a respin after a quick stop; wildAnimating is then set,
    // schedulesAutoSpin is false and autoplay waits.
    if (isAutoSpinning && schedulesAutoSpin()) scheduleAutoSpin();
}

void ZXKRespin::scheduleAutoSpin() {
    // A win gets half a second more on screen. After a respin currentWin is that roll's own win,
    // not the round's sum.
    scheduleOnce(schedule_selector(GameScene::autoSpinCB), currentWin != 0 ? 1.5f : 1.0f);
}

void ZXKRespin::calculatePayment(bool final) {
    ++paymentPassCount;
    lineSprites.clear();
    std::vector<engine::Sprite*> line = lineSpritesOf(0);
    // In the respin the middle reel stands: its plain wild goes between the side reels.
    if (respinRunning && dummyWild && !line.empty()) line.insert(line.begin() + 1, dummyWild);
    lineSprites.push_back(line);
    int codes[4] = {};
    lineCodes(0, codes);
    // Wilds are priced only when three sprites stand on the line; with fewer, pay goes straight to
    // the plain combinations.
    const PlainFrameRules::Pay pay = Rules::pay(codes, line.size() == 3);
    const uint64_t win = winOf(pay.multiple);
    // A forecast stores its amount and stops here, so it marks no sprites and adds nothing to the
    // round.
    if (!final) {
        currentWinForcast = win;
        return;
    }
    markLine(line, pay.marks);
    currentWin = win;
    // currentWin is replaced by each payment while this adds up: a spin winning 50 and a respin
    // winning 100 leave 100 there and 150 here.
    wonInRound += win;
    if (win != 0) setCurrentWinAnimation(0);
    if (respinRunning) {
        // The respin's payment ends it; the grid never reports the end of a respin roll.
        respinRunning = false;
        wildAnimating = false;
        isRolling = false;
        resultStops[1] = 0;
        unschedule(schedule_selector(GameScene::rollUpdator));
        // rollUpdator leaves early during the feature and skips its own scheduling, so autoplay
        // has to be resumed from here.
        if (isAutoSpinning) scheduleAutoSpin();
    } else if (Rules::isRespinWild(codes[1]) && slotScreens[0] &&
               slotScreens[0]->getIsForceStop() && !wildAnimating) {
        // A quick stop skipped the wiggle: the respin follows at once.
        setDummyWild();
    }
    checkAndSetAPopUp();
}

void ZXKRespin::setWinAnimation(int kind, int) {
    ReelWindowHighlight::Look look;
    look.starTexture = true;
    look.ownStartColour = true;
    look.startColour = engine::Color4F(43.0f / 255, 227.0f / 255, 254.0f / 255, 1);
    look.glowFrames = {"Glows/glowYellow.png", "Glows/glowOrange.png", "Glows/glowPurple.png"};
    ReelWindowHighlight::show(*this, kind, look);
}
