#include "lobby/Lobby.h"

#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace {
const int kLobbyLayerTag = 1101;
}

engine::Scene* Lobby::createScene(int) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create(), 0, kLobbyLayerTag);
    return scene;
}

Lobby* Lobby::create() {
    return engine::createAndInit<Lobby>();
}

void Lobby::addPlists(engine::Node*, const engine::Value&) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

void Lobby::coinsAnimation(buttonClick, uint64_t, bool) {}

void Lobby::updateWinCoin(float) {
    shownCoins += countUpStep;
    if (shownCoins < targetCoins) return;
    shownCoins = targetCoins;
    unschedule(schedule_selector(Lobby::updateWinCoin));
}

void Lobby::setScoreLabel() {}
