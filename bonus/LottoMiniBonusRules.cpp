/*
 * Turns two raw draws into a play's value, multiplier and win: each draw picks an index by weight
 * and the index reads a table, with a paid play scaling the value and using its own weights for
 * the second draw.
 */
#include "bonus/LottoMiniBonusRules.h"

#include "app/QMCAppHelper.h"

const std::vector<int>& LottoMiniBonusRules::values() {
    static const std::vector<int> table = {10,  15,  25, 25, 40,  50, 50,  75,
                                           100, 100, 75, 50, 150, 10, 100, 300};
    return table;
}

const std::vector<int>& LottoMiniBonusRules::multipliers() {
    static const std::vector<int> table = {3,   5,   10, 10, 15,  25, 25,  50,
                                           100, 100, 50, 25, 200, 3,  100, 400};
    return table;
}

const std::vector<int>& LottoMiniBonusRules::firstWeights() {
    static const std::vector<int> table = {0,   0,   300, 10,  300, 100, 100, 300,
                                           100, 150, 400, 200, 200, 0,   100, 50};
    return table;
}

const std::vector<int>& LottoMiniBonusRules::paidSecondWeights() {
    static const std::vector<int> table = {0,   0,   300, 100, 100, 75, 75, 100,
                                           100, 100, 120, 500, 50,  0,  50, 0};
    return table;
}

const std::vector<std::string>& LottoMiniBonusRules::colours() {
    static const std::vector<std::string> list = {"yellow", "pink", "blue", "cyan", "green", "red"};
    return list;
}

// Works on the draw modulo the weight sum, so larger draws wrap round. The first weights add up to
// 2310: a draw of 2315 leaves 5, which falls to index 2, as the two entries before it weigh 0.
// Weights that add up to nothing give index 0 instead of a division by zero.
int LottoMiniBonusRules::indexFor(const std::vector<int>& weights, uint32_t draw) {
    int64_t total = QMCAppHelper::sumOfProbabilities(weights);
    if (total <= 0) return 0;
    return QMCAppHelper::fallingIndexOfNumber(weights, int64_t(draw) % total);
}

LottoMiniBonusRules::Play LottoMiniBonusRules::playAt(bool paid, int first, int second) {
    Play play;
    play.first = first;
    play.second = second;
    // An index outside the tables leaves its factor, and so the win, at 0. Indices 2 and 2 give 25
    // * 10 = 250 free and 2500 * 10 = 25000 paid.
    if (first >= 0 && first < kEntries)
        play.baseValue = values()[size_t(first)] * (paid ? kPaidValueFactor : 1);
    if (second >= 0 && second < kEntries) play.multiplier = multipliers()[size_t(second)];
    play.win = play.baseValue * play.multiplier;
    return play;
}

LottoMiniBonusRules::Play LottoMiniBonusRules::playOf(bool paid, uint32_t firstDraw,
                                                      uint32_t secondDraw) {
    return playAt(paid, indexFor(firstWeights(), firstDraw),
                  indexFor(secondWeights(paid), secondDraw));
}
