#pragma once

#include <array>
#include <vector>

#include "engine/Types.h"

// What sets one machine apart from the base behaviour of the machine scene and its reels, one
// row per machine code. The scene and the reels ask the row instead of testing codes, so a new
// machine adds a row (or overrides a hook of GameScene) and slot/ names no machine.
struct MachineTraits {
    // How the sparks of an ordinary win look on a machine that keeps the base highlight.
    struct SparkLook {
        bool star;  // "star.png", else the emitter's own texture
        bool ownStart;
        engine::Color4F start;
        bool ownEnd;
        engine::Color4F end;
        float scale;
    };

    // The row of a machine code; codes without a row get the base behaviour.
    static const MachineTraits& of(int machineCode);

    int code = 0;

    // The reels and their frame.
    bool classicReels = true;  // reel grids of SlotScreen; else one reel-view container
    // The machine lays out its four reel sets itself: each grid fills a quarter of the screen
    // with its art unscaled and takes no notice of the safe area.
    bool placesOwnGrids = false;
    float reelStopInterval = 0.5f;  // seconds between two reels stopping
    float symbolScale = 1.0f;
    int stripLength = 36;           // stops of a physical reel
    int wildStripLength = 36;       // stops of a wild reel
    bool crystalThirdReel = false;  // the third reel is the fixed crystal strip
    bool holdsReels = false;        // a held reel stops scrolling while the others roll
    // Wild reels that stay over the free spins, with a strip of their own for a respin.
    bool stickyWilds = false;
    bool respinHoldsSecondReel = false;  // a respin leaves the second reel standing
    bool heldResultsFadeIn = true;       // a held reel's symbols fade in when a spin starts
    bool doubleDarkOverlay = false;      // the dark overlay of a reel is drawn twice as large
    bool wildsStayLit = false;           // the wilds 2122 and 2125 keep full opacity when reset
    // The machine's symbol art and pay-table pages in another machine's folder, which ships
    // with the app (ends in "/"), or null.
    const char* symbolFolder = nullptr;
    // A sprite sheet loaded after the machine's own, or null.
    const char* sharedSymbolSheet = nullptr;
    int backgroundZ = 0;
    int menuZ = 1;
    bool informationDisplay = false;  // the "information_display.png" panel at the top
    float gridYOffset = 0;            // added to the height of the first reel grid
    bool gridFrame = false;           // a "frame.png" drawn around the reels
    bool reelShadow = true;           // the reel-view container has a "reel_Shadow.png"
    float shadowRise = 55;            // height of the reel shadow over the middle

    // The reel grid of a classic machine.
    int reelCount = 3;  // a fourth reel is the multiplier reel, with art of its own
    // The image over the multiplier reel, under the machine root, or null.
    const char* multiplierReelStar = nullptr;
    bool cornerReels = false;  // the outer reels have corner art, the right one flipped
    // How much shorter a reel's window is than its art at the bottom and at the top.
    float windowInsetBottom = 2.5f;
    float windowInsetTop = 2.5f;
    bool wildReels = false;      // a wild reel over each reel, on the machine's wild strip
    bool wildMirage = false;     // a "9.png" mirage over each reel window
    bool payLine = true;         // the grey pay line across the reels
    bool reelForeground = true;  // "reel_fg.png" over each reel
    int blurFrames = 0;          // "blur_N.png" frames of a blur reel; 0 leaves it empty
    // The stop each of the first three reels shows before the first spin; -1 none.
    std::array<int, 3> restStops = {-1, -1, -1};

    // The symbols.
    bool animatesEverySymbol = false;  // every symbol with an animation name has a win animation
    std::vector<int> animatedSymbols;  // else these element codes alone
    int pulseGlowSymbol = 2116;        // the symbol that glows as its win pulses; 0 none
    int animationSoundSymbol = 0;      // its win animation plays the machine's "pumpkin" sound

    // The pay table: this many pages turned with arrows; 0 scrolls the pages the machine loaded.
    int payTablePages = 0;

    // Loading.
    bool setsPayLinesWhileLoading = false;
    bool repeatsSecondGridStep = false;  // the grid steps build one set twice

    // Bets.
    int lineBets = 1;  // the bet is staked on this many lines
    int betTimes = 1;  // stakes of one bet a spin, shown as "xN" beside the bet when over 1
    // The machine's music plays as a looping effect of this id; 0 plays it as music.
    int loopingMusicEffect = 0;

    // Jackpots.
    bool machineJackpot = false;  // a progressive jackpot of its own
    bool betJackpot = false;      // a jackpot that follows the bet, with its own display
    bool jackpotPaidInWinLabel = false;

    // Win control and win credit.
    bool winControl = true;
    bool falseWinLabel = false;  // the diagnostic false-win label shows here
    bool ownWinCountUp = false;  // the machine sets its count-up and counts its challenges
    bool creditsFreeSpinWinsAtOnce = false;
    bool staticWinSound = false;   // an ordinary win plays the machine's "staticWin" sound
    bool containerWinLine = true;  // the win line is drawn over the reel-view container
    float winLabelShift = 0;
    const SparkLook* sparks = nullptr;  // null: no sparks on an ordinary win
    const char* glowImage = nullptr;    // null: no glow on an ordinary win

    // Challenges and tournaments.
    bool tournaments = true;
    float challengeGaugeDrop = 0;  // gauge heights it sits lower on a phone
    bool lowChallengeGauge = false;
};
