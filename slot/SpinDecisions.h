#pragma once

#include <cstdint>
#include <functional>

#include "slot/SpinRules.h"

// The decisions a spin takes on its way: whether a losing draw becomes a near miss, whether
// win control throws a draw away and draws again, which payout level a bet plays at and what
// it takes of the easy-mode budgets, and whether a new player's scripted win is armed. They
// take the machine's draw and pay as function objects and the player's figures as values, so
// the machine scene, the return tool and the tests run the same rules.
class SpinDecisions {
  public:
    // What the decisions ask of a machine. Each step calls only the members it names.
    struct Draw {
        // The generator's next value, uniform in [0, 2^31).
        std::function<uint32_t()> next31;
        // The win of the current draw before its reels stop.
        std::function<uint64_t()> forecast;
        // Rewrites the current, losing draw into a near miss.
        std::function<void()> nearMiss;
        // Draws reel set 0 again, without deciding on it (decide does that).
        std::function<void()> drawAgain;
    };

    // The server's settings and the spin's state that decide on a draw.
    struct Settings {
        // "false_win": a near miss one draw in n; 0 never.
        int64_t falseWinOdds = 0;
        // "win_control": a draw whose forecast reaches this multiple of the bet is redrawn.
        int64_t winControlMultiple = 0;
        int bet = 0;
        // False on the machines that have no win control.
        bool winControlOn = true;
        // A rewind, free spins or a wild animation keep their draw.
        bool redrawForbidden = false;
        int maxRedraws = SpinRules::kMaxWinControlRedraws;
    };

    // The near-miss step of one draw.
    struct FalseWin {
        // The odds came up, so the forecast was computed; win control then reuses it (even
        // after a rewrite, which it therefore never redraws).
        bool forecastKnown = false;
        uint64_t forecast = 0;
        bool rewritten = false;
    };
    // The win-control check of one draw.
    struct WinControl {
        // Off below the high bets or without a multiple: nothing was computed.
        bool checked = false;
        uint64_t forecast = 0;
        bool over = false;
    };

    // The draw

    // With odds one in n (a negative n counts as its size, 0 takes no draw at all), the
    // forecast is computed and a forecast of 0 rewritten into a near miss.
    static FalseWin falseWin(const Draw& draw, int64_t odds);
    // Whether the draw reaches the multiple, on bets from kWinControlMinimumBet; the forecast
    // is computed unless the near-miss step already knows it.
    static WinControl winControl(const Draw& draw, const FalseWin& known, int bet,
                                 int64_t multiple);
    static bool redrawAllowed(bool rewind, bool freeSpins, bool wildAnimating) {
        return !rewind && !freeSpins && !wildAnimating;
    }
    // Draws again while redraw answers that the new draw must go too, at most bound times;
    // the last draw stands. Answers the number of redraws.
    static int redrawWhileOver(const std::function<bool()>& redraw, int bound);
    // One draw's decisions with its redraws, each redraw meeting them again. Answers whether
    // the draw kept is over the limit: only when a feature forbids the redraw or the bound
    // was reached.
    static bool decide(const Draw& draw, const Settings& settings);

    // Easy mode

    // A player past the new-player bets whose level-4 budget is spent has the level chosen
    // again before the bet is shared out.
    static bool retunesBeforeBet(uint64_t lifetimeBet, int minimumEasyModeBetLimit, int budget300);
    // The level a bet plays at while the level-4 budget lasts: level 2, leaving the budget,
    // from the win-control bets up or below the server's lower limit (0: none); level 4,
    // paid from the budget, otherwise.
    static int budgetLevel(int currentBet, int betLowerLimit);
    // The level-4 budget after a bet: never below 0, so 0 marks it spent.
    static int64_t budgetAfterBet(int budget, int bet) {
        return budget - int64_t(bet) > 0 ? budget - int64_t(bet) : 0;
    }
    // A rich player drops to the lowest level unless the server's tuning (10) keeps him up.
    static bool dropsRichPlayer(int level, uint64_t chips, int machineTunning);

    // What the scripted first win of a new player reads.
    struct Strategy {
        bool assigned = false;
        int level = 0;
        bool buyer = false;
        // The server's "strategy" switch.
        int serverStrategy = 0;
        uint64_t chips = 0;
        int currentBet = 0;
    };
    // Whether the scripted win is armed: a low-level non-buyer with few chips and a small bet,
    // the chip threshold drawn between 2,000 and 2,999 (the draw only taken when the rest
    // allows it).
    static bool strategyDue(const Strategy& player, const std::function<uint32_t()>& next31);
};
