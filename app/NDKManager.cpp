#include "app/NDKManager.h"

#include "engine/Director.h"

namespace {
NDKManager* s_instance = nullptr;
}

NDKManager* NDKManager::getInstance() {
    if (!s_instance) {
        s_instance = new NDKManager();
        s_instance->init();
        engine::Director::getInstance()->setNotificationNode(s_instance);
    }
    return s_instance;
}

void NDKManager::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}
