#pragma once

#include <cstdint>
#include <vector>

#include "machines/reel_view/ReelViewRules.h"

// Machine 2028's math without its scene: nine lines over a 3 x 3 grid (rows 1-3 of a window of
// five rows a reel), two wilds, coins with values, free-spin coins and three tier icons. Three
// power elements start the round, whose sticky icons are paid at its end. The scene, the tests
// and slots-rtp call these alike.
struct ZXKPowerRespinRules {
    static constexpr int kCode = 2028;
    static constexpr int kRows = 5;
    static constexpr int kWindow = 15;
    static constexpr int kLines = 9;
    static constexpr int kCoin = 2116;
    static constexpr int kFreeSpinCoin = 2118;
    static constexpr int kMajor = 2145;
    static constexpr int kMini = 2146;
    static constexpr int kMinor = 2147;
    static constexpr int kWild = 2121;
    static constexpr int kDoublingWild = 2122;
    static constexpr int kRespins = 3;
    // A round won at this many total bets or more is presented by the machine's big win.
    static constexpr int64_t kBigWinTotalBets = 400;
    // The free-spin draw's cap: a server table that allows no acceptable stop cannot hang it.
    static constexpr int kFreeSpinRedraws = 100;

    // Tier indices of the jackpot panel.
    enum Tier { kGrandTier = 0, kMajorTier = 1, kMinorTier = 2, kMiniTier = 3 };

    static bool isPower(int code) {
        return code == kCoin || code == kFreeSpinCoin || code == kMajor || code == kMini ||
               code == kMinor;
    }
    // The multiple of the line bet of one line's three codes, reel order.
    static int64_t lineMultiple(int a, int b, int c);

    struct LinePay {
        int64_t multiple = 0;  // of the line bet, all nine lines
        int64_t lines[kLines] = {};
        int paying = 0;  // lines whose multiple is above 1
    };
    // The nine lines of a window of 15 codes, reel after reel, top row first.
    static LinePay pay(const int* window);
    // The power elements in the visible places (rows 1-3).
    static int visiblePower(const int* window);
    // The last reel waits: reels 1 and 2 each show 2102, 2121 or 2122 in their visible rows.
    static bool anticipation(const int* window);

    // The award index of a draw of the shared generator: r mod 220, the first index whose
    // running sum of the weights is at least r.
    static int awardIndex(uint32_t draw);
    // A coin's value: nine line bets times the index's multiple.
    static int64_t coinValue(uint32_t draw, int64_t lineBet) {
        return kLines * lineBet * kCoinMultiples[awardIndex(draw)];
    }
    static int freeSpinAward(uint32_t draw) { return kFreeSpinAwards[awardIndex(draw)]; }

    // The near miss's window of 15 codes from fresh draws of the shared generator: the near
    // reel shows a symbol and the doubling wild apart, the others one middle symbol.
    template <class Gen>
    static void nearMiss(Gen& next31, int* window) {
        int near = 0;
        const uint32_t first = next31() % 3;
        if (first == 1) {
            near = 2;
        } else if (first == 2) {
            if (next31() % 10 == 3)
                near = 2;
            else
                near = next31() % 2 == 0 ? 0 : 2;
        }
        const int nearSymbol = kNearSymbols[next31() % 3];
        const int middle = next31() % 2 == 0 ? 2104 : 2102;
        for (int reel = 0; reel < 3; ++reel) {
            int* column = window + reel * kRows;
            if (reel == near) {
                const int codes[kRows] = {ReelViewRules::kBlank, nearSymbol, ReelViewRules::kBlank,
                                          kDoublingWild, ReelViewRules::kBlank};
                for (int k = 0; k < kRows; ++k) column[k] = codes[k];
                continue;
            }
            column[0] = kEdgeSymbols[next31() % 3];
            column[1] = ReelViewRules::kBlank;
            column[2] = middle;
            column[3] = ReelViewRules::kBlank;
            column[4] = kEdgeSymbols[next31() % 3];
        }
    }

    // The sticky places of a round and its respins left: places only fill up.
    struct Round {
        bool active = false;
        int respinsLeft = 0;
        int codes[3][3] = {};  // [reel][visible row - 1], 0 when free
        int64_t values[3][3] = {};
        bool sticky(int reel, int row) const { return codes[reel][row - 1] != 0; }
        int stickyCount() const;
        bool columnFull(int reel) const;
        // New power elements of a window: those on free places.
        int newIcons(const int* window) const;
        // One stop: n new icons stick (values as the window carries them). Answers whether the
        // round goes on; a round starts from three new icons.
        bool step(const int* window, const int64_t* coinValues);
        // The respin's draw: one respin used.
        void respinDrawn() { --respinsLeft; }
        bool grandWon() const { return stickyCount() >= 9; }
    };

