/*
 * Builds machine 2007's kind of framed profile from its own rules and adds a one-time armed win to
 * the spin. The ordinary result is drawn first and stands unless strategy stops are copied over
 * it.
 */
#include "machines/classic_plain/ZXKQuintuple5x.h"

#include <algorithm>

#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "engine/Random.h"
#include "machines/classic_plain/ZXKQuintuple5xRules.h"

namespace {

PlainClassicMachine::Profile machineProfile(int code) {
    using Rules = ZXKQuintuple5xRules;
    return PlainClassicMachine::framedProfileOf<Rules>(code, Rules::kNearExact, Rules::kNearList);
}

}  // namespace

ZXKQuintuple5x* ZXKQuintuple5x::create(int code) {
    return engine::createAndInit<ZXKQuintuple5x>(engine::ctor(code));
}

engine::Scene* ZXKQuintuple5x::createScene(int code) {
    return createSceneOf<ZXKQuintuple5x>(code);
}

ZXKQuintuple5x::ZXKQuintuple5x(int code) : PlainClassicMachine(machineProfile(code)) {}

void ZXKQuintuple5x::generateResult(int reelSet) {
    PlainClassicMachine::generateResult(reelSet);
    // Above 1000 the armed win waits for a smaller bet; no draw is taken for it then.
    if (!strategyWin || currentBet > 1000) return;
    const int* stops = ZXKQuintuple5xRules::strategyStops(currentBet, engine::Random::next31());
    // No stops for this bet leaves the win armed for a later spin, though the random draw is
    // spent.
    if (!stops) return;
    // Disarmed and recorded together, so the win is given once.
    strategyWin = false;
    QMUserDefault::getInstance()->setBoolForKey(RecordKey::strategy_assigned, true);
    std::copy(stops, stops + 3, resultStops);
}
