#pragma once

#include <cstdint>

#include "machines/classic_plain/StopTable.h"

struct DownloadedAppData;

// What the nine plain classic machines share below their scenes: the weighted stop draw, the
// near-miss rewrite, the pay shape and the check every weight table passes before a machine
// takes it. Scenes, tests and tools call it alike; nothing here touches a node.
struct PlainFrameRules {
    static constexpr int kStops = 36;
    static constexpr int kLevels = 5;
    static constexpr int kBlank = 2148;

    // A line's pay: the multiple of the bet and the line positions whose sprites are marked
    // (bit i for reel i). Marks do not follow the multiple: some machines mark wilds that
    // paid nothing.
    struct Pay {
        int64_t multiple = 0;
        unsigned marks = 0;
    };
    static constexpr unsigned kAllThree = 7;

    // A code's value in a pay table.
    struct CodeValue {
        int code;
        int64_t value;
    };
    // One (first reel, second reel) code pair that starts the anticipation.
    struct CodePair {
        int first;
        int second;
    };

    // The shared generator's draw: a uniform integer in [0, 2^31).
    struct SharedDraw {
        uint32_t operator()() const;
    };

    // Weight tables

    // A table a draw can use: no negative weight and a total of at least 2 (one possible
    // value would be drawn again for ever, none would divide by zero) that fits 32 bits.
    static bool isSoundTable(const int32_t* weights, int count);
    // Copies the table when it is sound; otherwise keeps the previous one and logs the
    // refusal with its source. True when taken.
    static bool takeTable(int32_t* into, const int32_t* from, int count, const char* source);
    // Weight table k of a machine's tuning-file block, each taken through takeTable; false
    // when the code has no block (2025 and later).
    static bool takeTuning(const DownloadedAppData& record, int code, int32_t (*tables)[45]);
    static int32_t total(const int32_t* weights, int count);

    // The draw

    // The stop of a raw draw r: the first whose running weight sum is at least r. Stop 0 thus
    // takes w0 + 1 values and the last weighted stop one fewer than its weight; the tables
    // are tuned to it.
    static int stopFor(const int32_t* weights, int count, int32_t r) {
        return StopTable::walk(weights, count, r);
    }
    // One reel's draw: r = U mod total, drawn again while it equals the reel's last raw draw
    // (the raw value, not the stop, so a stop may follow itself). Leaves the reel on stop 0
    // without drawing when the total cannot be drawn from. This walks the weights; a reel
    // drawn again and again takes the table of its weights below.
    template <class Gen>
    static int drawStop(Gen& next31, const int32_t* weights, int count, int32_t total,
                        int32_t& lastDraw) {
        const int32_t r = drawRaw(next31, total, lastDraw);
        return r < 0 ? 0 : stopFor(weights, count, r);
    }
    // The same draw, its stop looked up in the table worked out when the weights were taken.
    template <class Gen>
    static int drawStop(Gen& next31, const StopTable& table, int32_t& lastDraw) {
        const int32_t total = table.total();
        if (total < 2) return 0;
        const uint64_t inverse = table.inverse();
        int32_t r;
        do {
            r = static_cast<int32_t>(
                StopTable::remainder(next31(), inverse, static_cast<uint32_t>(total)));
        } while (r == lastDraw);
        lastDraw = r;
        return table.stopOf(r);
    }
    // The raw draw r of a reel, kept as its last; -1, drawing nothing, below a total of 2.
    template <class Gen>
    static int32_t drawRaw(Gen& next31, int32_t total, int32_t& lastDraw) {
        if (total < 2) return -1;
        int32_t r;
        do {
            r = static_cast<int32_t>(next31() % static_cast<uint32_t>(total));
        } while (r == lastDraw);
        lastDraw = r;
        return r;
    }

    // The near miss

