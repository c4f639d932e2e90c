/*
 * Reads tournament state straight from the live game objects and hands back one line of text,
 * where an empty string means there was nothing to show or press. Neither function keeps state, so
 * each call looks afresh.
 */
#include "host/AutoplayTournament.h"

#include <cstdio>

#include "app/GameApplication.h"
#include "engagement/QMTournament.h"
#include "engagement/tournamentWin.h"
#include "slot/GameScene.h"

namespace host {

std::string tournamentPanelText(const GameApplication* app) {
    if (!app || !app->tournamentRunning) return std::string();
    for (const QMTournament* t : app->tournaments) {
        // The first panel that is both visible and attached to a parent decides the text; later
        // ones are not looked at.
        if (!t || !t->isVisible() || !t->getParent()) continue;
        char text[160];
        std::snprintf(text, sizeof text, "tournament: tier %d, clock %d:%02d, pool %lld, rank %d",
                      t->getTournamentId(), t->minutes, t->seconds,
                      static_cast<long long>(t->currentPrizePool), t->userRank);
        return text;
    }
    return std::string();
}

std::string collectTournamentPrize(GameScene* machine) {
    if (!machine) return std::string();
    for (engine::Node* child : machine->getChildren()) {
        auto* popup = dynamic_cast<tournamentWin*>(child);
        if (!popup) continue;
        char text[120];
        // The line is built before collect() runs, so it does not depend on what collecting
        // changes.
        std::snprintf(text, sizeof text, "tournament prize collected: rank %d, prize %llu",
                      machine->finalRank,
                      static_cast<unsigned long long>(machine->tournamentPrize));
        popup->collect();
        return text;
    }
    return std::string();
}

}  // namespace host
