/*
 * Builds the catalogue of plain machines and turns each one's strips, weights and pay code into
 * tables that a spin can read directly. Each model starts from its rules' shared strip, is then
 * adjusted where the machine departs from it, and is prepared last. Preparation runs in stages,
 * since the line tables are made from the stop tables and the pays. The catalogue is built on
 * first use and then only read, while strips and weights stay in the static arrays the models
 * point to.
 */
#include "machines/classic_plain/PlainMachineModel.h"

#include "machines/classic_plain/ZXKBLVStarRules.h"
#include "machines/classic_plain/ZXKCrazyCherryRules.h"
#include "machines/classic_plain/ZXKCrystalSlotRules.h"
#include "machines/classic_plain/ZXKDiamondRules.h"
#include "machines/classic_plain/ZXKDoubleDiamondRules.h"
#include "machines/classic_plain/ZXKGoldenSlotRules.h"
#include "machines/classic_plain/ZXKNeonSlotRules.h"
#include "machines/classic_plain/ZXKQuintuple5xRules.h"
#include "machines/classic_plain/ZXKXMultipliersRules.h"

namespace {

using Frame = PlainFrameRules;

using Model = PlainMachineModel;

// A machine whose three reels share one strip and one table per level.
template <class Rules>
PlainMachineModel sharedStrip(const char* name, const char* leftOut) {
    PlainMachineModel model;
    model.code = Rules::kCode;
    model.name = name;
    // One reel copied: the copies share its tables.
    const PlainMachineModel::Reel reel =
        Model::reelOf(Rules::kStrip, Frame::kStops, Rules::kWeights);
    for (int i = 0; i < 3; ++i) model.reels[i] = reel;
    model.pay = Rules::pay;
    model.leftOut = leftOut;
    return model;
}

// The frame's near miss over the machine's lists.
template <int ExactCount, int NearCount>
void nearMissOf(PlainMachineModel& model, const int (&exact)[ExactCount],
                const int (&nearList)[NearCount]) {
    // Only pointers are kept, so both lists must outlive the model. A model that never comes
    // through here keeps counts of 0, and its near miss returns without drawing.
    model.nearExact = exact;
    model.nearExactCount = ExactCount;
    model.nearList = nearList;
    model.nearListCount = NearCount;
}

const char* const kWinControl = "win control at bets of 100,000 and more";

std::vector<PlainMachineModel> build() {
    std::vector<PlainMachineModel> machines;
    PlainMachineModel quintuple = sharedStrip<ZXKQuintuple5xRules>(
        "ZXKQuintuple5x",
        "the strategy win of new players; win control at bets of 100,000 "
        "and more");
    nearMissOf(quintuple, ZXKQuintuple5xRules::kNearExact, ZXKQuintuple5xRules::kNearList);
    machines.push_back(quintuple);

    PlainMachineModel multipliers = sharedStrip<ZXKXMultipliersRules>("ZXKXMultipliers", "");
    multipliers.screens = ZXKXMultipliersRules::kScreens;
    multipliers.decides = false;
    machines.push_back(multipliers);

    PlainMachineModel diamond = sharedStrip<ZXKDiamondRules>("ZXKDiamond", kWinControl);
    nearMissOf(diamond, ZXKDiamondRules::kNearExact, ZXKDiamondRules::kNearList);
    machines.push_back(diamond);
    PlainMachineModel cherry = sharedStrip<ZXKCrazyCherryRules>("ZXKCrazyCherry", kWinControl);
    nearMissOf(cherry, ZXKCrazyCherryRules::kNearExact, ZXKCrazyCherryRules::kNearList);
    machines.push_back(cherry);

    // The multiplier reel has one table for every level.
    PlainMachineModel star = sharedStrip<ZXKBLVStarRules>("ZXKBLVStar", kWinControl);
    // Static because the reel keeps pointers to these rows after build returns. The rows are 36
    // wide only to fit reelOf; the unlisted entries are zero. The six weights total 114, so raw
    // draws 0 to 62 give stop 0, 63 to 87 give stop 1, and 113 alone gives stop 5.
    static const int32_t kMultiplierTables[Frame::kLevels][36] = {{62, 25, 15, 7, 3, 2},
                                                                  {62, 25, 15, 7, 3, 2},
                                                                  {62, 25, 15, 7, 3, 2},
                                                                  {62, 25, 15, 7, 3, 2},
                                                                  {62, 25, 15, 7, 3, 2}};
    // The count must be raised along with filling the fourth reel: the draws, the codes handed to
    // the pay and the line tables all stop at reelCount.
    star.reelCount = 4;
    star.reels[3] = Model::reelOf(ZXKBLVStarRules::kMultiplierCodes,
                                  ZXKBLVStarRules::kMultiplierStops, kMultiplierTables);
    nearMissOf(star, ZXKBLVStarRules::kNearExact, ZXKBLVStarRules::kNearList);
    // After a near miss the fourth reel is drawn again with equal chances for each stop, whatever
    // its weights.
    star.nearFourthStops = ZXKBLVStarRules::kMultiplierStops;
    machines.push_back(star);

    PlainMachineModel crystal = sharedStrip<ZXKCrystalSlotRules>(
        "ZXKCrystalSlot", "the progressive jackpot; win control at bets of 100,000 and more");
    // Only the third reel is replaced; the first two keep the common strip and tables.
    crystal.reels[2] = Model::reelOf(ZXKCrystalSlotRules::kThirdStrip, Frame::kStops,
                                     ZXKCrystalSlotRules::kThirdWeights);
    machines.push_back(crystal);

    // Neon takes Golden's near-miss stops.
    PlainMachineModel neon = sharedStrip<ZXKNeonSlotRules>(
        "ZXKNeonSlot", "the progressive jackpot; win control at bets of 100,000 and more");
    nearMissOf(neon, ZXKGoldenSlotRules::kNearExact, ZXKGoldenSlotRules::kNearList);
    machines.push_back(neon);
    PlainMachineModel golden = sharedStrip<ZXKGoldenSlotRules>("ZXKGoldenSlot", kWinControl);
    nearMissOf(golden, ZXKGoldenSlotRules::kNearExact, ZXKGoldenSlotRules::kNearList);
    machines.push_back(golden);
    machines.push_back(sharedStrip<ZXKDoubleDiamondRules>(
        "ZXKDoubleDiamond",
        "win control at bets of 100,000 and more (off while biasing_status "
        "is set)"));
    // Runs once every model has its final reels and pay, because the tables worked out here would
    // not follow a later change to either.
    for (PlainMachineModel& machine : machines) machine.prepare();
    return machines;
}

}  // namespace