    // A stop moved one place by a draw (odd: down the strip, +1; even: -1), then wrapped
    // into 0..35 as the scene's stop wrapping does.
    static int wrapStop(int stop) { return stop > 35 ? 0 : (stop < 0 ? 35 : stop); }
    static int nearStop(int stop, uint32_t draw) { return wrapStop(stop + (draw % 2 ? 1 : -1)); }
    // Rewrites three stops into a near miss: two reels on the same exact stop, the third a
    // blank beside a near stop. The draws come in this order: the near reel (one to three),
    // the exact index, then, when reel p is written, its near pick and its jitter.
    template <class Gen>
    static void nearMiss(Gen& next31, const int* exact, int exactCount, const int* nearList,
                         int nearCount, int* stops) {
        int p = static_cast<int>(next31() % 3);
        if (p == 2 && next31() % 10 != 3) p = static_cast<int>(next31() % 2);
        const int idx = static_cast<int>(next31() % static_cast<uint32_t>(exactCount));
        for (int reel = 0; reel < 3; ++reel) {
            if (reel != p) {
                stops[reel] = wrapStop(exact[idx]);
                continue;
            }
            const int pick = nearList[next31() % static_cast<uint32_t>(nearCount)];
            stops[reel] = nearStop(pick, next31());
        }
    }

    // Effects after a stop

    static bool inPairs(const CodePair* pairs, int count, int first, int second);
    // The wide anticipation rule of 2001, 2024 and 2021: equal 2102-2104, or a wild code of
    // 2122-2127 on either side of 2101-2104 and 2107.
    static bool anticipatesWildRange(int first, int second);
    // The frame's flash: 2122-2125 on the first or second reel, 2104 on the first only.
    static bool flashes(int code, int reelIndex);

    // The pay tables' scan of a line

    // The wild scan, reels left to right: wilds (multiplier above 0) are counted and
    // multiplied, the first other code is the first plain code and every later one overwrites
    // the last. A code equal to cutAt (when not 0) ends the scan there.
    struct Scan {
        int wilds = 0;
        int64_t product = 1;
        int first = 0;
        int last = 0;
        unsigned firstMark = 0;
        unsigned lastMark = 0;
        unsigned wildMarks = 0;
        bool cut = false;
    };
    // Inline, so that the pay code's own multiplier function folds into it.
    static Scan scan(const int* codes, int (*multiplierOf)(int code), int cutAt = 0) {
        Scan line;
        for (int i = 0; i < 3; ++i) {
            if (cutAt && codes[i] == cutAt) {
                line.cut = true;
                break;
            }
            if (const int multiplier = multiplierOf(codes[i])) {
                ++line.wilds;
                line.product *= multiplier;
                line.wildMarks |= 1u << i;
            } else if (!line.firstMark) {
                line.first = codes[i];
                line.firstMark = 1u << i;
            } else {
                line.last = codes[i];
                line.lastMark = 1u << i;
            }
        }
        return line;
    }

    // Code groups of the pay tables

    // A code's value in the table; otherwise for a code it does not name.
    template <int N>
    static int64_t valueOf(const CodeValue (&table)[N], int code, int64_t otherwise = 0) {
        for (const CodeValue& entry : table) {
            if (entry.code == code) return entry.value;
        }
        return otherwise;
    }
    // The table's value of three equal codes; 0 for any other line.
    template <int N>
    static int64_t threeOfAKind(const int* codes, const CodeValue (&table)[N]) {
        return codes[0] == codes[1] && codes[1] == codes[2] ? valueOf(table, codes[0]) : 0;
    }
    static bool isBar(int code) { return code >= 2105 && code <= 2107; }
    // True when every one of the three codes is in [low, high].
    static bool allIn(const int* codes, int low, int high) {
        for (int i = 0; i < 3; ++i) {
            if (codes[i] < low || codes[i] > high) return false;
        }
        return true;
    }
    // True when every one of the three codes is one of the listed ones.
    static bool allOf(const int* codes, const int* set, int setCount) {
        for (int i = 0; i < 3; ++i) {
            bool found = false;
            for (int k = 0; k < setCount && !found; ++k) found = codes[i] == set[k];
            if (!found) return false;
        }
        return true;
    }
    static int countOf(const int* codes, int code) {
        return (codes[0] == code) + (codes[1] == code) + (codes[2] == code);
    }
    static unsigned marksOf(const int* codes, int code) {
        unsigned marks = 0;
        for (int i = 0; i < 3; ++i) {
            if (codes[i] == code) marks |= 1u << i;
        }
        return marks;
    }
};
