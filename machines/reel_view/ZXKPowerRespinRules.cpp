/*
 * Works out pays, awards and round results from plain integer codes, without touching a view. A
 * window is one array of 15 codes, five per reel, with the visible places in rows 1 to 3. For line
 * pays, pay picks three codes per line and lineMultiple judges them. For a round, step asks
 * newIcons what landed on free places, stores those icons and sets the respins; prizesOf later
 * turns the filled places into amounts and free spins.
 */
#include "machines/reel_view/ZXKPowerRespinRules.h"

#include <cstddef>

namespace {

using Rules = ZXKPowerRespinRules;

// Pay for three equal symbols, also used when wilds complete the line. 2103 has no case of its own
// and so gives 0.
int64_t basePay(int code) {
    switch (code) {
        case 2102:
            return 45;
        case 2104:
            return 35;
        case 2107:
            return 20;
        case 2106:
            return 15;
        case 2105:
            return 10;
        default:
            return 0;
    }
}

bool high(int code) {
    return code == 2102 || code == 2103 || code == 2104;
}

bool low(int code) {
    return code == 2105 || code == 2106 || code == 2107;
}

bool wild(int code) {
    return code == Rules::kWild || code == Rules::kDoublingWild;
}

}  // namespace

// Wilds stand in for other symbols, and each doubling wild doubles the pay: 2102, 2122, 2104 gives
// 10 * 2 = 20, and 2122, 2122, 2121 gives 45 * 4 = 180.
int64_t ZXKPowerRespinRules::lineMultiple(int a, int b, int c) {
    const int line[3] = {a, b, c};
    int wilds = 0;
    int64_t factor = 1;
    int first = 0, last = 0;
    for (int code : line) {
        // One blank, power icon or -1 ends the line at 0, even beside two wilds.
        if (code == -1 || code == ReelViewRules::kBlank || isPower(code)) return 0;
        if (wild(code)) {
            ++wilds;
            if (code == kDoublingWild) factor *= 2;
            continue;
        }
        if (first == 0) first = code;
        last = code;
    }
    if (wilds == 3) return 45 * factor;
    // The one ordinary symbol is in first: 2122, 2105, 2121 pays 10 * 2 = 20.
    if (wilds == 2) return basePay(first) * factor;
    if (wilds == 1) {
        if (first == last) return basePay(first) * factor;
        if (high(first) && high(last)) return 10 * factor;
        if (low(first) && low(last)) return 3 * factor;
        return 0;
    }
    // No wilds from here on. Equal symbols are settled first, so three 2107 pay 20 and not the 3
    // of a mixed low line.
    if (a == b && b == c) return basePay(a);
    if (high(a) && high(b) && high(c) && a != 2103 && b != 2103 && c != 2103) {
        // Only 2102 and 2104 mix; 2103 is not on the strip.
        return 10;
    }
    if (low(a) && low(b) && low(c)) return 3;
    return 0;
}

ZXKPowerRespinRules::LinePay ZXKPowerRespinRules::pay(const int* window) {
    LinePay result;
    for (int i = 0; i < kLines; ++i) {
        // The line at index 3 has rows 3, 2, 1 and so reads entries 3, 7 and 11.
        const int64_t m = lineMultiple(window[kLineRows[i][0]], window[kRows + kLineRows[i][1]],
                                       window[2 * kRows + kLineRows[i][2]]);
        result.lines[i] = m;
        result.multiple += m;
        if (m > 1) ++result.paying;
    }
    return result;
}

int ZXKPowerRespinRules::visiblePower(const int* window) {
    int count = 0;
    for (int reel = 0; reel < 3; ++reel) {
        for (int row = 1; row <= 3; ++row) count += isPower(window[reel * kRows + row]);
    }
    return count;
}

bool ZXKPowerRespinRules::anticipation(const int* window) {
    for (int reel = 0; reel < 2; ++reel) {
        bool shows = false;
        for (int row = 1; row <= 3; ++row) {
            const int code = window[reel * kRows + row];
            shows = shows || code == 2102 || code == kWild || code == kDoublingWild;
        }
        if (!shows) return false;
    }
    return true;
}