    // One prize of a finished round, in the order paid.
    struct Prize {
        int reel = 0;
        int row = 0;
        int code = 0;
        int64_t amount = 0;  // coins; 0 for free spins
        int freeSpins = 0;
    };
    struct RoundPrizes {
        std::vector<Prize> prizes;  // reel by reel, top down; the grand comes first
        int64_t roundWin = 0;
        int freeSpins = 0;
        bool bigWin = false;
        bool wonTier[4] = {};
        // The tier icons stuck: "jackpot_win_count" rises once (the grand alone does not).
        bool countsJackpotWin = false;
    };
    // The prizes of a finished round at the tiers' shown values; the free-spin awards in the
    // order of their icons.
    static RoundPrizes prizesOf(const Round& round, const int64_t* tierValues, int64_t lineBet,
                                const std::vector<int>& freeSpinAwards);
    static int tierOf(int code) {
        return code == kMajor ? kMajorTier : code == kMinor ? kMinorTier : code == kMini ? kMiniTier : -1;
    }

    static constexpr int kLineRows[kLines][3] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3},
                                                 {3, 2, 1}, {1, 2, 3}, {3, 2, 3},
                                                 {1, 2, 1}, {2, 3, 2}, {2, 1, 2}};
    static constexpr int kAwardWeights[7] = {100, 60, 40, 10, 5, 3, 2};
    static constexpr int kCoinMultiples[7] = {1, 2, 3, 5, 10, 20, 50};
    static constexpr int kFreeSpinAwards[7] = {5, 10, 15, 20, 30, 40, 50};
    // The tiers' final values in total bets: grand, major, minor, mini.
    static constexpr int kTierFactors[4] = {500, 100, 50, 20};
    static constexpr int kNearSymbols[3] = {2102, 2104, 2121};
    static constexpr int kEdgeSymbols[3] = {2122, 2105, 2106};
    static constexpr int kCodes[14] = {2102, 2104, 2105, 2106, 2107, 2116, 2118,
                                       2121, 2122, 2145, 2146, 2147, 2148, 2103};
    // Reel after reel, rows 0-4: the window before the first spin.
    static constexpr int kInitialWindow[kWindow] = {2148, 2107, 2148, 2147, 2148,
                                                    2148, 2106, 2148, 2121, 2148,
                                                    2148, 2105, 2148, 2122, 2148};
    static constexpr int32_t kStrip[36] = {2105, 2148, 2121, 2148, 2106, 2148, 2118, 2148, 2122,
                                           2148, 2102, 2148, 2107, 2148, 2116, 2148, 2121, 2148,
                                           2145, 2148, 2104, 2148, 2105, 2148, 2146, 2148, 2116,
                                           2148, 2106, 2148, 2118, 2148, 2107, 2148, 2147, 2148};
    // Levels 1 and 2 share a table; 1-3 lie between the tables of levels 0 and 4, tuned to
    // return about 0.92 (1 and 2) and 1.40 (3) with the tiers at 0.9.
    static constexpr int32_t kWeights[5][36] = {
        {60, 50, 20, 5, 50, 15, 12, 2, 2, 15, 30, 20, 2, 3, 50, 3, 4, 2,
         5, 3, 170, 160, 140, 10, 5, 4, 10, 10, 50, 5, 2, 8, 40, 3, 4, 8},
        {61, 50, 25, 8, 50, 15, 12, 2, 20, 15, 43, 22, 7, 3, 54, 3, 13, 3,
         6, 3, 174, 151, 136, 10, 6, 4, 18, 10, 53, 5, 4, 8, 41, 3, 8, 8},
        {61, 50, 25, 8, 50, 15, 12, 2, 20, 15, 43, 22, 7, 3, 54, 3, 13, 3,
         6, 3, 174, 151, 136, 10, 6, 4, 18, 10, 53, 5, 4, 8, 41, 3, 8, 8},
        {65, 50, 38, 15, 50, 13, 12, 3, 71, 15, 78, 27, 20, 5, 66, 5, 38, 6,
         11, 3, 186, 125, 124, 10, 10, 5, 40, 10, 62, 5, 11, 8, 42, 3, 19, 7},
        {80, 50, 100, 50, 50, 8, 14, 8, 300, 15, 240, 50, 80, 10, 120, 10, 150, 20,
         30, 3, 240, 8, 70, 10, 25, 10, 140, 10, 100, 7, 40, 6, 50, 2, 70, 2}};
};
