#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The twelve-box deal game without a screen: its two value tables, the distinct draw that
// lays the values into the boxes, the banker's offer and its rounding, the final prize and
// whole games played by a seeded player. The game's layer, its tests and slots-rtp call the
// same code.
namespace boxgame {

constexpr int kBoxes = 12;
constexpr int kStages = 3;
// Picks of the first stage and of each stage after a refusal.
constexpr int kFirstStagePicks = 4;
constexpr int kLaterStagePicks = 3;

// One game's values (value index 0-11) and the coins per value point.
struct Table {
    std::array<int, kBoxes> values;
    uint64_t unit;
};
const Table& tableOf(bool isFree);
// The banker's factor after each stage.
extern const std::array<double, kStages> kOfferFactors;
// The values the zoom reel's spinning strip shows (times the game's blur factor).
extern const std::array<int, kBoxes> kBlurValues;

// A uniform integer in [0, 2^31): the shared generator's, or a test's.
using Draw = std::function<uint32_t()>;
uint32_t sharedDraw();

// One index 0-11 not yet in drawn: a draw modulo 12, drawn again while taken.
int uniqueIndex(const std::vector<int>& drawn, const Draw& draw);
// Twelve such draws: a permutation of 0-11.
std::vector<int> permutation(const Draw& draw);

// amount / unit printed "%.2f", and the amount read back from that text times the unit,
// truncated: offers and wins are shown and paid to a hundredth of the unit.
std::string unitsText(uint64_t amount, uint64_t unit);
uint64_t roundedToUnits(uint64_t amount, uint64_t unit);

// The state of one game on the board, in the layer's own terms.
struct Game {
    // Counters, records, table and factors of a fresh game (the board's values in play are
    // taken when it is built or bought).
    void reset(bool isFree);
    // The box with this tag becomes the own box.
    void chooseOwnBox(int tag);
    // The box opens: its value leaves the values in play (in the final stage everything but
    // it does) and it joins the opened boxes.
    void openBox(int tag);
    void removeFromPlay(int value);
    // The value of the box lands on its side board.
    void eliminate(int tag) { eliminated[size_t(tag)] = true; }
    bool stageDone() const { return picksLeft == 0 && offersRefused < kStages; }
    bool finalStage() const { return offersRefused >= kStages; }

    // The closed boxes' mean times the stage's factor, rounded to units; kept as the offer.
    uint64_t bankerOffer();
    // DEAL: the offer is the win.
    void deal();
    // NO DEAL: the next stage, or after the third refusal the final one.
    void noDeal();
    // The value of the one box no pick has landed (the low half first, then the high one).
    int closedValue() const;
    // The final stage's win: the closed box's value in coins.
    void settleFinal() { winAmount = uint64_t(closedValue()) * valueUnit; }
    bool isOpened(int tag) const;

    std::vector<double> boxValues;
    std::vector<int> valueList;
    // valueList less each opened box's value (in the final stage only the box just opened).
    std::vector<int> valuesInPlay;
    // The own box's tag first, then every box opened.
    std::vector<int> openedBoxes;
    // Offers refused so far, in coins.
    std::vector<int> offerHistory;
    std::array<bool, kBoxes> eliminated{};
    uint64_t valueUnit = 0;
    uint64_t currentOffer = 0;
    uint64_t winAmount = 0;
    int picksInStage = 1;
    int picksLeft = 1;
    int offersRefused = 0;
    int ownBoxTag = -1;
};

// A whole game as a player plays it: the boxes get their values as the board lays them, the
// player taps the boxes in a second drawn order (own box first), takes the offer after stage
// dealAt (1-3; 0 or anything else never deals) and otherwise opens the other box left in the
// final stage. The coins won.
uint64_t playGame(bool isFree, int dealAt, const Draw& draw);
// The mean coins of one box of a table: the mean win of a game never dealt.
double meanBox(bool isFree);

}  // namespace boxgame
