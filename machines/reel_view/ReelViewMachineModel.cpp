/*
 * Builds the table of three reel-view machines and answers questions about their draw without a
 * scene. A tool gets a machine from the catalogue, directly or by its code, then asks it for the
 * stop probabilities of a level or for the symbols that three stops bring into view. The strips
 * and weights stay in the rules classes; a model holds pointers to them.
 */
#include "machines/reel_view/ReelViewMachineModel.h"

#include "machines/reel_view/ZXKMagicMultiplyRules.h"
#include "machines/reel_view/ZXKPowerRespinRules.h"
#include "machines/reel_view/ZXKXTremeMachineRules.h"

// The list is built on the first call and never changes afterwards, so references into it and the
// pointers find returns stay valid while the program runs. An unknown code gives a null pointer
// there.
const std::vector<ReelViewMachineModel>& ReelViewMachineModel::catalogue() {
    static const std::vector<ReelViewMachineModel> machines = [] {
        std::vector<ReelViewMachineModel> list(3);
        ReelViewMachineModel& magic = list[0];
        magic.code = ZXKMagicMultiplyRules::kCode;
        magic.name = "ZXKMagicMultiply";
        magic.rows = 3;
        magic.above = 1;
        magic.strip = ZXKMagicMultiplyRules::kStrip;
        magic.weights = ZXKMagicMultiplyRules::kWeights;
        magic.leftOut = "win control (bets from 100,000)";
        ReelViewMachineModel& xtreme = list[1];
        xtreme.code = ZXKXTremeMachineRules::kCode;
        xtreme.name = "ZXKXTremeMachine";
        xtreme.rows = 5;
        xtreme.above = 2;
        xtreme.strip = ZXKXTremeMachineRules::kStrip;
        xtreme.weights = ZXKXTremeMachineRules::kWeights;
        xtreme.leftOut = "the jackpot's amount (its chance is given; --scene pays it)";
        ReelViewMachineModel& power = list[2];
        power.code = ZXKPowerRespinRules::kCode;
        power.name = "ZXKPowerRespin";
        power.rows = ZXKPowerRespinRules::kRows;
        power.above = 2;
        power.strip = ZXKPowerRespinRules::kStrip;
        power.weights = ZXKPowerRespinRules::kWeights;
        power.leftOut = "the tiers' climb (--tiers gives their fraction; --scene plays it)";
        return list;
    }();
    return machines;
}

const ReelViewMachineModel* ReelViewMachineModel::find(int code) {
    for (const ReelViewMachineModel& machine : catalogue()) {
        if (machine.code == code) return &machine;
    }
    return nullptr;
}

// Counts the 32-bit words that lead to each stop and divides by 2^32. With weights 1, 2 and then
// zeros the total is 3, each is 1431655765 and extra is 1: stop 0 gets 1431655766 words, stop 1
// gets 2863311530, together 2^32. A total of 0 returns all zeros before the division. The level is
// not range-checked.
std::vector<long double> ReelViewMachineModel::stopLaw(int level) const {
    const int32_t* table = weights[level];
    const uint64_t total = ReelViewRules::total(table, ReelViewRules::kStops);
    std::vector<long double> law(ReelViewRules::kStops, 0.0L);
    if (total == 0) return law;
    const uint64_t words = uint64_t(1) << 32;
    const uint64_t each = words / total, extra = words % total;
    uint64_t from = 0;
    for (int k = 0; k < ReelViewRules::kStops; ++k) {
        const uint64_t to = from + static_cast<uint64_t>(table[k]);
        // Values in [from, to) pick stop k; those below extra have one word more.
        const uint64_t more = extra > from ? (extra < to ? extra : to) - from : 0;
        law[static_cast<size_t>(k)] =
            static_cast<long double>(static_cast<uint64_t>(table[k]) * each + more) /
            static_cast<long double>(words);
        from = to;
    }
    return law;
}

// Needs three stops and room for 3 * rows codes. With rows 3 and above 1, stop 0 shows strip
// positions 35, 0 and 1.
void ReelViewMachineModel::windowAt(const int* stops, int* window) const {
    for (int reel = 0; reel < 3; ++reel) {
        for (int k = 0; k < rows; ++k) {
            window[reel * rows + k] =
                strip[ReelViewRules::windowStop(stops[reel], k, above, ReelViewRules::kStops)];
        }
    }
}
