/*
 * Runs a three-reel machine with one pay line, whose strip, weights and effects come from a
 * Profile. A spin draws its stops into resultStops, updateReelSets rolls the grids frame by frame,
 * and rollEnded pays once none of them runs. The pay is worked out from resultStops and strip,
 * while the sprites only carry the marks and effects. reelWeights, totalWeight and the level's
 * stop table belong together, so a change of weights must be followed by changeTotalProbabilities
 * before the next draw.
 */
#include "machines/classic_plain/PlainClassicMachine.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticlePresets.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "server/DownloadedAppData.h"
#include "slot/ExactCast.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

namespace {

constexpr int kExcitementSound = 1004;
constexpr int kFlashSound = 1006;
constexpr float kAnticipationStopInterval = 4.8f;
constexpr float kRowPitch = 387;
// Half a unit short of two row pitches (2 x 387 = 774). fillResult adds it, times the reel's
// direction, to a sprite's starting height.
constexpr float kSettleOffset = -773.5f;

// Indexed by payout level, in step with the rows of reelWeights.
const char* const kPayoutKeys[PlainFrameRules::kLevels] = {"payout_array_85", "payout_array_92",
                                                           "payout_array_97", "payout_array_140",
                                                           "payout_array_300"};

std::string textOf(const engine::ValueMap& record, const char* key) {
    auto found = record.find(key);
    return found == record.end() ? std::string() : found->second.asString();
}

// One dip to low and back to full opacity, half seconds each way: pulse(100, 0.3f) lasts 0.6 s.
engine::ActionInterval* pulse(uint8_t low, float half) {
    return engine::Sequence::create(engine::FadeTo::create(half, low),
                                    engine::FadeTo::create(half, 255));
}

}  // namespace

PlainClassicMachine::PlainClassicMachine(const Profile& machine)
    : GameScene(machine.code), profile(machine) {
    // The machine works on copies, because the tuning file and the server may replace its strip
    // and weights while the profile stays as given.
    std::copy(profile.strip, profile.strip + PlainFrameRules::kStops, strip);
    startLoadingMechanism(profile.code);
    totalWeight = 0;
    payLineCount = 1;
    fadeInOutChked = false;
    for (int level = 0; level < PlainFrameRules::kLevels; ++level) {
        std::copy(profile.weights[level], profile.weights[level] + PlainFrameRules::kStops,
                  reelWeights[level]);
    }
    // The tuning file's block replaces the built-in tables table by table, each checked.
    if (YQUtils::getInstance()->getHaveConfig() && downloadedAppData) {
        PlainFrameRules::takeTuning(*downloadedAppData, profile.code, reelWeights);
    }
    // Comes after the tuning block, since the total and the stop table are derived from whichever
    // weights ended up in force.
    changeTotalProbabilities();
}

// A virtual call made in a destructor reaches this class's own override, so the kept pass is
// forgotten here too before the children go.
PlainClassicMachine::~PlainClassicMachine() {
    unscheduleAllCallbacks();
    removeAllChildrenWithCleanup(true);
}

bool PlainClassicMachine::init() {
    return engine::Layer::init();
}

// The three reels share the level's table, but each has its own lastDraw: the frame's rule draws
// again when a raw draw repeats that reel's previous one.
void PlainClassicMachine::drawSymbolReels() {
    PlainFrameRules::SharedDraw next31;
    const StopTable& table = levelTable(symbolTables, reelWeights[payoutLevel], totalWeight);
    for (int reel = 0; reel < 3; ++reel) {
        resultStops[reel] = PlainFrameRules::drawStop(next31, table, lastDraw[reel]);
    }
}

// Refills the payout level's slot in tables and returns a reference into it, with slot 0 standing
// in for a level out of range. The total passed must be the sum of the same first kStops weights.
const StopTable& PlainClassicMachine::levelTable(StopTable* tables, const int32_t* weights,
                                                 int32_t total) {
    StopTable& table = tables[payoutLevel >= 0 && payoutLevel < kPayoutLevels ? payoutLevel : 0];
    table.assign(weights, PlainFrameRules::kStops, total);
    return table;
}

// The draw writes all three stops, so a near miss placed in resultStops has to come after it or it
// would be overwritten.
void PlainClassicMachine::generateResult(int) {
    drawSymbolReels();
    checkForFalseWin();
}

