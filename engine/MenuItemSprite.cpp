/*
 * Keeps up to three image nodes as children of a menu item and makes one of them visible. Every
 * change of an image goes through replaceImage, which updates the child list and the slot; state
 * changes come in through selected, unselected and setEnabled. Both paths end in
 * showImageForState, so visibility is worked out anew from the item's state.
 */
#include "engine/MenuItemSprite.h"

#include "engine/AssignRetained.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const Callback& callback) {
    auto* item = new MenuItemSprite();
    if (item->initWithNormalSprite(normal, selected, disabled, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

// A node that serves two slots is released twice here, matching one retain per slot.
MenuItemSprite::~MenuItemSprite() {
    for (Node* image : {_normal, _selectedImage, _disabled})
        if (image) image->release();
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const Callback& callback) {
    // The null test comes first, so without a normal image the base is not initialised and create
    // deletes the item.
    if (!normal || !initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normal, image);
    if (_normal) setContentSize(_normal->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabled, image);
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    Node* old = slot;
    if (image && image->getParent() != this) {
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    // Counted while the slot still holds old, so 1 means that no other state uses it. A node
    // serving both normal and selected counts 2 and stays a child when one of them is replaced.
    int uses = (old == _normal) + (old == _selectedImage) + (old == _disabled);
    if (old && uses == 1) removeChild(old, true);
    assignRetained(slot, image);
    showImageForState();
}

Node* MenuItemSprite::getShownImage() const {
    Node* shown = !isEnabled() ? _disabled : isSelected() ? _selectedImage : _normal;
    return shown ? shown : _normal;
}

void MenuItemSprite::showImageForState() {
    Node* shown = getShownImage();
    for (Node* image : {_normal, _selectedImage, _disabled})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImageForState();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImageForState();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImageForState();
}

}  // namespace engine
