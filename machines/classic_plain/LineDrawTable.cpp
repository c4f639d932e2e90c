/*
 * Packs each raw draw's stop and line place into one word per reel and copies the lines' multiples
 * beside them, so that drawScreens needs neither source table once this is built. The work goes
 * into a local Words and Store. The members are set only at the end, so an early return leaves the
 * table empty.
 */
#include "machines/classic_plain/LineDrawTable.h"

LineDrawTable::LineDrawTable(const StopTable* const* tables, int reels, const LinePayTable& pays) {
    if (reels < 1 || reels > kMaxReels || pays.empty()) return;
    auto store = std::make_shared<Store>();
    Words words;
    int lines = 1;
    for (int i = 0; i < reels; ++i) {
        const StopTable& table = *tables[i];
        const int32_t total = table.total();
        // A total below 2 stands on stop 0 without drawing; the stop tables keep that case.
        if (total < 2 || total > StopTable::kMostMapped || table.stops() < 1 ||
            table.stops() > static_cast<int>(kStopMask) + 1) {
            return;
        }
        std::vector<uint32_t>& reel = store->reels[i];
        reel.resize(static_cast<size_t>(total));
        int highest = 0;
        for (int32_t r = 0; r < total; ++r) {
            const int stop = table.stopOf(r);
            const int place = pays.placeOf(i, stop);
            highest = place > highest ? place : highest;
            reel[static_cast<size_t>(r)] =
                static_cast<uint32_t>(place) << kPlaceShift | static_cast<uint32_t>(stop);
        }
        words.totals[i] = static_cast<uint32_t>(total);
        words.inverses[i] = table.inverse();
        words.reels[i] = reel.data();
        // Three reels of three codes each reach places 2, 6 and 18, so lines ends at 1 + 26 = 27.
        lines += highest;
    }
    // The largest line the places can sum to, and every line below it.
    store->multiples.resize(static_cast<size_t>(lines));
    for (int line = 0; line < lines; ++line) {
        store->multiples[static_cast<size_t>(line)] = pays.multipleOfLine(line);
    }
    words.multiples = store->multiples.data();
    words.reelCount = reels;
    // The pointers lead into the store's heap buffers, which stay put when the shared_ptr is
    // moved.
    _words = words;
    _store = std::move(store);
}
