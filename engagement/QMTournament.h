#pragma once

#include <cstdint>

#include "engine/Node.h"

// A five-minute tournament against simulated opponents, one of three bet tiers.
class QMTournament : public engine::Node {
  public:
    // A new node on every call; none for an id other than 1, 2 or 3.
    static QMTournament* getInstance(int id);

    using engine::Node::init;
    bool init(int id);
    void setSch();
    void Timer(float dt);
    void updateMyPts(long points);
    void updateBotsPoints(int ticksLeft);
    int getTournamentId() const { return _tournamentId; }
    void setTournamentId(int id) { _tournamentId = id; }

    int32_t minutes = 5;
    int32_t seconds = 0;
    int32_t remainingSeconds = 300;
    int32_t ticks = 0;
    int32_t userRank = 100;
    int64_t userPoints = 0;
    int64_t finalPrizePool = 0;

  private:
    int _tournamentId = 0;
};
