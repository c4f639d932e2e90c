#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/TouchClaimer.h"

namespace engine {
namespace ui {

// The base of the touchable controls: buttons, image views and layouts. A touch-enabled,
// enabled widget claims and swallows a touch that begins on its box while it and its
// ancestors are shown, stays highlighted while the finger is on it, and reports each phase
// to its listeners: ENDED when the finger comes up on it, CANCELED when elsewhere or when
// the touch is taken away. The click listener hears each ENDED.
class Widget : public Node, public TouchClaimer {
  public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Where a picture comes from: a file, or a sprite-frame name of a loaded sheet.
    enum class TextureResType { LOCAL, PLIST };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    // Enabling also brightens, disabling dims; a disabled widget takes no touch.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // A dim widget shows its disabled look, yet still takes touches while enabled.
    virtual void setBright(bool bright) { _bright = bright; }
    bool isBright() const { return _bright; }
    virtual void setHighlighted(bool highlighted) { _highlighted = highlighted; }
    bool isHighlighted() const { return _highlighted; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;

    void addTouchEventListener(const TouchCallback& callback) { _touchCallback = callback; }
    void addClickEventListener(const ClickCallback& callback) { _clickCallback = callback; }
    const TouchCallback& getTouchEventListener() const { return _touchCallback; }
    const ClickCallback& getClickEventListener() const { return _clickCallback; }
    // Tells the listeners of a phase as a finger would, without one; ENDED also clicks.
    void dispatchTouchEvent(TouchEventType type);

    // Whether a design point falls on the widget's box and inside every clipping ancestor.
    virtual bool hitTest(const Vec2& location) const;
    // Whether it clips its children, and so their touches, to its own box.
    virtual bool clipsChildren() const { return false; }

    // A size set here stays; until then, a widget with a picture takes the picture's size.
    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _sizeFromPicture; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void onEnter() override;
    void onExit() override;

    const char* getKind() const override { return "Widget"; }

    Widget() = default;

  protected:
    // The size of the picture the widget follows while it adapts to it.
    void setPictureSize(const Size& size);

  private:
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    Size _pictureSize;
    bool _sizeFromPicture = true;
    bool _touchEnabled = false;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
};

}  // namespace ui
}  // namespace engine