// A server list shorter than kStops counts as no difference, so a missing or cut-off field raises
// no marker. Only the overlap is compared: 40 server codes against a strip of 36 are checked over
// the first 36.
bool PlainClassicMachine::differs(const std::vector<int>& server, const int* held, int count) {
    if (server.size() < static_cast<size_t>(PlainFrameRules::kStops)) return false;
    const size_t compared = std::min(server.size(), static_cast<size_t>(count));
    for (size_t i = 0; i < compared; ++i) {
        if (server[i] != held[i]) return true;
    }
    return false;
}

// Compares the record with the tables in use and changes neither; one differing entry in the strip
// or in a level's weights is enough for the marker.
void PlainClassicMachine::checkValueClintAndServer(engine::ValueMap record) {
    std::string reel = textOf(record, "physical_reel");
    // The parser gets a pointer into this local string's own buffer. On an empty string &reel[0]
    // still points at the terminator.
    std::vector<int> serverStrip = GameManager::getIntVectorFromString(&reel[0], ",");
    bool different = differs(serverStrip, strip, PlainFrameRules::kStops);
    for (int level = 0; level < PlainFrameRules::kLevels; ++level) {
        std::vector<int> weights =
            GameManager::extractIntVectorFromSring(textOf(record, kPayoutKeys[level]));
        if (differs(weights, reelWeights[level], kMaxStops)) different = true;
    }
    if (different) showComparisonMarker();
}

void PlainClassicMachine::showComparisonMarker() {
    engine::Sprite* marker = engine::Sprite::create(kMarkerImage);
    if (!marker) return;
    marker->setPosition(visibleSize.width - marker->getContentSize().width / 2,
                        0.9f * visibleSize.height);
    addChild(marker, kMarkerZOrder);
}

void PlainClassicMachine::changeTotalProbabilities() {
    // Sums only the first kStops weights, the ones a draw can land on, although the rows are
    // longer.
    totalWeight = PlainFrameRules::total(reelWeights[payoutLevel], PlainFrameRules::kStops);
    // The table is worked out as the weights are taken, not on the spin that first draws.
    levelTable(symbolTables, reelWeights[payoutLevel], totalWeight);
}

// resultStops holds three stops for each reel set, so the middle reel of set 2 is entry 2 * 3 + 1
// = 7. A stop off the strip reads as stop 0. codes needs room for three entries.
void PlainClassicMachine::lineCodes(int reelSet, int* codes) const {
    for (int reel = 0; reel < 3; ++reel) {
        const int stop = resultStops[reelSet * 3 + reel];
        codes[reel] = strip[stop >= 0 && stop < PlainFrameRules::kStops ? stop : 0];
    }
}

std::vector<engine::Sprite*> PlainClassicMachine::lineSpritesOf(int reelSet) const {
    std::vector<engine::Sprite*> line;
    fillLineSprites(reelSet, line);
    return line;
}

// The line is cleared before any test, so a missing grid gives an empty line rather than the last
// spin's sprites. Clearing keeps the vector's capacity, which lets calculatePayment refill the
// same one each time.
void PlainClassicMachine::fillLineSprites(int reelSet, std::vector<engine::Sprite*>& line) const {
    line.clear();
    if (reelSet < 0 || reelSet >= 4 || !slotScreens[reelSet]) return;
    const std::vector<std::vector<engine::Sprite*>>& reels = slotScreens[reelSet]->resultReel();
    line.reserve(reels.size());
    for (const std::vector<engine::Sprite*>& shown : reels) {
        // Three sprites, or the only one left on a reel that slid.
        if (!shown.empty()) line.push_back(shown.size() > 1 ? shown[1] : shown[0]);
    }
}

// Bit i of marks stands for sprite i: marks of 5, binary 101, change the first and third. Sprites
// that are not QMElemnt are passed over.
void PlainClassicMachine::markLine(const std::vector<engine::Sprite*>& line, unsigned marks) const {
    for (size_t i = 0; i < line.size(); ++i) {
        if (!(marks & (1u << i))) continue;
        if (auto* element = dynamic_cast<QMElemnt*>(line[i])) element->setACode(profile.winMark);
    }
}

