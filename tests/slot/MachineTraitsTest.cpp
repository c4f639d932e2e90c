#include <gtest/gtest.h>

#include <cstring>

#include "slot/GameScene.h"
#include "slot/MachineTraits.h"

namespace {

bool sameText(const char* a, const char* b) {
    return a == b || (a && b && std::strcmp(a, b) == 0);
}

// Each row against the tests of the machine code it stands for.
TEST(MachineTraits, RowsSayWhatTheCodeTestsSaid) {
    for (int code = GameScene::kFirstMachineCode;
         code < GameScene::kFirstMachineCode + GameScene::kMachineCount; ++code) {
        SCOPED_TRACE(code);
        const MachineTraits& t = MachineTraits::of(code);
        const bool hall = code >= 2020 && code <= 2024;
        EXPECT_EQ(t.code, code);
        EXPECT_EQ(t.classicReels, code <= 2025);
        EXPECT_EQ(t.placesOwnGrids, code == 2003);
        EXPECT_EQ(t.tournaments, code != 2003);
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
        const bool sparks = (code >= 2004 && code <= 2009) || code == 2001 || code == 2025;
        EXPECT_EQ(t.sparks != nullptr, sparks);
        EXPECT_EQ(t.glowImage != nullptr, sparks);
    }
}

TEST(MachineTraits, UnknownCodesGetTheBaseRow) {
    const MachineTraits& t = MachineTraits::of(0);
    EXPECT_EQ(t.code, 0);
    EXPECT_TRUE(t.classicReels);
    EXPECT_TRUE(t.tournaments);
    EXPECT_EQ(t.lineBets, 1);
    EXPECT_EQ(t.sparks, nullptr);
}

}  // namespace
