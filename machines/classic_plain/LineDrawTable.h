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

    bool empty() const { return !_words; }

    // screens screens' reels drawn as the frame draws them (r drawn again while equal to the
    // reel's last), their stops into stops[screen * Reels + reel] and the lines' multiples
    // summed. Reels must be the count the table was made with. The table's words are held in
    // locals across the screens (a store into stops could otherwise alias the totals), and a
    // generator with a Run type draws through one for the whole spin.
    template <int Reels, class Gen>
    __attribute__((always_inline)) int64_t drawScreens(Gen& draws, int screens, int32_t* lastDraws,
                                                       int* stops) const {
        static_assert(Reels >= 1 && Reels <= kMaxReels, "a line of one to four reels");
        const Words& words = *_words;
        uint32_t totals[Reels];
        uint64_t inverses[Reels];
        const uint32_t* reels[Reels];
        int32_t last[Reels];
        for (int i = 0; i < Reels; ++i) {
            totals[i] = words.totals[i];
            inverses[i] = words.inverses[i];
            reels[i] = words.reels[i].data();
            last[i] = lastDraws[i];
        }
        const int64_t* multiples = words.multiples.data();
        typename RunOf<Gen>::type next31(draws);
        int64_t won = 0;
        for (int s = 0; s < screens; ++s) {
            int* screen = stops + s * Reels;
            int line = 0;
            // Unrolled, so that each reel's words stay in registers rather than on the stack.
#pragma GCC unroll 4
            for (int i = 0; i < Reels; ++i) {
                int32_t r;
                do {
                    r = static_cast<int32_t>(
                        StopTable::remainder(next31(), inverses[i], totals[i]));
                } while (r == last[i]);
                last[i] = r;
                const uint32_t word = reels[i][static_cast<size_t>(r)];
                screen[i] = static_cast<int>(word & kStopMask);
                line += static_cast<int>(word >> kPlaceShift);
            }
            won += multiples[static_cast<size_t>(line)];
        }
        for (int i = 0; i < Reels; ++i) lastDraws[i] = last[i];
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
    struct Words {
        // Per reel and raw draw: the line place above the low byte, the stop in it.
        std::vector<uint32_t> reels[kMaxReels];
        uint32_t totals[kMaxReels] = {};
        uint64_t inverses[kMaxReels] = {};
        std::vector<int64_t> multiples;
    };
    std::shared_ptr<const Words> _words;
};
