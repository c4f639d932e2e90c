/*
 * Turns a touch into a press on one of the menu's own children. onTouchBegan picks the item and
 * holds it in _trackedItem with a reference; onTouchMoved selects or unselects it as the finger
 * comes and goes; onTouchEnded activates it if the finger is still there. An end, a cancel and an
 * exit all close the press through stopTracking, which gives the reference back.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"

namespace engine {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Size visible = Director::getInstance()->getVisibleSize();
    setPosition(visible.width / 2, visible.height / 2);
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

Menu::~Menu() {
    if (_trackedItem) _trackedItem->release();
}

void Menu::onEnter() {
    Layer::onEnter();
    listenOn(this);
}

void Menu::onExit() {
    // The dispatcher tells a node that left nothing more of its touch.
    stopTracking();
    Layer::onExit();
}

MenuItem* Menu::getSelectedItem() const {
    return _trackedItem && _trackedItem->isSelected() ? _trackedItem : nullptr;
}

// Asked again on every move and at the end, so an item that is hidden, disabled or moved out of
// this menu during a press stops counting as pressed.
bool Menu::canPress(const MenuItem* item, const Vec2& location) const {
    return item && item->getParent() == this && item->isVisible() && item->isEnabled() &&
           item->getWorldBoundingBox().containsPoint(location);
}

MenuItem* Menu::itemAt(const Vec2& location) const {
    std::vector<Node*> children = getSortedChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (canPress(item, location)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // One press at a time: while an item is tracked, a second touch is refused.
    if (!_enabled || _trackedItem || !isEffectivelyVisible()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    item->retain();
    _trackedItem = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!_trackedItem) return;
    bool on = canPress(_trackedItem, touch->getLocation());
    if (on && !_trackedItem->isSelected()) _trackedItem->selected();
    if (!on && _trackedItem->isSelected()) _trackedItem->unselected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!_trackedItem) return;
    MenuItem* item = _trackedItem;
    // A second reference, as stopTracking drops the one held for the press. The press is over
    // before activate runs, and only the local pointer is used afterwards, so the callback may
    // take the menu down.
    item->retain();
    bool on = canPress(item, touch->getLocation());
    stopTracking();
    if (on) item->activate();
    item->release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    stopTracking();
}

void Menu::stopTracking() {
    MenuItem* item = _trackedItem;
    if (!item) return;
    // Cleared before the virtual unselected(), so that code it sets off finds no press and cannot
    // release the item twice.
    _trackedItem = nullptr;
    if (item->isSelected()) item->unselected();
    item->release();
}

std::string Menu::describeContent() const {
    return _enabled ? "enabled=1" : "enabled=0";
}

}  // namespace engine