// The strip and the rows of tables are referenced, not copied, so they must live as long as the
// reel and its copies.
PlainMachineModel::Reel PlainMachineModel::reelOf(const int32_t* strip, int stops,
                                                  const int32_t (*tables)[36]) {
    Reel reel;
    reel.strip = strip;
    reel.stops = stops;
    for (int level = 0; level < Frame::kLevels; ++level) {
        reel.weights[level] = tables[level];
        // Only the first stops entries count towards the total, so a row may be longer than its
        // reel.
        reel.totals[level] = Frame::total(tables[level], stops);
        reel.draws[level].assign(tables[level], stops, reel.totals[level]);
    }
    return reel;
}

void PlainMachineModel::prepare() {
    const int32_t* strips[kMaxReels] = {};
    int stops[kMaxReels] = {};
    for (int i = 0; i < reelCount && i < kMaxReels; ++i) {
        Reel& reel = reels[i];
        for (int level = 0; level < Frame::kLevels; ++level) {
            // A level without weights is skipped.
            if (reel.weights[level]) {
                // The total is taken as it stands and not summed here, so a reel made by hand must
                // set its totals as well as its weights.
                reel.draws[level].assign(reel.weights[level], reel.stops, reel.totals[level]);
            }
        }
        strips[i] = reel.strip;
        stops[i] = reel.stops;
    }
    // Needs the strips gathered above and the pay function, and must come before the line tables,
    // which take the pays.
    pays = LinePayTable(strips, stops, reelCount, pay);
    for (int level = 0; level < Frame::kLevels; ++level) {
        const StopTable* tables[kMaxReels] = {};
        // Entries past reelCount stay null.
        for (int i = 0; i < reelCount && i < kMaxReels; ++i) tables[i] = &reels[i].draws[level];
        lines[level] = LineDrawTable(tables, reelCount, pays);
    }
}

// Goes through the pay code itself, so it works before prepare has run; multipleAt falls back to
// it when the pay table is empty.
int64_t PlainMachineModel::payOf(const int* stops) const {
    int codes[kMaxReels] = {};
    codesAt(stops, codes);
    return pay(codes).multiple;
}

const std::vector<PlainMachineModel>& PlainMachineModel::catalogue() {
    // Built by the first call and kept until the program ends, so the pointers find returns stay
    // valid. The language makes this first initialization safe when several threads call at once.
    static const std::vector<PlainMachineModel> machines = build();
    return machines;
}

const PlainMachineModel* PlainMachineModel::find(int code) {
    for (const PlainMachineModel& machine : catalogue()) {
        if (machine.code == code) return &machine;
    }
    return nullptr;
}

void PlainMachineModel::codesAt(const int* stops, int* codes) const {
    // Each stop must lie within its own reel's strip, which can be shorter than 36, and codes
    // needs room for reelCount entries.
    for (int i = 0; i < reelCount; ++i) codes[i] = reels[i].strip[stops[i]];
}
