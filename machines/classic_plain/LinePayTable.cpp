/*
 * Gives each distinct code on a reel a place, scales it by the earlier reels' code counts so that
 * summed places name one combination, and pays each combination once.
 */
#include "machines/classic_plain/LinePayTable.h"

#include <algorithm>

LinePayTable::LinePayTable(const int32_t* const* strips, const int* stops, int reels,
                           PayFunction pay) {
    if (reels < 1 || reels > kMaxReels || !pay) return;
    std::vector<int> codes[kMaxReels];
    int strides[kMaxReels] = {};
    int64_t lines = 1;
    for (int i = 0; i < reels; ++i) {
        for (int stop = 0; stop < stops[i]; ++stop) {
            const int code = strips[i][stop];
            auto known = std::find(codes[i].begin(), codes[i].end(), code);
            if (known == codes[i].end()) known = codes[i].insert(codes[i].end(), code);
            _placeOf[i].push_back(static_cast<int>(known - codes[i].begin()));
        }
        // Reels of 3, 4 and 5 distinct codes get strides 1, 3 and 12, making 60 lines.
        strides[i] = static_cast<int>(lines);
        lines *= static_cast<int64_t>(codes[i].size());
        if (lines == 0 || lines > kMostLines) {
            for (std::vector<int>& places : _placeOf) places.clear();
            return;
        }
    }
    for (int i = 0; i < reels; ++i) {
        for (int& place : _placeOf[i]) place *= strides[i];
    }
    _multiples.resize(static_cast<size_t>(lines));
    for (int line = 0; line < static_cast<int>(lines); ++line) {
        int shown[kMaxReels] = {};
        for (int i = 0; i < reels; ++i) {
            shown[i] = codes[i][static_cast<size_t>(line / strides[i]) % codes[i].size()];
        }
        _multiples[static_cast<size_t>(line)] = pay(shown).multiple;
    }
    _reels = reels;
}
