#include "store/InsufficientPop.h"

#include "engine/Ref.h"

InsufficientPop* InsufficientPop::create(int pageId) {
    return engine::createAndInit<InsufficientPop>(pageId);
}

bool InsufficientPop::init(int pageId) {
    _pageId = pageId;
    return engine::Layer::init();
}
