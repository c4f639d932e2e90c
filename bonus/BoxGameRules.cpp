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

int uniqueIndex(const std::vector<int>& drawn, const Draw& draw) {
    // Eleven taken would leave one value to find by chance; the loop ends as the draw does.
    for (;;) {
        int index = int(draw() % uint32_t(kBoxes));
        if (std::find(drawn.begin(), drawn.end(), index) == drawn.end()) return index;
        if (drawn.size() >= size_t(kBoxes)) return index;
    }
}

std::vector<int> permutation(const Draw& draw) {
    std::vector<int> drawn;
    drawn.reserve(kBoxes);
    for (int n = 0; n < kBoxes; ++n) drawn.push_back(uniqueIndex(drawn, draw));
    return drawn;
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
    uint64_t sum = 0;
    for (int i = 0; i < kBoxes; ++i) {
        bool closed = i == ownBoxTag ||
                      std::find(openedBoxes.begin(), openedBoxes.end(), i) == openedBoxes.end();
        if (closed) sum = uint64_t(double(sum) + boxValues[size_t(i)] * double(valueUnit));
    }
    // The own box is counted among the opened ones as well as closed.
    int64_t closedCount = int64_t(kBoxes) - int64_t(openedBoxes.size()) + 1;
    if (closedCount <= 0) closedCount = 1;
    int stage = std::min(std::max(offersRefused, 0), kStages - 1);
    currentOffer = uint64_t(kOfferFactors[size_t(stage)] * double(sum / uint64_t(closedCount)));
    currentOffer = roundedToUnits(currentOffer, valueUnit);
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
    int value = valuesInPlay.empty() ? 0 : valuesInPlay.front();
    const int half = kBoxes / 2;
    for (int i = 0; i < half; ++i) {
        if (!eliminated[size_t(i)]) return valueList[size_t(i)];
        if (!eliminated[size_t(i + half)]) return valueList[size_t(i + half)];
    }
    return value;
}

uint64_t playGame(bool isFree, int dealAt, const Draw& draw) {
    Game game;
    game.reset(isFree);
    game.valuesInPlay = game.valueList;
    const std::vector<int> tags = permutation(draw);
    const std::vector<int> order = permutation(draw);
    size_t next = 0;
    game.chooseOwnBox(tags[size_t(order[next++])]);
    while (!game.finalStage()) {
        while (game.picksLeft > 0) {
            int tag = tags[size_t(order[next++])];
            game.openBox(tag);
            game.eliminate(tag);
        }
        game.bankerOffer();
        if (dealAt == game.offersRefused + 1) {
            game.deal();
            return roundedToUnits(game.winAmount, game.valueUnit);
        }
        game.noDeal();
    }
    int last = tags[size_t(order[next])];
    game.openBox(last);
    game.eliminate(last);
    game.settleFinal();
    return roundedToUnits(game.winAmount, game.valueUnit);
}

double meanBox(bool isFree) {
    const Table& table = tableOf(isFree);
    double sum = std::accumulate(table.values.begin(), table.values.end(), 0.0);
    return sum * double(table.unit) / kBoxes;
}

}  // namespace boxgame
