#include "engagement/QMTournament.h"

#include "app/GameApplication.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "lobby/LayerTags.h"
#include "slot/GameScene.h"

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

// The opponents and the clock's display come with the tournament screens; the round's end is
// what a machine showing it needs.
void QMTournament::Timer(float) {
    if (remainingSeconds > 0) --remainingSeconds;
    ++ticks;
    if (remainingSeconds > 0) return;
    unschedule(schedule_selector(QMTournament::Timer));
    if (auto* app = GameApplication::running()) app->tournamentRoundOver = true;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (auto* machine = dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG)))
        machine->setTournamentOver();
}

void QMTournament::updateMyPts(long points) {
    userPoints += points;
}

void QMTournament::updateBotsPoints(int) {}
