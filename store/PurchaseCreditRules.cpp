/*
 * Pure arithmetic on its arguments with no state of its own, deciding bonus, budget, bet limit and
 * boost, and giving the money values.
 */
#include "store/PurchaseCreditRules.h"

#include <algorithm>

#include "engine/StringFormat.h"

namespace purchasecredit {

bool earnsVipBonus(int pageId) {
    return pageId >= 151 && pageId <= 162;
}

// This is an exclusion list and not a range check: page 164 and even an unknown page number answer
// true.
bool creditsThroughPopup(int pageId) {
    return pageId != 162 && pageId != 163 && pageId != 165 && pageId != 166 && pageId != 167;
}

int64_t purchaseBudget(int64_t strategy, uint64_t coins) {
    if (strategy <= 0 || coins == 0) return 0;
    // The product could leave 64 bits: compare by division first.
    if (coins > uint64_t(kMostBudget) / uint64_t(strategy)) return kMostBudget;
    // With strategy 3 the division gives 1666666, so 2000000 coins hit the cap above, while 40000
    // coins give 120000 here.
    return std::min<int64_t>(kMostBudget, strategy * int64_t(coins));
}

int betLowerLimitRaise(int64_t budget) {
    // Tested from the highest step down, so the first match wins: 100000 raises the limit by 500,
    // 99999 by nothing.
    if (budget > 2499999) return 10000;
    if (budget > 1199999) return 5000;
    if (budget > 499999) return 1000;
    if (budget > 99999) return 500;
    return 0;
}

bool periodicBoost(bool buyer, int frequency, int64_t strategy, int purchaseCount, uint64_t chips) {
    // The zero test also protects the remainder below from division by zero.
    if (!buyer || frequency == 0 || strategy == 0 || chips >= kBoostChipsLimit) return false;
    // With frequency 3 a purchase count of 6 qualifies and 7 does not; a count of 0 qualifies too.
    return frequency == -1 || purchaseCount % frequency == 0;
}

int dollarsSpent(int spent, double price) {
    // The cast drops the cents: 10 spent plus 4.99 is kept as 14.
    return int(double(spent) + price);
}

std::string dollarsText(double dollars) {
    return engine::StringFormat::format("%f", dollars);
}

}  // namespace purchasecredit