// The weights add up to 220. An r of 100 still gives index 0, 101 gives index 1, and 219 lies
// above the 218 reached after six weights, so it gives index 6.
int ZXKPowerRespinRules::awardIndex(uint32_t draw) {
    const int r = static_cast<int>(draw % 220);
    int running = 0;
    for (int i = 0; i < 7; ++i) {
        running += kAwardWeights[i];
        if (running >= r) return i;
    }
    return 6;
}

int ZXKPowerRespinRules::Round::stickyCount() const {
    int count = 0;
    for (const auto& column : codes) {
        for (int code : column) count += code != 0;
    }
    return count;
}

bool ZXKPowerRespinRules::Round::columnFull(int reel) const {
    return codes[reel][0] && codes[reel][1] && codes[reel][2];
}

int ZXKPowerRespinRules::Round::newIcons(const int* window) const {
    int count = 0;
    for (int reel = 0; reel < 3; ++reel) {
        for (int row = 1; row <= 3; ++row) {
            // Before the round is active the stored places are not consulted, so a visible icon
            // counts as new whatever they hold.
            if (isPower(window[reel * kRows + row]) && (!active || !sticky(reel, row))) ++count;
        }
    }
    return count;
}

bool ZXKPowerRespinRules::Round::step(const int* window, const int64_t* coinValues) {
    // Counted before the places are filled below; afterwards the same icons would no longer be
    // new.
    const int n = newIcons(window);
    if (!active && n <= 2) return false;
    if (!active) active = true;
    if (n >= 1) respinsLeft = kRespins;
    for (int reel = 0; reel < 3; ++reel) {
        for (int row = 1; row <= 3; ++row) {
            const int at = reel * kRows + row;
            if (!isPower(window[at]) || sticky(reel, row)) continue;
            codes[reel][row - 1] = window[at];
            // Without coin values the icon still sticks, with a value of 0.
            values[reel][row - 1] = coinValues ? coinValues[at] : 0;
        }
    }
    // Has to follow the refill to 3, so that the stop filling the ninth place ends the round.
    if (stickyCount() >= 9) respinsLeft = 0;
    return respinsLeft >= 1;
}

// tierValues needs four entries in the order of Tier. The grand is paid on top of the nine icons'
// own prizes, and a tier icon that stuck twice is paid twice.
ZXKPowerRespinRules::RoundPrizes ZXKPowerRespinRules::prizesOf(
    const Round& round, const int64_t* tierValues, int64_t lineBet,
    const std::vector<int>& freeSpinAwards) {
    RoundPrizes out;
    std::size_t award = 0;
    if (round.grandWon()) {
        Prize grand;
        grand.reel = grand.row = -1;
        grand.amount = tierValues[kGrandTier];
        out.prizes.push_back(grand);
        out.roundWin += grand.amount;
        out.wonTier[kGrandTier] = true;
    }
    for (int reel = 0; reel < 3; ++reel) {
        for (int row = 1; row <= 3; ++row) {
            const int code = round.codes[reel][row - 1];
            if (code == 0) continue;
            Prize prize;
            prize.reel = reel;
            prize.row = row;
            prize.code = code;
            if (code == kCoin) {
                prize.amount = round.values[reel][row - 1];
            } else if (code == kFreeSpinCoin) {
                // An icon beyond the end of the award list gets 0 free spins.
                prize.freeSpins = award < freeSpinAwards.size() ? freeSpinAwards[award++] : 0;
                out.freeSpins += prize.freeSpins;
            } else {
                // step stores power codes alone, so what remains here is major, minor or mini and
                // the index is valid.
                const int tier = tierOf(code);
                prize.amount = tierValues[tier];
                out.wonTier[tier] = true;
                out.countsJackpotWin = true;
            }
            out.roundWin += prize.amount;
            out.prizes.push_back(prize);
        }
    }
    // With a line bet of 10 the limit is 400 * 9 * 10 = 36000, and reaching it exactly is enough.
    out.bigWin = out.roundWin >= kBigWinTotalBets * kLines * lineBet;
    return out;
}
