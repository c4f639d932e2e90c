#pragma once

#include <cstdint>
#include <string>

// The plain rules of crediting a verified purchase: which pages earn the VIP bonus, the
// payout-level budget a purchase buys, and the money texts.
namespace purchasecredit {

// The most coins of budget one purchase gives.
constexpr int64_t kMostBudget = 5000000;
// A buyer with this many coins or more gets no periodic boost.
constexpr uint64_t kBoostChipsLimit = 10000000;

// Pages 151-162 earn the VIP bonus (162 inside its coins, so the paid wheel pays it); the
// feature pages 163-167 none.
bool earnsVipBonus(int pageId);
// The pages whose coins the success popup credits: the store screens and deals.
bool creditsThroughPopup(int pageId);
// B: the buyer strategy times the coins, in 64 bits and clamped to 0-5,000,000.
int64_t purchaseBudget(int64_t strategy, uint64_t coins);
// What the budget adds to the bet lower limit.
int betLowerLimitRaise(int64_t budget);
// A buyer's purchase that gets the budget again: every frequency-th one (-1: every one),
// with a strategy set, while the chips stay below 10,000,000.
bool periodicBoost(bool buyer, int frequency, int64_t strategy, int purchaseCount, uint64_t chips);
// "dollars_spent" after a purchase at the price: the whole dollars of the sum.
int dollarsSpent(int spent, double price);
// Dollars as the analytics message carries them ("%f").
std::string dollarsText(double dollars);

}  // namespace purchasecredit