// With final false this is a forecast: only currentWinForcast is set, and no sprite is marked and
// no win shown. With final true it marks the paying reels, sets currentWin and goes on to the win
// animation and the pop-up check. Both work from resultStops, so the forecast can be made while
// the reels still roll.
void PlainClassicMachine::calculatePayment(bool final) {
    lineSprites.resize(1);
    fillLineSprites(0, lineSprites[0]);
    int codes[4] = {};
    lineCodes(0, codes);
    const PlainFrameRules::Pay pay = linePay(codes);
    if (final) markLine(lineSprites[0], pay.marks);
    // The product is formed in 64 bits: a bet of 3,000,000 at a multiple of 1,000 gives
    // 3,000,000,000, more than a signed 32-bit int holds.
    const uint64_t win = static_cast<uint64_t>(int64_t(currentBet) * pay.multiple);
    if (!final) {
        currentWinForcast = win;
        return;
    }
    currentWin = win;
    if (win != 0) setCurrentWinAnimation(0);
    checkAndSetAPopUp();
}

// Decides from the first two drawn codes whether the last reel is worth waiting for. The flag is
// set before the tests, so it stands whatever they find, until spin clears it.
void PlainClassicMachine::checkExcitement() {
    excitementChecked = true;
    if (!profile.anticipates || !slotScreens[0]) return;
    int codes[4] = {};
    lineCodes(0, codes);
    if (!profile.anticipates(codes[0], codes[1])) return;
    // Tested before anything is scheduled, so a forced stop gets neither the long interval nor the
    // sound and glow.
    if (slotScreens[0]->getIsForceStop()) return;
    schedule(schedule_selector(GameScene::reelStopper), kAnticipationStopInterval);
    if (application) application->jukeBox(kExcitementSound, false, "sounds/", false);
    engine::Sprite* glow = engine::Sprite::create("Glows/glowYellow.png");
    if (!glow) return;
    std::vector<Reel*> reels = slotScreens[0]->getPhysicalReels();
    // The glow is a child of the scene, so the grid's position and that of the last reel's holder
    // are added up. Without a holder it stays at the grid's position.
    engine::Vec2 at = slotScreens[0]->getPosition();
    if (!reels.empty() && reels.back()->getParent()) at += reels.back()->getParent()->getPosition();
    glow->setPosition(at);
    scaleAccordingToSlotScreen(glow, false);
    addChild(glow, profile.glowZOrder);
    // The pulse below repeats forever, so the glow needs this entry for clearHighlights to find
    // and remove it.
    animNodeVec.push_back(glow);
    glow->runAction(engine::RepeatForever::create(pulse(100, 0.3f)));
}

// Judges the stopped reel by the code of the sprite now on the line, not by resultStops. The index
// is checked against the line's length, which is 0 without a grid. A match dips twice, 1.2 s in
// all.
void PlainClassicMachine::checkFadeInOut(int reelStopped) {
    fadeInOutChked = true;
    if (!profile.flashes) return;
    std::vector<engine::Sprite*> line = lineSpritesOf(0);
    if (reelStopped < 0 || reelStopped >= static_cast<int>(line.size())) return;
    auto* element = dynamic_cast<QMElemnt*>(line[static_cast<size_t>(reelStopped)]);
    if (!element || !profile.flashes(element->getECode(), reelStopped)) return;
    element->runAction(engine::Repeat::create(pulse(100, 0.3f), 2));
    if (application) application->jukeBox(kFlashSound, false, "sounds/", false);
}

void PlainClassicMachine::quickResetAndUpdateUI() {}

// Fewer than kStops codes leave the strip as it was, and extra ones are ignored. lineCodes reads
// strip on each call, so the next pay follows the new codes.
void PlainClassicMachine::updateServerDataOnMachine() {
    if (physicalReel.size() < static_cast<size_t>(PlainFrameRules::kStops)) return;
    std::copy(physicalReel.begin(), physicalReel.begin() + PlainFrameRules::kStops, strip);
}

// Lets the base apply the reply, then checks each level whose weights changed and puts back the
// ones this family cannot draw from. A table with all its weight beyond the first 36 entries, for
// instance, totals 0 on the drawn stops and is refused.
void PlainClassicMachine::machineRecordReply(const engine::Value& reply) {
    int32_t before[kPayoutLevels][kMaxStops];
    // Whole rows are saved, including the entries past kStops, so a refused table is undone
    // completely.
    std::memcpy(before, reelWeights, sizeof before);
    GameScene::machineRecordReply(reply);
    // The base takes a table sound over 45 entries; this family draws from the first 36 only.
    bool restored = false;
    for (int level = 0; level < kPayoutLevels; ++level) {
        if (std::memcmp(before[level], reelWeights[level], sizeof before[level]) == 0) continue;
        if (PlainFrameRules::isSoundTable(reelWeights[level], PlainFrameRules::kStops) &&
            drawEndsWith(reelWeights[level]))
            continue;
        log_printf("machine record: %s refused (a total below 2 on the drawn stops, or a "
                   "redraw no draw could end)",
                   kPayoutKeys[level]);
        std::memcpy(reelWeights[level], before[level], sizeof before[level]);
        restored = true;
    }
    // totalWeight may still stem from a refused table, so it is worked out again from the restored
    // weights.
    if (restored) changeTotalProbabilities();
}

