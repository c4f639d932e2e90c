#include "app/NDKManager.h"

#include "app/QMCAppHelper.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace {
NDKManager* s_instance = nullptr;
}

NDKManager* NDKManager::getInstance() {
    if (!s_instance) {
        s_instance = new NDKManager();
        s_instance->init();
        s_instance->autorelease();
        engine::Director::getInstance()->setNotificationNode(s_instance);
    }
    return s_instance;
}

// The node stays with the engine.
void NDKManager::destroyInstance() {
    s_instance = nullptr;
}

void NDKManager::showWeakSignal(bool show) {
    if (!_weakSignal) {
        _weakSignal = QMCAppHelper::getInstance()->getSprite("weakSignal/weak_Signal_Base.png", "");
        addChild(_weakSignal);
    }
    _weakSignal->setVisible(show);
}
