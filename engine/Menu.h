#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Layer.h"
#include "engine/TouchClaimer.h"

namespace engine {

class MenuItem;

// A screen-sized holder of menu items that plays the player's presses on them. It claims
// a touch that begins on an enabled, shown item (the topmost first), keeps that item
// selected while the finger is on it and activates it when the finger comes up there; the
// touches it claims go no further. It starts at the centre of the screen; callers place it at
// (0, 0) and position the items in screen points.
class Menu : public Layer, public TouchClaimer {
  public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    template <class... More>
    static Menu* create(MenuItem* item, More*... more) {
        return createWithArray({item, more...});
    }
    // Null entries are skipped.
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    // A disabled menu takes no touch.
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The item the finger is on, while a press goes on.
    MenuItem* getSelectedItem() const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void onEnter() override;
    void onExit() override;

    const char* getKind() const override { return "Menu"; }
    std::string describeContent() const override;

    ~Menu() override;

    Menu() = default;

  private:
    // The topmost enabled, shown item under a design point, or nullptr.
    MenuItem* itemAt(const Vec2& location) const;
    bool canPress(const MenuItem* item, const Vec2& location) const;
    // Ends the press: the item is unselected and let go.
    void stopTracking();

    MenuItem* _trackedItem = nullptr;  // retained while a press goes on
    bool _enabled = true;
};

}  // namespace engine
