#include "store/SpecialOffers.h"

#include <utility>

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
