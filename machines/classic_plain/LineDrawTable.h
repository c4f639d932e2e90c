#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "machines/classic_plain/LinePayTable.h"
#include "machines/classic_plain/StopTable.h"

// One payout level's draw and pay in one look-up a reel: for every raw draw r of a reel, the
// stop the reel's table gives and that stop's place in the line pay table, side by side in one
// word, so a spin walks each reel once and reads the pay at the end. Made only where every
// reel's table maps all its draws and the line pay table exists; otherwise empty, and the
// caller draws through the stop tables. Copies share the words.
class LineDrawTable {
  public:
    static constexpr int kMaxReels = LinePayTable::kMaxReels;

    LineDrawTable() = default;
    LineDrawTable(const StopTable* const* tables, int reels, const LinePayTable& pays);

    bool empty() const { return !_words; }

    // One screen's reels drawn as the frame draws them (r drawn again while equal to the reel's
    // last), their stops into stops and the line's multiple answered. Reels must be the count
    // the table was made with.
    template <int Reels, class Gen>
    int64_t drawLine(Gen& next31, int32_t* lastDraws, int* stops) const {
        static_assert(Reels >= 1 && Reels <= kMaxReels, "a line of one to four reels");
        const Words& words = *_words;
        int line = 0;
        for (int i = 0; i < Reels; ++i) {
            const uint32_t total = words.totals[i];
            const uint64_t inverse = words.inverses[i];
            const int32_t last = lastDraws[i];
            int32_t r;
            do {
                r = static_cast<int32_t>(StopTable::remainder(next31(), inverse, total));
            } while (r == last);
            lastDraws[i] = r;
            const uint32_t word = words.reels[i][static_cast<size_t>(r)];
            stops[i] = static_cast<int>(word & kStopMask);
            line += static_cast<int>(word >> kPlaceShift);
        }
        return words.multiples[static_cast<size_t>(line)];
    }

  private:
    static constexpr uint32_t kStopMask = 0xff;
    static constexpr int kPlaceShift = 8;
    struct Words {
        // Per reel and raw draw: the line place above the low byte, the stop in it.
        std::vector<uint32_t> reels[kMaxReels];
        uint32_t totals[kMaxReels] = {};
        uint64_t inverses[kMaxReels] = {};
        std::vector<int64_t> multiples;
    };
    std::shared_ptr<const Words> _words;
};
