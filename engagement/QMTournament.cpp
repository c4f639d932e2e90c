#include "engagement/QMTournament.h"

#include "engine/Ref.h"

QMTournament* QMTournament::getInstance(int id) {
    return engine::createAndInit<QMTournament>(id);
}

bool QMTournament::init(int id) {
    if (id < 1 || id > 3 || !engine::Node::init()) return false;
    _tournamentId = id;
    return true;
}

void QMTournament::setSch() {
    if (!isScheduled(schedule_selector(QMTournament::Timer))) {
        schedule(schedule_selector(QMTournament::Timer), 1.0f);
    }
}

// The round's clock and its opponents come with the tournament itself.
void QMTournament::Timer(float) {}

void QMTournament::updateMyPts(long points) {
    userPoints += points;
}

void QMTournament::updateBotsPoints(int) {}