// Rolls one frame and tells whether a grid is still running. The short way is taken only while the
// pass stamp, the grid count and the number of holders made all match those kept from the last
// full pass; a mismatch in one of them sends the frame through rollReelSets. The kept driver is
// used without a null test, so a matching pass must mean a live driver.
bool PlainClassicMachine::updateReelSets(float dt) {
    const int grids = std::min(totalSlots, 4);
    const SlotScreen::KeptPass& kept = keptPass;
    if (kept.stamp != Reel::passStamp() || kept.count != grids ||
        kept.holders != GameScene::holdersMade)
        return rollReelSets(grids, dt);
    if (grids == 1) return rollOneKept(dt);
    // The pass as the last frame's: one stamp, and the driver's roll.
    Reel::rollLaidPass(*kept.driver, dt);
    return SlotScreen::areSlotsRunning(slotScreens, grids, joinedWaits);
}

bool PlainClassicMachine::rollOneKept(float dt) {
    Reel::rollDrivenList(*keptPass.driver, dt);
    return slotScreens[0]->isSlotRunning();
}

bool PlainClassicMachine::rollReelSets(int grids, float dt) {
    // Every grid's reels roll in one pass: what a grid's check runs leaves the others' scroll
    // as it is. One grid rolls on its own, with no pass to set up, and answers in one test.
    if (grids == 1 && slotScreens[0]) {
        slotScreens[0]->updateSlot(dt, this, keptPass);
        return slotScreens[0]->isSlotRunning();
    }
    SlotScreen::updateSlots(slotScreens, grids, dt, this, keptPass);
    return SlotScreen::areSlotsRunning(slotScreens, grids, joinedWaits);
}

void PlainClassicMachine::forgetGrids() {
    // A grid taken out asks in full again, and rolls in a full pass.
    joinedWaits.forget();
    keptPass.forget();
}

// The kept pass is forgotten before the child goes, because it may point into the grid being
// removed. This happens for other children too, at the cost of one full pass on the next frame.
void PlainClassicMachine::removeChild(engine::Node* child, bool cleanup) {
    forgetGrids();
    GameScene::removeChild(child, cleanup);
}

void PlainClassicMachine::removeAllChildrenWithCleanup(bool cleanup) {
    forgetGrids();
    GameScene::removeAllChildrenWithCleanup(cleanup);
}

void PlainClassicMachine::rollUpdator(float dt) {
    if (!updateReelSets(dt)) rollEnded();
}

// The frame callback is unscheduled before the pay, so one spin is not paid again on the next
// frame.
void PlainClassicMachine::rollEnded() {
    isRolling = false;
    unschedule(schedule_selector(GameScene::rollUpdator));
    // Has to come before the auto-spin test below, because it sets currentWin, which chooses the
    // delay: 1.5 s after a win, 1 s otherwise.
    calculatePayment(true);
    // A feature round started by the credit pass keeps rolling and schedules its own spin.
    if (isAutoSpinning && schedulesAutoSpin())
        scheduleOnce(schedule_selector(GameScene::autoSpinCB), currentWin != 0 ? 1.5f : 1.0f);
}

// Needs both near lists in the profile and otherwise leaves the draw alone. nearMiss works on
// resultStops, the same stops calculatePayment reads, so what is shown and what is paid stay in
// step.
void PlainClassicMachine::setFalseWin() {
    if (!profile.nearExact || !profile.nearList) return;
    PlainFrameRules::SharedDraw next31;
    PlainFrameRules::nearMiss(next31, profile.nearExact, profile.nearExactCount, profile.nearList,
                              profile.nearListCount, resultStops);
}

std::vector<engine::Sprite*> PlainClassicMachine::placeResult(int stop, int reel, int reelSet,
                                                              bool xMultiplier) {
    std::vector<engine::Sprite*> row;
    fillResult(row, stop, reel, reelSet, xMultiplier);
    return row;
}

