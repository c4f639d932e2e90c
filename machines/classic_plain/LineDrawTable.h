#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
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
    // Copied, never moved: a table moved from would keep words into a store it no longer holds.
    LineDrawTable(const LineDrawTable&) = default;
    LineDrawTable& operator=(const LineDrawTable&) = default;

    bool empty() const { return !_store; }

    // What a spin reads, in one place: the reel count a spin checks, each reel's total, the
    // inverse for its remainder and its words, and the multiples of the lines. Valid while the
    // table or a copy of it lives.
    struct Words {
        int reelCount = 0;  // the reels the words hold; 0 in an empty table
        uint32_t totals[kMaxReels] = {};
        uint64_t inverses[kMaxReels] = {};
        const uint32_t* reels[kMaxReels] = {};
        const int64_t* multiples = nullptr;
    };
    const Words& words() const { return _words; }

    // screens screens' reels drawn as the frame draws them (r drawn again while equal to the
    // reel's last in lastDraws), their stops into stops[screen * Reels + reel] and the lines'
    // multiples summed. Reels must be the words' reel count. The words and the last draws are
    // read where they lie rather than copied into locals first: the copies, made on every spin,
    // cost more than the loads they save. A generator with a Run type draws through one for the
    // whole spin.
    template <int Reels, class Gen>
    __attribute__((always_inline)) static int64_t drawScreens(const Words& words, Gen& draws,
                                                              int screens, int32_t* lastDraws,
                                                              int* stops) {
        static_assert(Reels >= 1 && Reels <= kMaxReels, "a line of one to four reels");
        typename RunOf<Gen>::type next31(draws);
        int64_t won = 0;
        for (int s = 0; s < screens; ++s) {
            int* screen = stops + s * Reels;
            int line = 0;
            // Unrolled: each reel's words at a fixed place, no count to keep.
#pragma GCC unroll 4
            for (int i = 0; i < Reels; ++i) {
                int32_t r;
                do {
                    r = static_cast<int32_t>(
                        StopTable::remainder(next31(), words.inverses[i], words.totals[i]));
                } while (r == lastDraws[i]);
                lastDraws[i] = r;
                const uint32_t word = words.reels[i][static_cast<size_t>(r)];
                screen[i] = static_cast<int>(word & kStopMask);
                line += static_cast<int>(word >> kPlaceShift);
            }
            won += words.multiples[static_cast<size_t>(line)];
        }
        return won;
    }

  private:
    // What a spin draws through: the generator's Run where it has one, else the generator.
    template <class Gen, class = void>
    struct RunOf {
        using type = Gen&;
    };
    template <class Gen>
    struct RunOf<Gen, std::void_t<typename Gen::Run>> {
        using type = typename Gen::Run;
    };

    static constexpr uint32_t kStopMask = 0xff;
    static constexpr int kPlaceShift = 8;
    struct Store {
        // Per reel and raw draw: the line place above the low byte, the stop in it.
        std::vector<uint32_t> reels[kMaxReels];
        std::vector<int64_t> multiples;
    };
    std::shared_ptr<const Store> _store;
    // Into _store, which copies share.
    Words _words;
};
