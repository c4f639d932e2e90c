/*
 * Holds the table of per-machine differences and finds a machine's row by its code. Each row
 * starts from the defaults of MachineTraits, and a small function changes just the fields that
 * differ. The table is built on the first lookup and indexed by code, after which a lookup is a
 * range check and an array read. Lookups hand out references into static storage, so callers may
 * keep them while the program runs. Codes outside the range, or without a row, share one default
 * object.
 */
#include "slot/MachineTraits.h"

#include <array>
#include <vector>

#include "slot/MachineFolderNames.h"

namespace {

constexpr int kFirstCode = machine_folders::kFirstCode;
// Tied to the folder-name table: a new machine needs its name and a higher count there, or its row
// is left out of the index and it gets the defaults.
constexpr int kRowCount = machine_folders::kCount;

using SparkLook = MachineTraits::SparkLook;

engine::Color4F rgb(int r, int g, int b) {
    // Channels from 0 to 255 become 0 to 1, so 204 gives 0.8. The float divisor matters: integer
    // division would turn everything below 255 into 0.
    return engine::Color4F(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

// The rows keep the addresses of these looks, so they must live as long as the table. A colour
// left as {} goes with a true "own" flag just before it.
const SparkLook kCyanSparks = {true, false, rgb(6, 204, 206), false, rgb(103, 39, 64), 1.0f};
const SparkLook kGreenEmitterSparks = {false, false, rgb(0, 255, 0), true, {}, 0.5f};
const SparkLook kYellowRedSparks = {true, false, rgb(255, 255, 0), false, rgb(255, 0, 0), 0.5f};
const SparkLook kGreenSparks = {true, false, rgb(0, 255, 0), true, {}, 1.0f};
const SparkLook kOwnColourSparks = {true, true, {}, true, {}, 1.0f};
const SparkLook kPinkSparks = {true, false, rgb(249, 94, 254), true, {}, 1.0f};
const SparkLook kOwnColourEmitterSparks = {false, true, {}, true, {}, 0.5f};

const char kYellowGlow[] = "Glows/glowYellow.png";
const char kPurpleGlow[] = "Glows/glowPurple.png";
const char kOrangeGlow[] = "Glows/glowOrange.png";
const char kGreenGlow[] = "Glows/glowGreen.png";

// Machine 2003 shows the symbol art of machine 2001.
const char kQuintupleFolder[] = "ZXKQuintuple5x/";
const char kQuintupleSheet[] = "ZXKQuintuple5x/elements.plist";

// Takes a plain function pointer, so the lambdas in the table can't capture anything. Used
// directly, it leaves the blur frames at 0 and the rest stops at -1, as the reel-view machines do.
MachineTraits row(int code, void (*set)(MachineTraits&)) {
    MachineTraits traits;
    traits.code = code;
    set(traits);
    return traits;
}

// What the reel art of a classic machine holds: its blur frames and the stops it shows at rest.
struct ClassicStrips {
    int blurFrames;
    std::array<int, 3> restStops;
};

MachineTraits row(int code, ClassicStrips strips, void (*set)(MachineTraits&)) {
    MachineTraits traits = row(code, set);
    // Written after the row's own function has run, so that function can't change these two
    // fields.
    traits.blurFrames = strips.blurFrames;
    traits.restStops = strips.restStops;
    return traits;
}

// Machines 2020-2024 lay their background and menu one layer higher, show their reels without
// foreground art and animate every symbol that has an animation.
void hallMachine(MachineTraits& t) {
    t.backgroundZ = 2;
    t.menuZ = 2;
    t.reelForeground = false;
    t.animatesEverySymbol = true;
}

void reelView(MachineTraits& t) {
    // These rows give no strips, since blur frames and rest stops describe classic reel grids.
    t.classicReels = false;
}

const std::vector<MachineTraits>& rows() {
    // Built once and never changed afterwards; the index in MachineTraits::of points at its
    // elements, and growing the vector later could move them.
    static const std::vector<MachineTraits> table = {
        row(2001, {11, {19, 19, 19}},
            [](MachineTraits& t) {
                t.sharedSymbolSheet = kQuintupleSheet;
                t.sparks = &kCyanSparks;
                t.glowImage = kYellowGlow;
                // Just these codes animate, because animatesEverySymbol stays false in this row.
                t.animatedSymbols = {2122, 2123, 2125, 2127};
            }),
        row(2002, {8, {13, 13, 13}}, [](MachineTraits&) {}),
        row(2003, {11, {15, 21, 15}},
            [](MachineTraits& t) {
                t.placesOwnGrids = true;
                t.reelStopInterval = 0.3f;
                t.symbolScale = 0.5f;
                // Also redirects the pay table, since Info builds its page paths from this folder
                // when it is set.
                t.symbolFolder = kQuintupleFolder;
                t.sharedSymbolSheet = kQuintupleSheet;
                t.betTimes = 4;
                t.ownWinCountUp = true;
                t.winLabelShift = 20;
                t.tournaments = false;
                // Only the top inset changes; with the default 2.5 at the bottom, the window is
                // 7.5 shorter than the art.
                t.windowInsetTop = 5.0f;
            }),
        row(2004, {12, {31, 31, 31}},
            [](MachineTraits& t) {
                t.sparks = &kGreenEmitterSparks;
                t.glowImage = kPurpleGlow;
            }),
        row(2005, {8, {13, 13, 13}},
            [](MachineTraits& t) {
                t.sparks = &kGreenEmitterSparks;
                t.glowImage = kOrangeGlow;
            }),
        row(2006, {9, {7, 7, 7}},
            [](MachineTraits& t) {
                t.sparks = &kYellowRedSparks;
                t.glowImage = kGreenGlow;
                t.doubleDarkOverlay = true;
            }),
        row(2007, {6, {1, 13, 1}},
            [](MachineTraits& t) {
                t.sparks = &kGreenSparks;
                t.glowImage = kOrangeGlow;
            }),
        row(2008, {5, {35, 35, 35}},
            [](MachineTraits& t) {
                t.sparks = &kOwnColourSparks;
                t.glowImage = kPurpleGlow;
            }),
        row(2009, {6, {1, 33, 1}},
            [](MachineTraits& t) {
                t.sparks = &kPinkSparks;
                t.glowImage = kPurpleGlow;
                // The wild strip has its own length; the physical reel keeps the default of 36
                // stops.
                t.wildStripLength = 7;
                t.wildReels = true;
            }),
        row(2010, {9, {16, 16, 16}},
            [](MachineTraits& t) {
                // Longer than the default 36 stops.
                t.stripLength = 45;
                t.respinHoldsSecondReel = true;
            }),
        row(2011, {7, {3, 3, 3}},
            [](MachineTraits& t) {
                t.repeatsSecondGridStep = true;
                // The fourth reel is the multiplier reel; the rest stops above still cover the
                // first three only.
                t.reelCount = 4;
                t.multiplierReelStar = "ZXKBLVStar/multiplier.png";
            }),
        row(2012, {8, {3, 3, 3}},
            [](MachineTraits& t) {
                t.setsPayLinesWhileLoading = true;
                t.holdsReels = true;
                t.stickyWilds = true;
                t.wildReels = true;
                t.wildMirage = true;
                t.payLine = false;
                // The default is symbol 2116, so the pulse glow has to be switched off explicitly.
                t.pulseGlowSymbol = 0;
            }),
        row(2013, {9, {19, 7, 19}},
            [](MachineTraits& t) {
                t.creditsFreeSpinWinsAtOnce = true;
                t.animatedSymbols = {2122, 2123, 2138};
            }),
        row(2014, {9, {21, 21, 21}}, [](MachineTraits&) {}),
        row(2015, {9, {19, 7, 19}}, [](MachineTraits& t) { t.creditsFreeSpinWinsAtOnce = true; }),
        row(2016, {9, {13, 13, 13}}, [](MachineTraits&) {}),
        row(2017, {7, {14, 14, 14}},
            [](MachineTraits& t) {
                t.heldResultsFadeIn = false;
                t.animatedSymbols = {2101, 2117};
            }),
        row(2018, {6, {14, 14, 14}},
            [](MachineTraits& t) {
                t.gridFrame = true;
                t.menuZ = 2;
                t.cornerReels = true;
                // Makes a list of animated symbols unnecessary, so none is given.
                t.animatesEverySymbol = true;
            }),
        row(2019, {8, {1, 1, 1}},
            [](MachineTraits& t) {
                t.creditsFreeSpinWinsAtOnce = true;
                t.animatesEverySymbol = true;
            }),
        row(2020, {10, {34, 34, 22}},
            [](MachineTraits& t) {
                // The shared hall settings come first, so the lines after them could override any
                // of them.
                hallMachine(t);
                t.machineJackpot = true;
                t.gridYOffset = -20;
                t.crystalThirdReel = true;
            }),
        row(2021, {11, {21, 21, 21}},
            [](MachineTraits& t) {
                hallMachine(t);
                t.machineJackpot = true;
                t.gridYOffset = -25;
            }),
        row(2022, {7, {14, 14, 14}},
            [](MachineTraits& t) {
                hallMachine(t);
                t.loopingMusicEffect = 1036;
                t.wildsStayLit = true;
                t.animationSoundSymbol = 2117;
            }),
        row(2023, {9, {31, 31, 31}},
            [](MachineTraits& t) {
                hallMachine(t);
                t.staticWinSound = true;
            }),
        row(2024, {7, {19, 19, 19}}, hallMachine),
        row(2025, {6, {27, 27, 27}},
            [](MachineTraits& t) {
                t.sparks = &kOwnColourEmitterSparks;
                t.glowImage = kYellowGlow;
                // Sets both insets, making the window 55 shorter than the art where the defaults
                // make it 5 shorter.
                t.windowInsetBottom = t.windowInsetTop = 27.5f;
            }),
        row(2026,
            [](MachineTraits& t) {
                // Switches from reel grids to the single reel-view container, as in the next two
                // rows.
                reelView(t);
                t.informationDisplay = true;
                t.challengeGaugeDrop = 0.75f;
            }),
        row(2027,
            [](MachineTraits& t) {
                reelView(t);
                t.betJackpot = true;
                t.shadowRise = 25;
                t.winControl = false;
                t.challengeGaugeDrop = 0.9f;
            }),
        row(2028,
            [](MachineTraits& t) {
                reelView(t);
                t.reelShadow = false;
                // Nine lines and nine stakes are separate settings: this one counts the lines a
                // bet is staked on, the next the stakes per spin.
                t.lineBets = 9;
                t.betTimes = 9;
                t.jackpotPaidInWinLabel = true;
                t.winControl = false;
                t.falseWinLabel = true;
                t.creditsFreeSpinWinsAtOnce = true;
                t.containerWinLine = false;
                t.winLabelShift = 20;
                t.lowChallengeGauge = true;
                // A count above 0 makes Info build the arrow layout; these five pages load
                // paytable_1.png to paytable_5.png.
                t.payTablePages = 5;
            }),
    };
    return table;
}

}  // namespace

// Asked every frame by the reels: a lookup by index, not a search of the rows.
const MachineTraits& MachineTraits::of(int machineCode) {
    // Declared before the index because filling the index takes its address.
    static const MachineTraits base;
    // Filled once by the lambda, on the first call. It stores pointers, so rows with their vectors
    // are not copied.
    static const std::array<const MachineTraits*, kRowCount> byCode = [] {
        std::array<const MachineTraits*, kRowCount> index{};
        // Every slot starts at the defaults, so a code in range but without a row never yields a
        // null pointer.
        index.fill(&base);
        for (const MachineTraits& traits : rows()) {
            const int slot = traits.code - kFirstCode;
            // Code 2001 goes to slot 0 and 2028 to slot 27. If two rows had the same code, the
            // later one would win.
            if (slot >= 0 && slot < kRowCount) index[static_cast<size_t>(slot)] = &traits;
        }
        return index;
    }();
    const int slot = machineCode - kFirstCode;
    // Checked while still signed: a code below 2001 gives a negative slot, which the cast below
    // would turn into a huge index.
    if (slot < 0 || slot >= kRowCount) return base;
    return *byCode[static_cast<size_t>(slot)];
}