// Sets the sprites before, at and after stop above their resting places and starts the fade and
// bounce that bring them in. They go into row in strip order, so entry 1 is the one on the pay
// line. row stays empty for a missing grid or reel, a reel without sprites or a negative stop.
// With xMultiplier the sprites come from grid reelSet, which must then be 0 to 3; otherwise they
// come from grid 0.
void PlainClassicMachine::fillResult(std::vector<engine::Sprite*>& row, int stop, int reel,
                                     int reelSet, bool xMultiplier) {
    row.clear();
    SlotScreen* grid = slotScreens[xMultiplier ? reelSet : 0];
    if (!grid) return;
    Reel* physical = grid->physicalReel(reel);
    if (!physical) return;
    std::vector<engine::Sprite*>& sprites = physical->getElementsVec();
    const int count = static_cast<int>(sprites.size());
    if (count == 0 || stop < 0) return;
    stop %= count;
    // A held reel's sprites stand where they are; they only fade in.
    const bool held = isReelHeld(reel);
    const float d = static_cast<float>(physical->getDirectn());
    engine::Sprite* middle = sprites[static_cast<size_t>(stop)];
    QMElemnt* element = exactCast<QMElemnt>(middle);
    // With a blank at the stop, the rows stand its x scale times blankFactor apart instead of a
    // full row pitch.
    const float a = element && element->getECode() == PlainFrameRules::kBlank
                        ? middle->getScaleX() * profile.blankFactor
                        : kRowPitch;
    // The three shown, gathered here and handed back in one fill of the row.
    engine::Sprite* shown[3];
    for (int k = 0; k < 3; ++k) {
        // Adding count keeps the remainder from going negative: stop 0 of 36 sprites takes (0 - 1
        // + 0 + 36) % 36 = 35, the last sprite, as its upper neighbour in the strip.
        engine::Sprite* sprite = sprites[static_cast<size_t>((stop - 1 + k + count) % count)];
        // With direction 1 and a full pitch the rows start at 387, 774 and 1161, and the settle
        // offset of -773.5 brings them to -386.5, 0.5 and 387.5.
        if (!held) sprite->setPositionY(kRowPitch * d + a * d * static_cast<float>(k));
        shown[k] = sprite;
    }
    SlotScreen* timing = slotScreens[reelSet >= 0 && reelSet < 4 ? reelSet : 0];
    // A forced stop halves the bounce from 0.3 s to 0.15 s, except for xMultiplier placements.
    const bool quick = !xMultiplier && timing && timing->getIsForceStop();
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    for (int k = 0; k < 3; ++k) {
        engine::Sprite* sprite = shown[k];
        // runAction of a created fade, without the release pool.
        engine::Node* const faded[] = {sprite};
        actions->runFades<engine::FadeIn>(faded, 0.2f);
        if (held) continue;
        float b = kSettleOffset;
        const float gap = shown[1]->getPositionY() - shown[0]->getPositionY();
        const float distance = gap < 0 ? -gap : gap;
        // Only the first sprite's travel follows the measured gap. At a gap of 300, a middle
        // sprite of scale 1 and no xMultiplier, it moves by -600 and goes from 387 to -213.
        if (k == 0 && distance != kRowPitch) {
            b = xMultiplier ? -2.05f * distance : -2 * distance * shown[1]->getScaleY();
        }
        const engine::Vec2 target(0, sprite->getPositionY() + b * d);
        // runAction of a created bounce, without the release pool.
        engine::EaseBackOut* settle = engine::EaseBackOut::makeMove(quick ? 0.15f : 0.3f, target);
        settle->setTag(kStopMoveTag);
        actions->addAction(settle, sprite);
        settle->release();
    }
    row.assign(std::begin(shown), std::end(shown));
}

std::vector<engine::Sprite*> PlainClassicMachine::setResult(int stop, int reel, int reelSet) {
    return placeResult(stop, reel, reelSet, false);
}

// Stops a win count still under way and sets the score label straight to totalScore, after the bet
// has been taken. The bet is charged once per grid: 100 on four grids costs 400.
void PlainClassicMachine::spin() {
    unschedule(schedule_selector(GameScene::updateWinCoin));
    if (takesBet()) deductBet(currentBet * totalSlots);
    if (displayedScore != totalScore) {
        displayedScore = totalScore;
        setScoreLabel();
    }
    // The state of the last spin is cleared before resetForSpin and startRolling, so what they run
    // finds no old win and both reel checks open again.
    isRolling = true;
    excitementChecked = false;
    fadeInOutChked = false;
    currentWin = 0;
    currentWinForcast = 0;
    resetForSpin();
    startRolling(false);
    addWin = 0;
    displayedWin = currentWin;
    setWinLabel(false);
}

