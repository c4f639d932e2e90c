#include "store/BuyPages.h"

#include "engine/Ref.h"

BuyPages* BuyPages::create(int pageId) {
    return engine::createAndInit<BuyPages>(pageId);
}

bool BuyPages::init(int pageId) {
    _pageId = pageId;
    return engine::Layer::init();
}
