#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "machines/classic_plain/PlainFrameRules.h"

// The multiple a line of stops pays, looked up instead of evaluated: each reel's stop stands
// for its code's place among the reel's codes, and every combination of codes is paid once
// when the table is made. For strips that stay as they are (the tools' built-in machines);
// a table that would grow past kMostLines is not made, and the pay code answers instead.
class LinePayTable {
  public:
    static constexpr int kMaxReels = 4;
    static constexpr int kMostLines = 1 << 16;
    using PayFunction = PlainFrameRules::Pay (*)(const int* codes);

    LinePayTable() = default;
    // Each reel's strip of stops[i] codes, paid by pay.
    LinePayTable(const int32_t* const* strips, const int* stops, int reels, PayFunction pay);

    bool empty() const { return _multiples.empty(); }
    // The multiple of the line the stops show, one stop a reel; the table must not be empty.
    int64_t multipleAt(const int* stops) const {
        int line = 0;
        for (int i = 0; i < _reels; ++i) line += placeOf(i, stops[i]);
        return multipleOfLine(line);
    }
    // The same in steps, for a caller that sums the places as it draws the stops.
    int placeOf(int reel, int stop) const { return _placeOf[reel][static_cast<size_t>(stop)]; }
    int64_t multipleOfLine(int line) const { return _multiples[static_cast<size_t>(line)]; }

  private:
    int _reels = 0;
    // Per reel and stop: the code's place times the reel's stride in the table.
    std::vector<int> _placeOf[kMaxReels];
    std::vector<int64_t> _multiples;
};
