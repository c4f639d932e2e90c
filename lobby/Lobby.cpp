#include "lobby/Lobby.h"

#include <algorithm>

namespace {

constexpr float kCoinFlightSeconds = 1.0f;

}  // namespace

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "lobby/LayerTags.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"

engine::Scene* Lobby::createScene(int machineIndex) {
    engine::Scene* scene = engine::Scene::create();
    if (Lobby* lobby = Lobby::create(machineIndex)) scene->addChild(lobby, 0, LOBBY_LAYER_TAG);
    return scene;
}

Lobby* Lobby::create(int machineIndex) {
    return engine::createAndInit<Lobby>(machineIndex);
}

bool Lobby::init(int machineIndex) {
    if (!engine::Layer::init()) return false;
    _machineIndex = machineIndex;
    setTag(LOBBY_LAYER_TAG);
    return true;
}

Lobby::~Lobby() {
    if (auto* app = GameApplication::running()) app->setChangingScene(false);
}

void Lobby::setupLobbyUIsenceAccToServerResponse() {}

void Lobby::addPlists(engine::Node*, engine::Value) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

void Lobby::setSomeScreen() {
    ServerData::getInstance()->setNewBuyPageStrategy();
}

// The flight itself comes with the bottom bar; the counter takes the total at once.
// The coins fly for a second (the flight itself is the lobby's to draw); the count-up
// then brings the shown total to the new one.
void Lobby::coinsAnimation(buttonClick, uint64_t, bool) {
    if (auto* app = GameApplication::running()) app->jukeBox(1012, false, "sounds/", false);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kCoinFlightSeconds), engine::CallFunc::create([this] {
             if (!isScheduled(schedule_selector(Lobby::updateWinCoin)))
                 schedule(schedule_selector(Lobby::updateWinCoin), 0.08f);
         })}));
}

void Lobby::updateWinCoin(float) {
    uint64_t step = std::max<uint64_t>(countUpStep, 1);
    bool farFromTotal = shownCoins < targetCoins && targetCoins - shownCoins > step;
    shownCoins = farFromTotal ? shownCoins + step : targetCoins;
    setScoreLabel();
}

void Lobby::setScoreLabel() {
    if (topBar && topBar->coinLabel) {
        topBar->coinLabel->setString(GameManager::getCurrencyFormatOfNumber(shownCoins));
    }
}

void Lobby::updatePiggySequence(const std::string& name) {
    if (piggyItem) {
        TopBarLayer::playPiggySequence(piggyItem, name);
    } else if (topBar) {
        TopBarLayer::playPiggySequence(topBar->piggyButton, name);
    }
}
