#pragma once

#include "engine/MenuItem.h"

namespace engine {

// A menu item whose looks are nodes of any kind: sprites or animation objects. It shows
// exactly one of them: the disabled image while disabled, the selected one while selected,
// else the normal one; a missing image falls back to the normal one. The images fill the
// item from its lower-left corner, and the item takes the normal image's size.
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  const Callback& callback = nullptr);
    // False without a normal image.
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                      const Callback& callback);

    // Each replaces the image for that state; the same node may serve several states.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }
    // The image the item shows now.
    Node* getShownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    const char* getKind() const override { return "MenuItemSprite"; }

    ~MenuItemSprite() override;

    MenuItemSprite() = default;

  private:
    void replaceImage(Node*& slot, Node* image);
    void showImageForState();

    // Retained, so that a slot outlives a caller taking its image off the item.
    Node* _normal = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

}  // namespace engine
