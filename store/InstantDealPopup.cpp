#include "store/InstantDealPopup.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "lobby/LayerTags.h"
#include "server/ServerData.h"

namespace {
InstantDealPopup* s_instance = nullptr;
}

InstantDealPopup* InstantDealPopup::getInstance() {
    if (!s_instance) {
        s_instance = new InstantDealPopup();
        s_instance->init();
    }
    return s_instance;
}

void InstantDealPopup::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

// The popup of the server's first deal over the lobby; its offer and counting come with the
// deals themselves.
void InstantDealPopup::showInstantDealIfAvailable() {
    if (ServerData::getInstance()->instantDeals.empty()) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* lobby = scene ? scene->getChildByTag(LOBBY_LAYER_TAG) : nullptr;
    if (!lobby || lobby->getChildByTag(kPopupTag)) return;
    lobby->addChild(engine::Layer::create(), kPopupZ, kPopupTag);
    setopen_instant_deal(true);
}

void InstantDealPopup::showInstantDeal() {
    if (getopen_instant_deal()) return;
    showInstantDealIfAvailable();
}

void InstantDealPopup::closeInstantDeal() {}

bool InstantDealPopup::showSlidingModuleInstantDeal() const {
    return !ServerData::getInstance()->instantDeals.empty();
}
