/*
 * Runs a three-reel machine whose reel kThirdReel has its own strip and its own weights for each
 * payout level. Both start as copies of the rules' constants; the server may replace the weights
 * through parsetMachineRelatedData and the strip through updateServerDataOnMachine. Draws use the
 * weights, while lineCodes and the sprites read the strip, so what is paid and what is shown come
 * from the same array.
 */
#include "machines/classic_plain/ZXKCrystalSlot.h"

#include <algorithm>

#include "machines/classic_plain/ZXKCrystalSlotRules.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

namespace {

PlainClassicMachine::Profile machineProfile(int code) {
    PlainClassicMachine::Profile profile =
        PlainClassicMachine::profileOf<ZXKCrystalSlotRules>(code);
    profile.flashes = ZXKCrystalSlotRules::flashes;
    profile.blankFactor = 275;
    return profile;
}

}  // namespace

ZXKCrystalSlot* ZXKCrystalSlot::create(int code) {
    return engine::createAndInit<ZXKCrystalSlot>(engine::ctor(code));
}

engine::Scene* ZXKCrystalSlot::createScene(int code) {
    return createSceneOf<ZXKCrystalSlot>(code);
}

ZXKCrystalSlot::ZXKCrystalSlot(int code) : PlainClassicMachine(machineProfile(code)) {
    using Rules = ZXKCrystalSlotRules;
    std::copy(Rules::kThirdStrip, Rules::kThirdStrip + PlainFrameRules::kStops, thirdStrip);
    for (int level = 0; level < PlainFrameRules::kLevels; ++level) {
        std::copy(Rules::kThirdWeights[level],
                  Rules::kThirdWeights[level] + PlainFrameRules::kStops, thirdWeights[level]);
    }
    // Runs after the copies because it sums thirdWeights, which must already hold the shipped
    // values.
    changeTotalProbabilities();
}

void ZXKCrystalSlot::generateResult(int) {
    PlainFrameRules::SharedDraw next31;
    const StopTable& symbols = levelTable(symbolTables, reelWeights[payoutLevel], totalWeight);
    // The total passed here must belong to the current level's weights; changeTotalProbabilities
    // keeps the two together.
    const StopTable& multipliers =
        levelTable(thirdTables, thirdWeights[payoutLevel], secondTotalWeight);
    for (int reel = 0; reel < 3; ++reel) {
        resultStops[reel] = PlainFrameRules::drawStop(
            next31, reel == kThirdReel ? multipliers : symbols, lastDraw[reel]);
    }
    checkForFalseWin();
}

void ZXKCrystalSlot::parsetMachineRelatedData(engine::ValueMap record) {
    auto found = record.find("bonus_wheel_array");
    const std::string text = found == record.end() ? std::string() : found->second.asString();
    if (ZXKCrystalSlotRules::takeBonusWheel(text, thirdWeights)) showComparisonMarker();
}

void ZXKCrystalSlot::changeTotalProbabilities() {
    PlainClassicMachine::changeTotalProbabilities();
    secondTotalWeight = PlainFrameRules::total(thirdWeights[payoutLevel], PlainFrameRules::kStops);
    // The returned table is not needed here; generateResult asks for it again with the same
    // arguments.
    levelTable(thirdTables, thirdWeights[payoutLevel], secondTotalWeight);
}

void ZXKCrystalSlot::updateServerDataOnMachine() {
    PlainClassicMachine::updateServerDataOnMachine();
    // A strip with fewer than kStops entries leaves the present one untouched; entries beyond
    // kStops are ignored.
    if (specialPhysicalReel.size() < static_cast<size_t>(PlainFrameRules::kStops)) return;
    std::copy(specialPhysicalReel.begin(), specialPhysicalReel.begin() + PlainFrameRules::kStops,
              thirdStrip);
}

void ZXKCrystalSlot::setWinAnimation(int kind, int) {
    showReelHighlight(kind, false);
}

void ZXKCrystalSlot::lineCodes(int reelSet, int* codes) const {
    PlainClassicMachine::lineCodes(reelSet, codes);
    // Each reel set takes three consecutive stops, so set 1 starts at index 3. A stop off the
    // strip reads as its first code.
    const int stop = resultStops[reelSet * 3 + kThirdReel];
    codes[kThirdReel] = thirdStrip[stop >= 0 && stop < PlainFrameRules::kStops ? stop : 0];
}

void ZXKCrystalSlot::setSlotScrns(int reelSet) {
    // Noted before the base call, which may create the screen: sprites are swapped only on the
    // call that builds it, not on later ones.
    const bool building = !slotScreens[0];
    PlainClassicMachine::setSlotScrns(reelSet);
    if (!building || !slotScreens[0]) return;
    std::vector<Reel*> reels = slotScreens[0]->getPhysicalReels();
    if (reels.size() <= static_cast<size_t>(kThirdReel)) return;
    // The reel set builds this reel from the shipped strip; a server strip must show too.
    Reel* reel = reels[kThirdReel];
    // A reference to the reel's own list, so that storing into sprites[k] below changes what the
    // reel holds.
    std::vector<engine::Sprite*>& sprites = reel->getElementsVec();
    for (size_t k = 0; k < sprites.size() && k < PlainFrameRules::kStops; ++k) {
        auto* old = dynamic_cast<QMElemnt*>(sprites[k]);
        // Sprites that already show the right code stay, so an unchanged strip costs only the
        // comparison.
        if (!old || old->getECode() == thirdStrip[k]) continue;
        QMElemnt* shown =
            QMElemnt::createElement(machineCode, thirdStrip[k], static_cast<int>(k), kThirdReel);
        if (!shown) continue;
        shown->setPosition(old->getPosition());
        shown->setOpacity(old->getOpacity());
        shown->setScale(old->getScaleX());
        reel->addChild(shown);
        // The old sprite goes only after its position, opacity and scale are copied, since removal
        // may free it. The list entry is then replaced at once so that it does not point to a
        // removed sprite.
        old->removeFromParentAndCleanup(true);
        sprites[k] = shown;
    }
}
