/*
 * Keeps an item's selected and enabled flags and the callback that activate runs with the item as
 * argument. Creation passes through initWithCallback; init gives it an empty callback, with which
 * activate does nothing.
 */
#include "engine/MenuItem.h"

namespace engine {

MenuItem* MenuItem::findBelow(Node* node, int tag) {
    if (!node) return nullptr;
    for (Node* child : node->getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        // A child is tested before its own subtree, so an outer match wins over one inside it. The
        // starting node itself is not tested.
        if (item && item->getTag() == tag) return item;
        if (MenuItem* found = findBelow(child, tag)) return found;
    }
    return nullptr;
}

MenuItem* MenuItem::create() {
    return createAndInit<MenuItem>();
}

MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new MenuItem();
    if (item->initWithCallback(callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItem::init() {
    return initWithCallback(nullptr);
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The callback often closes the popup the item is in.
    Callback callback = _callback;
    // The local copy stays whole if the callback sets another one, and the reference keeps the
    // item alive until the call returns.
    retain();
    callback(this);
    release();
}

void MenuItem::selected() {
    _selected = true;
}

void MenuItem::unselected() {
    _selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    _enabled = enabled;
}

std::string MenuItem::describeContent() const {
    return std::string("enabled=") + (_enabled ? "1" : "0") + (_selected ? " selected" : "");
}

}  // namespace engine
