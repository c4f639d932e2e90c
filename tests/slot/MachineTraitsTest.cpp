/*
 * Checks the table behind MachineTraits::of field by field for a run of consecutive machine codes.
 * For each code the loop fetches the row and works out the expected value anew from conditions on
 * the code itself, so a row edited by mistake disagrees with a rule written apart from it. Values
 * too irregular for a condition come from two arrays and a switch at the top. A second test covers
 * the row handed out for a code outside the table.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "slot/GameScene.h"
#include "slot/MachineTraits.h"

namespace {

// Compares by content, since equal literals in two source files need not share an address. Two
// nulls count as equal through the pointer test, while null against text is false and never
// reaches strcmp.
bool sameText(const char* a, const char* b) {
    return a == b || (a && b && std::strcmp(a, b) == 0);
}

// The reel art of the classic machines 2001-2025, as the reels held it by code.
constexpr int kBlurFrames[] = {11, 8, 11, 12, 8, 9, 6,  5,  6, 9, 7, 8, 9,
                               9,  9, 9,  7,  6, 8, 10, 11, 7, 9, 7, 6};
// Indexed by code - 2001 like the blur frames, one row of three stops per machine, one stop per
// reel: 2003 is row 2, so {15, 21, 15}. Both arrays hold 25 entries and must keep the order of the
// codes.
constexpr std::array<int, 3> kRestStops[] = {
    {19, 19, 19}, {13, 13, 13}, {15, 21, 15}, {31, 31, 31}, {13, 13, 13},
    {7, 7, 7},    {1, 13, 1},   {35, 35, 35}, {1, 33, 1},   {16, 16, 16},
    {3, 3, 3},    {3, 3, 3},    {19, 7, 19},  {21, 21, 21}, {19, 7, 19},
    {13, 13, 13}, {14, 14, 14}, {14, 14, 14}, {1, 1, 1},    {34, 34, 22},
    {21, 21, 21}, {14, 14, 14}, {31, 31, 31}, {19, 19, 19}, {27, 27, 27}};

// An empty list here does not mean a still machine: codes 2018 to 2024 are expected to set
// animatesEverySymbol instead and list nothing.
std::vector<int> animatedSymbols(int code) {
    switch (code) {
        case 2001:
            return {2122, 2123, 2125, 2127};
        case 2013:
            return {2122, 2123, 2138};
        case 2017:
            return {2101, 2117};
        default:
            return {};
    }
}

// Each row against the tests of the machine code it stands for.
TEST(MachineTraits, RowsSayWhatTheCodeTestsSaid) {
    // Bounds come from GameScene, so a machine added there is tested at once and must satisfy
    // every condition below, the defaults included.
    for (int code = GameScene::kFirstMachineCode;
         code < GameScene::kFirstMachineCode + GameScene::kMachineCount; ++code) {
        // Names the code in each failure message; without it a failed line would not tell which
        // row is wrong.
        SCOPED_TRACE(code);
        const MachineTraits& t = MachineTraits::of(code);
        // This group shares its layering: background and menu both at z 2, and no reel foreground.
        const bool hall = code >= 2020 && code <= 2024;
        EXPECT_EQ(t.code, code);
        EXPECT_EQ(t.classicReels, code <= 2025);
        EXPECT_EQ(t.placesOwnGrids, code == 2003);
        EXPECT_EQ(t.tournaments, code != 2003);
        // Floats are compared exactly throughout, so a row must hold the very same float, not one
        // computed to nearly that.
        EXPECT_EQ(t.reelStopInterval, code == 2003 ? 0.3f : 0.5f);
        EXPECT_EQ(t.symbolScale, code == 2003 ? 0.5f : 1.0f);
        EXPECT_EQ(t.stripLength, code == 2010 ? 45 : 36);
        EXPECT_EQ(t.wildStripLength, code == 2009 ? 7 : 36);
        EXPECT_EQ(t.crystalThirdReel, code == 2020);
        EXPECT_EQ(t.holdsReels, code == 2012);
        EXPECT_EQ(t.stickyWilds, code == 2012);
        EXPECT_EQ(t.respinHoldsSecondReel, code == 2010);
        EXPECT_EQ(t.heldResultsFadeIn, code != 2017);
        EXPECT_EQ(t.doubleDarkOverlay, code == 2006);
        EXPECT_EQ(t.wildsStayLit, code == 2022);
        EXPECT_TRUE(sameText(t.symbolFolder, code == 2003 ? "ZXKQuintuple5x/" : nullptr));
        EXPECT_TRUE(sameText(t.sharedSymbolSheet, code == 2001 || code == 2003
                                                      ? "ZXKQuintuple5x/elements.plist"
                                                      : nullptr));
        EXPECT_EQ(t.backgroundZ, hall ? 2 : 0);
        EXPECT_EQ(t.menuZ, code == 2018 || hall ? 2 : 1);
        EXPECT_EQ(t.informationDisplay, code == 2026);
        EXPECT_EQ(t.gridYOffset, code == 2021 ? -25.0f : code == 2020 ? -20.0f : 0.0f);
        EXPECT_EQ(t.gridFrame, code == 2018);
        EXPECT_EQ(t.reelShadow, code != 2028);
        EXPECT_EQ(t.shadowRise, code == 2027 ? 25.0f : 55.0f);
        EXPECT_EQ(t.setsPayLinesWhileLoading, code == 2012);
        EXPECT_EQ(t.repeatsSecondGridStep, code == 2011);
        EXPECT_EQ(t.lineBets, code == 2028 ? 9 : 1);
        // Not the same as lineBets: 2028 has 9 in both, but 2003 multiplies by 4 while its line
        // bets stay 1.
        EXPECT_EQ(t.betTimes, code == 2003 ? 4 : code == 2028 ? 9 : 1);
        EXPECT_EQ(t.loopingMusicEffect, code == 2022 ? 1036 : 0);
        EXPECT_EQ(t.machineJackpot, code == 2020 || code == 2021);
        EXPECT_EQ(t.betJackpot, code == 2027);
        EXPECT_EQ(t.jackpotPaidInWinLabel, code == 2028);
        EXPECT_EQ(t.winControl, code != 2027 && code != 2028);
        EXPECT_EQ(t.falseWinLabel, code == 2028);
        EXPECT_EQ(t.ownWinCountUp, code == 2003);
        EXPECT_EQ(t.creditsFreeSpinWinsAtOnce,
                  code == 2013 || code == 2015 || code == 2019 || code == 2028);
        EXPECT_EQ(t.staticWinSound, code == 2023);
        EXPECT_EQ(t.containerWinLine, code != 2028);
        EXPECT_EQ(t.winLabelShift, code == 2003 || code == 2028 ? 20.0f : 0.0f);
        EXPECT_EQ(t.challengeGaugeDrop, code == 2026 ? 0.75f : code == 2027 ? 0.9f : 0.0f);
        EXPECT_EQ(t.lowChallengeGauge, code == 2028);
        // Eight codes in all: 2001, 2004 to 2009 and 2025. Sparks and glow image come as a pair,
        // and only their presence is checked.
        const bool sparks = (code >= 2004 && code <= 2009) || code == 2001 || code == 2025;
        EXPECT_EQ(t.sparks != nullptr, sparks);
        EXPECT_EQ(t.glowImage != nullptr, sparks);

        const bool classic = code <= 2025;
        EXPECT_EQ(t.reelCount, code == 2011 ? 4 : 3);
        EXPECT_TRUE(
            sameText(t.multiplierReelStar, code == 2011 ? "ZXKBLVStar/multiplier.png" : nullptr));
        EXPECT_EQ(t.cornerReels, code == 2018);
        EXPECT_EQ(t.windowInsetBottom, code == 2025 ? 27.5f : 2.5f);
        EXPECT_EQ(t.windowInsetTop, code == 2025 ? 27.5f : code == 2003 ? 5.0f : 2.5f);
        EXPECT_EQ(t.wildReels, code == 2009 || code == 2012);
        EXPECT_EQ(t.wildMirage, code == 2012);
        EXPECT_EQ(t.payLine, code != 2012);
        EXPECT_EQ(t.reelForeground, !hall);
        // The conditional reads the array only for codes up to 2025; later ones would index past
        // its end, so they expect 0 here and three times -1 for the rest stops.
        EXPECT_EQ(t.blurFrames, classic ? kBlurFrames[code - 2001] : 0);
        const std::array<int, 3> none = {-1, -1, -1};
        EXPECT_EQ(t.restStops, classic ? kRestStops[code - 2001] : none);
        EXPECT_EQ(t.animatesEverySymbol, code >= 2018 && code <= 2024);
        EXPECT_EQ(t.animatedSymbols, animatedSymbols(code));
        // 0 matches no symbol code, so 2012 pulses without a glow.
        EXPECT_EQ(t.pulseGlowSymbol, code == 2012 ? 0 : 2116);
        EXPECT_EQ(t.animationSoundSymbol, code == 2022 ? 2117 : 0);
        EXPECT_EQ(t.payTablePages, code == 2028 ? 5 : 0);
    }
}

// A lookup that finds no row still yields usable defaults, with the code reported as 0, so callers
// need no null check.
TEST(MachineTraits, UnknownCodesGetTheBaseRow) {
    const MachineTraits& t = MachineTraits::of(0);
    EXPECT_EQ(t.code, 0);
    EXPECT_TRUE(t.classicReels);
    EXPECT_TRUE(t.tournaments);
    EXPECT_EQ(t.lineBets, 1);
    EXPECT_EQ(t.sparks, nullptr);
    EXPECT_EQ(t.reelCount, 3);
    EXPECT_EQ(t.blurFrames, 0);
    EXPECT_EQ(t.payTablePages, 0);
}

}  // namespace
