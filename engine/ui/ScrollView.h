#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// A window onto an inner container larger than itself: the lobby's machine list, pay tables.
// The player drags the container, the game scrolls it; bounce and inertia are not simulated.
//
// The container's position is the offset: horizontally it runs from 0 (left edge shown) down
// to view width - inner width (right edge shown), vertically from view height - inner height
// (top shown) up to 0 (bottom shown). Programmatic scrolls step once per frame while the view
// is running, linearly or, attenuated, with a quadratic ease-out.
class ScrollView : public Node {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        CONTAINER_MOVED,
        AUTOSCROLL_ENDED,
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    static ScrollView* create();
    bool init() override;

    // Geometry. The content size is the view; the inner container is at least as large.
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setContentSize(const Size& size) override;
    // Shows the container's top-left corner afterwards.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return _inner; }
    // Places the container as given, without clamping.
    void setInnerContainerPosition(const Vec2& offset);
    const Vec2& getInnerContainerPosition() const;

    // Children live in the inner container. The lookups below shadow Node's so that game
    // code asking the view finds them; the scene graph itself still sees the container.
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return getChildren().size(); }
    Node* getChildByTag(int tag) const;

    // Scrolls by the game; targets are clamped to the container's range.
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void jumpToPercentHorizontal(float percent) { jumpTo(horizontalPercentOffset(percent)); }
    void jumpToPercentVertical(float percent) { jumpTo(verticalPercentOffset(percent)); }
    void jumpToPercentBothDirection(const Vec2& percent) { jumpTo(bothPercentOffset(percent)); }
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }
    // Ends a scroll where it is, without an AUTOSCROLL_ENDED.
    void stopAutoScroll() { _autoScrolling = false; }
    bool isAutoScrolling() const { return _autoScrolling; }
    // 0 at the left (top) edge, 100 at the right (bottom) edge.
    float getScrolledPercentHorizontal() const;
    float getScrolledPercentVertical() const;

    // Input: the view takes touches that begin on it while visible, enabled and touchable.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // One listener; a new one replaces the old.
    void addEventListener(const ccScrollViewCallback& callback) { _callback = callback; }

    // Shown state only.
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    void setBackGroundImage(const std::string& name) { _backGroundImage = name; }
    const std::string& getBackGroundImageName() const { return _backGroundImage; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    const char* getKind() const override { return "ScrollView"; }
    std::string describeContent() const override;

    ~ScrollView() override;
    ScrollView() = default;

  protected:
    // The lowest offset of each axis; the highest is 0.
    Vec2 minOffset() const;
    Vec2 clampOffset(const Vec2& offset) const;
    // Offsets of percentages; a single axis keeps the other where it is.
    Vec2 bothPercentOffset(const Vec2& percent) const;
    Vec2 horizontalPercentOffset(float percent) const;
    Vec2 verticalPercentOffset(float percent) const;
    void startAutoScroll(const Vec2& offset, float time, bool attenuated);
    void jumpTo(const Vec2& offset);
    void raise(EventType type);
    // A drag has ended; the view stays where the finger left it.
    virtual void onDragEnded() {}
    // Called after AUTOSCROLL_ENDED.
    virtual void onAutoScrollEnded() {}

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded();
    void raiseEdgesReached(const Vec2& before, const Vec2& after);

    Node* _inner = nullptr;                                // retained, and a child
    EventListenerTouchOneByOne* _touchListener = nullptr;  // retained
    ccScrollViewCallback _callback;
    Direction _direction = Direction::VERTICAL;
    bool _enabled = true;
    bool _touchEnabled = true;
    bool _dragging = false;
    bool _bounceEnabled = false;
    bool _scrollBarEnabled = true;
    bool _clippingEnabled = true;
    std::string _backGroundImage;
    bool _autoScrolling = false;
    bool _attenuated = false;
    Vec2 _autoScrollFrom;
    Vec2 _autoScrollTo;
    double _autoScrollDuration = 0;
    double _autoScrollElapsed = 0;
};

}  // namespace ui
}  // namespace engine
