#include "lobby/PopUps.h"

#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

PopUps* s_instance = nullptr;

const int kLobbyLayerTag = 1101;
const int kMachineLayerTag = 1102;
const int kInternetPopupTag = 2355;
const int kInternetPopupZOrder = 2500;

engine::Node* runningLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    if (engine::Node* lobby = scene->getChildByTag(kLobbyLayerTag)) return lobby;
    return scene->getChildByTag(kMachineLayerTag);
}

}  // namespace

PopUps* PopUps::getInstance() {
    if (!s_instance) s_instance = new PopUps();
    return s_instance;
}

void PopUps::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

void PopUps::addPopUpIndex(int id) {
    popupQueue.push_back(id);
}

void PopUps::showPopUpAccToIndex(int id) {
    engine::Node* layer = runningLayer();
    if (!layer || layer->getChildByTag(id)) return;
    engine::Node* popup = engine::Node::create();
    popup->setTag(id);
    layer->addChild(popup);
}

void PopUps::checkAndAssignOffer(engine::Node*, const engine::Value&) {}

void PopUps::showInternetLostPopUp() {
    engine::Director* director = engine::Director::getInstance();
    engine::Node* parent = director->getRunningScene();
    if (!parent) parent = director->getNotificationNode();
    if (!parent || parent->getChildByTag(kInternetPopupTag)) return;
    engine::Node* popup = engine::Node::create();
    popup->setTag(kInternetPopupTag);
    parent->addChild(popup, kInternetPopupZOrder);
}

void PopUps::deactivateInternetPopup() {
    engine::Director* director = engine::Director::getInstance();
    for (engine::Node* parent : {static_cast<engine::Node*>(director->getRunningScene()),
                                 director->getNotificationNode()}) {
        if (parent) parent->removeChildByTag(kInternetPopupTag);
    }
}
