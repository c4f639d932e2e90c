#pragma once

#include <cstdint>

#include "engine/Node.h"

// One five-minute tournament against simulated opponents, of bet tier 1, 2 or 3.
class QMTournament : public engine::Node {
  public:
    // A new, autoreleased tournament on every call.
    static QMTournament* getInstance(int id);

    // One step of every bot toward its final points, then a re-rank.
    void updateBotsPoints(int stepsLeft);

    int tournamentId = 0;
    int32_t minutes = 5;
    int32_t seconds = 0;
    int32_t remainingSeconds = 300;
    int32_t ticks = 0;
};
