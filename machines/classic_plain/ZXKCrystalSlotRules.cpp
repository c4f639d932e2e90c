/*
 * Turns three stop codes into a line pay with its marks, and takes the server's replacement
 * weights for the third reel. The pay multiplies what reels 1 and 2 earn by the third reel's
 * factor, so a line without a multiplier code pays nothing.
 */
#include "machines/classic_plain/ZXKCrystalSlotRules.h"

#include <vector>

#include "app/GameManager.h"

namespace {

constexpr PlainFrameRules::CodeValue kBases[] = {{2102, 10}, {2107, 6}, {2106, 3}, {2105, 2}};

}  // namespace

PlainFrameRules::Pay ZXKCrystalSlotRules::pay(const int* codes) {
    using Frame = PlainFrameRules;
    int wilds = 0;
    int64_t multiplier = 0;
    int first = 0;
    // Starts unequal to first, so a line with fewer than two ordinary codes cannot pass as a pair.
    int last = -1;
    unsigned marks = 0;
    unsigned firstMark = 0;
    unsigned lastMark = 0;
    for (int i = 0; i < 3; ++i) {
        const int code = codes[i];
        if (code == kWild) {
            ++wilds;
            marks |= 1u << i;
        } else if (code >= 2121 && code <= 2125) {
            multiplier = code - 2120;
            marks |= 1u << i;
        } else {
            if (!firstMark) {
                first = code;
                firstMark = 1u << i;
            } else {
                last = code;
                lastMark = 1u << i;
            }
        }
    }
    int64_t pay = 0;
    if (wilds == 2) {
        // With no multiplier code the index is 0 and the pay 0; code 2123 gives index 3 and pays
        // 300.
        pay = kWildPairPays[multiplier];
    } else if (wilds == 1) {
        // The wild copies the one symbol left: 2107, 2119, 2124 pays 6 * 4 = 24.
        pay = PlainFrameRules::valueOf(kBases, first) * multiplier;
    } else if (first == last) {
        pay = PlainFrameRules::valueOf(kBases, first) * multiplier;
    } else if (Frame::isBar(first) && Frame::isBar(last)) {
        pay = multiplier;
    }
    // Wilds and multipliers are marked even on a losing line; ordinary symbols join them only when
    // the line pays.
    if (pay > 0) marks |= firstMark | lastMark;
    return {pay, marks};
}

bool ZXKCrystalSlotRules::takeBonusWheel(const std::string& text, int32_t (*thirdTables)[45]) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    const std::vector<int> values = GameManager::getIntVectorFromString(buffer.data(), ",|");
    constexpr int kStops = PlainFrameRules::kStops;
    if (values.size() != size_t(PlainFrameRules::kLevels * kStops)) return true;
    bool differs = false;
    for (int level = 0; level < PlainFrameRules::kLevels; ++level) {
        int32_t table[kStops];
        for (int stop = 0; stop < kStops; ++stop) {
            table[stop] = values[size_t(level * kStops + stop)];
            // Compared before takeTable can overwrite the row, so a changed value is reported even
            // when its table is then refused.
            differs = differs || table[stop] != thirdTables[level][stop];
        }
        PlainFrameRules::takeTable(thirdTables[level], table, kStops, "bonus_wheel_array");
    }
    return differs;
}
