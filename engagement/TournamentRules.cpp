/*
 * Computes the numbers of a tournament round: bet tier, target, prize pool, the bots' final scores
 * and the steps that lead there. Apart from rank(), which reorders and renumbers the players it is
 * given, the functions work on plain values and keep no state of their own, though several draw
 * from the engine's random generator.
 */
#include "engagement/TournamentRules.h"

#include <algorithm>
#include <cmath>

#include "engagement/QMPlayer.h"
#include "engine/Random.h"

namespace tournament_rules {

namespace {

constexpr int64_t kLowFactor = 19;
constexpr int64_t kHighFactor = 54;
constexpr int64_t kBetFactor = 1;
constexpr float kPayoutFactor = 0.97f;

int64_t roundMinutes() {
    return kRoundSeconds / 60;
}

// floor((r mod step) - step / 2): a jitter in [-step/2, step/2).
int64_t jitterOf(uint32_t draw, int64_t step) {
    // A step of 10 gives -5 to 4. The step must be above 0 because of the modulo, which the
    // callers check first.
    return static_cast<int64_t>(
        std::floor(static_cast<double>(draw % step) - 0.5 * static_cast<double>(step)));
}

}  // namespace

Tier tierOf(int id) {
    switch (id) {
        case 2:
            return {1000, 10000, 1000 / 1};
        case 3:
            return {50000, 500000, 50000 / 5};
        default:
            return {50, 500, 100};
    }
}

// With a top bet of 500 and a 5-minute round this is 500 * 19 * 5 * 0.97 = 46075, and highScore()
// gives 130950.
int64_t lowScore(int64_t maxBet) {
    return static_cast<int64_t>(
        static_cast<float>(maxBet * kBetFactor * kLowFactor * roundMinutes()) * kPayoutFactor);
}

int64_t highScore(int64_t maxBet) {
    return static_cast<int64_t>(
        static_cast<float>(maxBet * kBetFactor * roundMinutes() * kHighFactor) * kPayoutFactor);
}

int64_t targetOf(int64_t low, int64_t high, int32_t unit, uint32_t draw) {
    // The guard avoids a modulo by zero or less. The result is cut to whole units: 47309 with unit
    // 100 becomes 47300.
    int64_t x = high > low ? low + static_cast<int64_t>(draw) % (high - low) : low;
    return unit *
           static_cast<int64_t>(std::floor(static_cast<float>(x) / static_cast<float>(unit)));
}

int64_t finalPoolOf(int64_t target, uint32_t draw) {
    return static_cast<int64_t>(
        std::floor(static_cast<double>(target) * static_cast<double>(6 + draw % 4) / 100.0));
}

int64_t roundToUnit(int64_t value, int32_t unit, bool tierOne) {
    long double q = std::floor(static_cast<float>(value) / static_cast<float>(unit));
    long double result = q * unit;
    if (tierOne) {
        // Tier one, whose unit is 100, goes to the nearest 50 by the last two digits: 1220 gives
        // 1200, 1260 gives 1250 and 1280 gives 1300.
        int64_t m = value % 100;
        if (m > 25) result += m < 75 ? 50 : 100;
    }
    return static_cast<int64_t>(result);
}

int botPercent(int index, uint32_t draw) {
    if (index < 20) return 90 + static_cast<int>(draw % 5);
    if (index < 40) return 70 + static_cast<int>(draw % 20);
    if (index < 60) return 30 + static_cast<int>(draw % 40);
    if (index < 80) return 5 + static_cast<int>(draw % 25);
    return 2 + static_cast<int>(draw % 5);
}

std::vector<int64_t> finalScores(int64_t target, int32_t unit, bool tierOne) {
    std::vector<int64_t> scores(kPlayers);
    // One unit below the target, so the bots' final scores stay under it. For a target of 47300
    // and unit 100 the first three get 47200, 46250 and 44850.
    double base = static_cast<double>(target - unit);
    for (int i = 0; i < kPlayers; ++i) {
        double raw;
        if (i == 0) {
            raw = base;
        } else if (i == 1) {
            raw = std::floor(0.98 * base);
        } else if (i == 2) {
            raw = std::floor(0.95 * base);
        } else {
            raw = std::floor(botPercent(i, engine::Random::next31()) / 100.0 * base);
        }
        scores[i] = roundToUnit(static_cast<int64_t>(raw), unit, tierOne);
    }
    // Replaces the value computed for the last slot, which is the user's.
    scores[kPlayers - 1] = target;
    return scores;
}

std::vector<int32_t> pictureNumbers() {
    int32_t block = 100 * static_cast<int32_t>(engine::Random::next31() % 20);
    std::vector<int32_t> pictures(kPlayers);
    for (int i = 0; i < kPlayers; ++i) pictures[i] = block + i + 1;
    int k = static_cast<int>(engine::Random::next31() % kPlayers);
    // Shuffles the first k + 1 numbers; the loop below then swaps later ones with a place further
    // on or leaves them. Numbers just change places, so they stay distinct.
    std::vector<int32_t> head(pictures.begin(), pictures.begin() + k + 1);
    engine::randomShuffle(head);
    std::copy(head.begin(), head.end(), pictures.begin());
    for (int p = k + 1; p <= kPlayers - 2; ++p) {
        int j = engine::rand() % (kPlayers - p);
        if (j != 0) std::swap(pictures[p], pictures[p + j]);
    }
    return pictures;
}

int64_t poolAfterStep(int64_t finalPool, int64_t shown, int stepsLeft) {
    if (stepsLeft < 2) return finalPool;
    int64_t step = static_cast<int64_t>(std::floor(static_cast<float>(finalPool - shown) /
                                                   static_cast<float>(stepsLeft)));
    int64_t jitter = 0;
    // With a final pool of 1000, 400 shown and 6 steps left, the step is 100 and the next value
    // 450 to 549. With 2 left there is no jitter.
    if (stepsLeft > 2) {
        if (step <= 0) return finalPool;
        jitter = jitterOf(engine::Random::next31(), step);
    }
    double next = static_cast<double>(shown + step + jitter);
    return next < static_cast<double>(finalPool) ? static_cast<int64_t>(next) : finalPool;
}

int64_t botAfterStep(int64_t points, int64_t targetWin, int stepsLeft, int32_t unit,
                     bool tierOne) {
    if (stepsLeft < 2) return targetWin;
    // One remainder in four leaves the bot where it is; its later steps grow, since the gap is
    // shared among fewer of them.
    if (engine::Random::next31() % 4 == 1) return points;
    int64_t step = (targetWin - points) / stepsLeft;
    int64_t jitter = 0;
    if (stepsLeft >= 3 && step > 0) jitter = jitterOf(engine::Random::next31(), step);
    // Jitter and rounding may overshoot, so the final score is the cap.
    return std::min(targetWin, roundToUnit(points + step + jitter, unit, tierOne));
}

void rank(std::vector<QMPlayer*>& players) {
    // A stable sort keeps tied players in their order, so they don't swap places at a refresh;
    // ties still get different ranks.
    std::stable_sort(players.begin(), players.end(), [](const QMPlayer* a, const QMPlayer* b) {
        return a->getplayerPoints() > b->getplayerPoints();
    });
    for (size_t i = 0; i < players.size(); ++i) players[i]->setplayerRank(static_cast<int32_t>(i + 1));
}

const char* circleOfRank(int rank) {
    if (rank >= 1 && rank <= 10) return "tournament/qmt_greenCircle.png";
    if (rank >= 11 && rank <= 30) return "tournament/qmt_blueCircle.png";
    if (rank >= 31 && rank <= 50) return "tournament/qmt_redCircle.png";
    return "";
}

}  // namespace tournament_rules
