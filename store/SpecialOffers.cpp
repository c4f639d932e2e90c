#include "store/SpecialOffers.h"

#include <utility>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Ref.h"

SpecialOffers* SpecialOffers::create(int pageId) {
    return engine::createAndInit<SpecialOffers>(pageId);
}

bool SpecialOffers::init(int pageId) {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 160))) return false;
    _pageId = pageId;
    return true;
}

void SpecialOffers::close() {
    // The callback may reach the queue, which may show another page: keep it until done.
    std::function<void()> closed = std::move(onClose);
    onClose = nullptr;
    retain();
    removeFromParentAndCleanup(true);
    if (closed) closed();
    release();
}

void SpecialOffers::onEnter() {
    LayerColor::onEnter();
    if (_listening) return;
    _listening = true;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, this);
}

void SpecialOffers::onKeyReleased(engine::KeyCode, engine::Event*) {
    // No close animation: the page goes at once.
    if (getParent()) close();
}
