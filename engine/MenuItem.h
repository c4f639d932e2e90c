#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

// Something a menu lets the player press. Placed by its centre; the menu selects it while
// the finger is on it and activates it when the finger comes up there. Popups give each
// item a tag and dispatch in one callback, which receives the item.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);
    // The first menu item with the tag anywhere below the node, depth first: buttons sit in
    // menus of their own, and a popup's layer may share its button's tag.
    static MenuItem* findBelow(Node* node, int tag);
    bool init() override;
    virtual bool initWithCallback(const Callback& callback);

    void setCallback(const Callback& callback) { _callback = callback; }
    // Calls the callback; a disabled item does nothing.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    const char* getKind() const override { return "MenuItem"; }
    std::string describeContent() const override;

    MenuItem() = default;

  private:
    Callback _callback;
    bool _selected = false;
    bool _enabled = true;
};

}  // namespace engine
