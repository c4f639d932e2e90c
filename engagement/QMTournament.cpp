#include "engagement/QMTournament.h"

QMTournament* QMTournament::getInstance(int id) {
    QMTournament* tournament = engine::createAndInit<QMTournament>();
    if (tournament) tournament->tournamentId = id;
    return tournament;
}

void QMTournament::updateBotsPoints(int) {}