// A slot outside 0 to 3, or one already filled, is left as it is, so a second call makes no second
// grid. If creation fails the slot stays null, which the other methods test for.
void PlainClassicMachine::createReelSet(int slot, int variant) {
    if (slot < 0 || slot >= 4 || slotScreens[slot]) return;
    slotScreens[slot] = SlotScreen::create(strip, machineCode, variant, nullptr);
    if (slotScreens[slot]) addChild(slotScreens[slot]);
}

void PlainClassicMachine::setSlotScrns(int) {
    createReelSet(0, 0);
}

// The list holds plain pointers that may dangle once the parents let go of the nodes, so it is
// emptied in the same call.
void PlainClassicMachine::clearHighlights() {
    for (engine::Node* node : animNodeVec) node->removeFromParent();
    animNodeVec.clear();
}

// Takes down the current highlight first, so any other kind simply clears it. kBigWin puts a glow
// on each reel, and 2402 puts two particle streams on each.
void PlainClassicMachine::showReelHighlight(int kind, bool neonParticles) {
    clearHighlights();
    if (kind != SpinRules::kBigWin && kind != 2402) return;
    SlotScreen* grid = slotScreens[0];
    if (!grid) return;
    const float w = grid->getReelDimentions().x, h = grid->getReelDimentions().y;
    const float scale = grid->getScale();
    const engine::Vec2 at = grid->getPosition();
    std::vector<Reel*> reels = grid->getPhysicalReels();
    for (int i = 0; i < 3 && i < static_cast<int>(reels.size()); ++i) {
        engine::Node* holder = reels[static_cast<size_t>(i)]->getParent();
        if (!holder) continue;
        const engine::Vec2 p = holder->getPosition();
        // The holders' positions are unscaled, so reels left of the last are moved by the change
        // in width. At w 200 and scale 0.9 the first reel's shift is -20 * 2 = -40, which puts it
        // 40 to the right; the last reel's is 0.
        const float shift = (w * scale - w) * static_cast<float>(2 - i);
        if (kind == SpinRules::kBigWin) {
            engine::Sprite* glow = engine::Sprite::create("Glows/glowBlue.png");
            if (!glow) continue;
            glow->setPosition(p.x + at.x - shift, p.y + at.y);
            resizer->setFinalScaling(glow);
            addChild(glow, 1);
            animNodeVec.push_back(glow);
            scaleAccordingToSlotScreen(glow, false);
            engine::Animation* colours = engine::Animation::create();
            for (const char* file :
                 {"Glows/glowBlue.png", "Glows/glowOrange.png", "Glows/glowPink.png"}) {
                colours->addSpriteFrameWithFile(file);
            }
            colours->setDelayPerUnit(0.75f);
            // Both actions run at once on the glow: the three images take 2.25 s a round, while
            // the opacity pulses every 0.5 s.
            glow->runAction(engine::RepeatForever::create(engine::Animate::create(colours)));
            glow->runAction(engine::RepeatForever::create(pulse(100, 0.25f)));
            continue;
        }
        const float rise = h * scale;
        // Opposite corners of the reel: the first stream starts at the lower right, the second at
        // the upper left.
        const engine::Vec2 starts[2] = {
            engine::Vec2(p.x + w * scale / 2 + at.x - shift, p.y - h * scale / 2 + at.y),
            engine::Vec2(p.x - w * scale / 2 + at.x - shift, p.y + h * scale / 2 + at.y)};
        for (int k = 0; k < 2; ++k) {
            engine::ParticleSun* sparks = engine::ParticleSun::create();
            if (!sparks) continue;
            if (!neonParticles) {
                sparks->setTexture(engine::TextureCache::getInstance()->addImage("star.png"));
            }
            sparks->setPosition(starts[k]);
            resizer->setFinalScaling(sparks);
            addChild(sparks, 1);
            animNodeVec.push_back(sparks);
            if (neonParticles) {
                sparks->setScale(0.5f);
                sparks->setStartColor(engine::Color4F(141.0f / 255, 0, 1, 1));
                sparks->setEndColor(engine::Color4F(0, 141.0f / 255, 1, 1));
            }
            // The streams travel in opposite directions over the full scaled height and back, 0.6
            // s a round, so they run up and down the reel's two sides.
            const float dy = k == 0 ? rise : -rise;
            sparks->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::MoveBy::create(0.3f, engine::Vec2(0, dy)),
                                         engine::MoveBy::create(0.3f, engine::Vec2(0, -dy)))));
        }
    }
}
