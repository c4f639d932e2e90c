#include "lobby/PopUps.h"

#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

PopUps* s_instance = nullptr;
const int kInternetPopupTag = 2355;

}  // namespace

PopUps* PopUps::getInstance() {
    if (!s_instance) s_instance = new PopUps();
    return s_instance;
}

void PopUps::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

void PopUps::showInternetLostPopUp() {
    engine::Director* director = engine::Director::getInstance();
    engine::Node* parent = director->getRunningScene();
    if (!parent) parent = director->getNotificationNode();
    if (!parent || parent->getChildByTag(kInternetPopupTag)) return;
    parent->addChild(engine::Node::create(), 2500, kInternetPopupTag);
}

void PopUps::deactivateInternetPopup() {
    engine::Director* director = engine::Director::getInstance();
    if (engine::Scene* scene = director->getRunningScene()) {
        scene->removeChildByTag(kInternetPopupTag);
    }
    if (engine::Node* bridge = director->getNotificationNode()) {
        bridge->removeChildByTag(kInternetPopupTag);
    }
}
