#include "bonus/BoxGameRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "engine/Random.h"

namespace boxgame {
namespace {

const Table kFreeTable = {{2, 3, 5, 7, 10, 15, 20, 25, 35, 50, 75, 100}, 500};
const Table kPaidTable = {{50, 75, 100, 125, 150, 175, 200, 250, 350, 500, 750, 1000}, 2000};

}  // namespace

const std::array<double, kStages> kOfferFactors = {0.4, 0.5, 0.75};
const std::array<int, kBoxes> kBlurValues = {75, 50, 25, 100, 50, 35, 75, 50, 75, 20, 35, 50};

const Table& tableOf(bool isFree) {
    return isFree ? kFreeTable : kPaidTable;
}

uint32_t sharedDraw() {
    return engine::Random::next31();
}

namespace {

// Bit i set: index i is taken.
using Mask = uint32_t;
constexpr Mask kAllBoxes = (Mask(1) << kBoxes) - 1;

int uniqueIndexOf(Mask taken, const Draw& draw) {
    for (;;) {
        int index = int(draw() % uint32_t(kBoxes));
        // All taken would draw for ever: the draw is answered as it came.
        if (!(taken & (Mask(1) << index)) || taken == kAllBoxes) return index;
    }
}

std::array<int, kBoxes> permutationOf(const Draw& draw) {
    std::array<int, kBoxes> drawn{};
    Mask taken = 0;
    for (int& index : drawn) {
        index = uniqueIndexOf(taken, draw);
        taken |= Mask(1) << index;
    }
    return drawn;
}

// The closed boxes' (bits of closed) coins summed in table order, truncated at each step, over
// the count of closed boxes, times the stage's factor; then rounded to units.
uint64_t offerOver(const double* values, uint64_t unit, Mask closed, int64_t closedCount,
                   int stage) {
    uint64_t sum = 0;
    for (int i = 0; i < kBoxes; ++i) {
        if (closed & (Mask(1) << i)) sum = uint64_t(double(sum) + values[i] * double(unit));
    }
    if (closedCount <= 0) closedCount = 1;
    stage = std::min(std::max(stage, 0), kStages - 1);
    uint64_t offer = uint64_t(kOfferFactors[size_t(stage)] * double(sum / uint64_t(closedCount)));
    return roundedToUnits(offer, unit);
}

// The value of the first index, low half and high half by turns, whose value has not landed.
int firstNotLanded(const int* values, const std::array<bool, kBoxes>& landed, int fallback) {
    const int half = kBoxes / 2;
    for (int i = 0; i < half; ++i) {
        if (!landed[size_t(i)]) return values[i];
        if (!landed[size_t(i + half)]) return values[i + half];
    }
    return fallback;
}

}  // namespace

int uniqueIndex(const std::vector<int>& drawn, const Draw& draw) {
    Mask taken = 0;
    for (int index : drawn)
        if (index >= 0 && index < kBoxes) taken |= Mask(1) << index;
    return uniqueIndexOf(taken, draw);
}

std::vector<int> permutation(const Draw& draw) {
    std::array<int, kBoxes> drawn = permutationOf(draw);
    return std::vector<int>(drawn.begin(), drawn.end());
}

std::string unitsText(uint64_t amount, uint64_t unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", unit ? double(amount) / double(unit) : 0.0);
    return text;
}

uint64_t roundedToUnits(uint64_t amount, uint64_t unit) {
    // Read back from the very text shown, so that the coins match the units on the screen.
    double shown = std::strtod(unitsText(amount, unit).c_str(), nullptr);
    return uint64_t(shown * double(unit));
}

void Game::reset(bool isFree) {
    picksInStage = 1;
    picksLeft = 1;
    offersRefused = 0;
    ownBoxTag = -1;
    openedBoxes.clear();
    currentOffer = 0;
    winAmount = 0;
    eliminated.fill(false);
    const Table& table = tableOf(isFree);
    valueList.assign(table.values.begin(), table.values.end());
    boxValues.assign(table.values.begin(), table.values.end());
    valueUnit = table.unit;
}

void Game::chooseOwnBox(int tag) {
    openedBoxes.assign(1, tag);
    ownBoxTag = tag;
    picksInStage = kFirstStagePicks;
    picksLeft = kFirstStagePicks;
}

void Game::removeFromPlay(int value) {
    if (!finalStage()) {
        valuesInPlay.erase(std::remove(valuesInPlay.begin(), valuesInPlay.end(), value),
                           valuesInPlay.end());
        return;
    }
    // The final stage keeps only the value opened.
    auto other = std::find_if(valuesInPlay.begin(), valuesInPlay.end(),
                              [value](int v) { return v != value; });
    if (other == valuesInPlay.end()) return;
    int drop = *other;
    valuesInPlay.erase(std::remove(valuesInPlay.begin(), valuesInPlay.end(), drop),
                       valuesInPlay.end());
}

void Game::openBox(int tag) {
    if (tag < 0 || tag >= kBoxes) return;
    picksLeft -= 1;
    openedBoxes.push_back(tag);
    removeFromPlay(valueList[size_t(tag)]);
}

bool Game::isOpened(int tag) const {
    return std::find(openedBoxes.begin() + (openedBoxes.empty() ? 0 : 1), openedBoxes.end(), tag) !=
           openedBoxes.end();
}

uint64_t Game::bankerOffer() {
    Mask closed = 0;
    for (int i = 0; i < kBoxes; ++i) {
        if (i == ownBoxTag ||
            std::find(openedBoxes.begin(), openedBoxes.end(), i) == openedBoxes.end())
            closed |= Mask(1) << i;
    }
    // The own box is counted among the opened ones as well as closed.
    int64_t closedCount = int64_t(kBoxes) - int64_t(openedBoxes.size()) + 1;
    currentOffer = offerOver(boxValues.data(), valueUnit, closed, closedCount, offersRefused);
    return currentOffer;
}

void Game::deal() {
    winAmount = currentOffer;
    currentOffer = 0;
}

void Game::noDeal() {
    offersRefused += 1;
    picksInStage = kLaterStagePicks;
    picksLeft = kLaterStagePicks;
    offerHistory.push_back(int(std::min<uint64_t>(currentOffer, uint64_t(INT32_MAX))));
    currentOffer = 0;
    if (finalStage()) {
        picksLeft = 1;
        offerHistory.clear();
    }
}

int Game::closedValue() const {
    if (valueList.size() < size_t(kBoxes)) return valuesInPlay.empty() ? 0 : valuesInPlay.front();
    return firstNotLanded(valueList.data(), eliminated,
                          valuesInPlay.empty() ? 0 : valuesInPlay.front());
}

// The same steps as a Game on the board, kept in bits: the tools play a million of these.
uint64_t playGame(bool isFree, int dealAt, const Draw& draw) {
    const Table& table = tableOf(isFree);
    double values[kBoxes];
    for (int i = 0; i < kBoxes; ++i) values[i] = double(table.values[size_t(i)]);
    const std::array<int, kBoxes> tags = permutationOf(draw);
    const std::array<int, kBoxes> order = permutationOf(draw);
    size_t next = 0;
    const int own = tags[size_t(order[next++])];
    std::array<bool, kBoxes> landed{};
    Mask closed = kAllBoxes;
    int64_t opened = 1;  // the own box heads the opened list
    const int picks[kStages] = {kFirstStagePicks, kLaterStagePicks, kLaterStagePicks};
    for (int stage = 0; stage < kStages; ++stage) {
        for (int pick = 0; pick < picks[stage]; ++pick) {
            int tag = tags[size_t(order[next++])];
            closed &= ~(Mask(1) << tag);
            landed[size_t(tag)] = true;
            ++opened;
        }
        uint64_t offer = offerOver(values, table.unit, closed | (Mask(1) << own),
                                   int64_t(kBoxes) - opened + 1, stage);
        if (dealAt == stage + 1) return roundedToUnits(offer, table.unit);
    }
    // The final pick opens the other box left: the own box is paid.
    landed[size_t(tags[size_t(order[next])])] = true;
    int prize = firstNotLanded(table.values.data(), landed, table.values[size_t(own)]);
    return roundedToUnits(uint64_t(prize) * table.unit, table.unit);
}

double meanBox(bool isFree) {
    const Table& table = tableOf(isFree);
    double sum = std::accumulate(table.values.begin(), table.values.end(), 0.0);
    return sum * double(table.unit) / kBoxes;
}

}  // namespace boxgame
