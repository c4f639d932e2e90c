#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The mega lotto below its screen: its four tables, the two draws of a play and the ball
// colours. The lotto, its tests and the return tool call it alike; nothing here touches a
// node.
struct LottoMiniBonusRules {
    static constexpr int kEntries = 16;
    // Paid values are a hundred times the free ones.
    static constexpr int32_t kPaidValueFactor = 100;
    static constexpr int kDraws = 2;

    static const std::vector<int>& values();
    static const std::vector<int>& multipliers();
    static const std::vector<int>& firstWeights();
    static const std::vector<int>& paidSecondWeights();
    // The second draw's weights: the free lotto draws both balls on the first-draw weights.
    static const std::vector<int>& secondWeights(bool paid) {
        return paid ? paidSecondWeights() : firstWeights();
    }
    // The six ball colours in their order; a play takes one out of them per draw.
    static const std::vector<std::string>& colours();

    // The index of a raw draw: draw mod the weight sum is n, and the index is the first whose
    // running weight sum exceeds n.
    static int indexFor(const std::vector<int>& weights, uint32_t draw);

    // A play's result, fixed before anything shows.
    struct Play {
        int first = 0;   // index of the value
        int second = 0;  // index of the multiplier
        int32_t baseValue = 0;
        int32_t multiplier = 0;
        int32_t win = 0;
    };
    static Play playOf(bool paid, uint32_t firstDraw, uint32_t secondDraw);
    static Play playAt(bool paid, int first, int second);
};
