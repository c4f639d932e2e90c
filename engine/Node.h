#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/DeferredOpacity.h"
#include "engine/DeferredPositions.h"
#include "engine/DeferredScale.h"
#include "engine/ExactSums.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class ActionManager;
struct ActionManagerEntry;
class EventDispatcher;
class Scene;

// A node of the scene graph: everything on the screen is one. Nothing is drawn;
// each node keeps what a screen would show, so tests read the screen from the tree.
//
// Children keep their order of arrival; drawing and touch order sort them by local
// z-order, then arrival. A node is running while it is in the tree of the running
// scene or of the notification node; its actions, jobs and listeners work only then.
class Node : public Ref {
  public:
    static Node* create();
    virtual bool init();
    // Removes find a child from the back and keep its index, and a cleanup skips the
    // action manager for a node that runs none; off, each searches from the front.
    static void setRemovesQuick(bool quick);
    static bool areRemovesQuick();

    // Children.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    // Children in drawing order: by local z-order, then arrival.
    std::vector<Node*> getSortedChildren() const;

    // Identity and order.
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    int getLocalZOrder() const { return _localZOrder; }
    void setLocalZOrder(int z);
    float getGlobalZOrder() const { return _globalZOrder; }
    void setGlobalZOrder(float z) { _globalZOrder = z; }
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    // Geometry.
    virtual void setPosition(const Vec2& position) {
        settlePosition();
        _position = position;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const {
        settlePosition();
        return _position;
    }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    void setPositionX(float x) { setPosition(Vec2(x, getPositionY())); }
    void setPositionY(float y) { setPosition(Vec2(getPositionX(), y)); }
    // An owner that holds this node's position until it is read (null: the node holds it).
    void deferPosition(DeferredPositions* owner) {
        if (_deferredBy && owner && owner != _deferredBy) _deferredBy->deferralTaken();
        _deferredBy = owner;
    }
    bool isPositionDeferred() const { return _deferredBy != nullptr; }
    bool isPositionDeferredBy(const DeferredPositions* owner) const { return _deferredBy == owner; }
    void setPositionZ(float z) { _positionZ = z; }
    float getPositionZ() const { return _positionZ; }
    virtual void setAnchorPoint(const Vec2& anchor) {
        boxChanging();
        _anchorPoint = anchor;
    }
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore) {
        boxChanging();
        _ignoreAnchorPointForPosition = ignore;
    }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size) {
        boxChanging();
        _contentSize = size;
    }
    virtual const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float scale) {
        settleScale();
        scaleYChanging(scale);
        _scaleX = _scaleY = scale;
    }
    void setScale(float scaleX, float scaleY) {
        setScaleX(scaleX);
        setScaleY(scaleY);
    }
    virtual void setScaleX(float scale) {
        settleScale();
        _scaleX = scale;
    }
    virtual void setScaleY(float scale) {
        settleScale();
        scaleYChanging(scale);
        _scaleY = scale;
    }
    float getScale() const { return getScaleX(); }
    float getScaleX() const {
        settleScale();
        return _scaleX;
    }
    float getScaleY() const {
        settleScale();
        return _scaleY;
    }
    // An owner that holds this node's scale until it is read (null: the node holds it).
    void deferScale(DeferredScale* owner) {
        boxChanging();
        _scaleBy = owner;
    }
    bool isScaleDeferred() const { return _scaleBy != nullptr; }
    // 2D rotation in degrees, clockwise.
    virtual void setRotation(float degrees) {
        boxChanging();
        _rotation = degrees;
    }
    float getRotation() const { return _rotation; }
    void setRotation3D(const Vec3& rotation) { _rotation3D = rotation; }
    const Vec3& getRotation3D() const { return _rotation3D; }
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    // The content rectangle after anchor, position, scale and rotation, in the parent's space.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;
    Vec2 convertToWorldSpace(const Vec2& point) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;

    // What shows.
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    // Visible itself and through all its ancestors.
    bool isEffectivelyVisible() const;
    virtual void setOpacity(uint8_t opacity) {
        settleOpacity();
        _opacity = opacity;
    }
    uint8_t getOpacity() const {
        settleOpacity();
        return _opacity;
    }
    // An owner that holds this node's opacity until it is read (null: the node holds it).
    void deferOpacity(DeferredOpacity* owner) { _opacityBy = owner; }
    bool isOpacityDeferred() const { return _opacityBy != nullptr; }
    // Its own opacity times that of the ancestors that cascade theirs.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Scheduling; jobs of a node stand still while it is not running.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // The per-frame update hook.
    virtual void update(float dt);

    // Life cycle hooks: a subclass calls the default first.
    virtual void onEnter();
    virtual void onExit();
    // Stops the actions and jobs of this node and its subtree for good.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    // The scene this node is in, or nullptr.
    Scene* getScene() const;
    // The director's dispatcher, where the node's listeners are registered.
    EventDispatcher* getEventDispatcher() const;

    // Screen reading: the kind of node and what it shows, for dumps and finders.
    virtual const char* getKind() const { return "Node"; }
    virtual std::string describeContent() const { return std::string(); }

    // Adding a node that already has a parent is refused; debug builds also assert,
    // unless a test turns that off to check the refusal.
    static void setAssertOnMisuse(bool enabled);

    ~Node() override;

    // Entering and leaving the running tree; the director and parents call these.
    void enterTree();
    void exitTree();

    Node();

  protected:
    Node* _parent = nullptr;
    std::vector<Node*> _children;  // retained, in order of arrival
    int _tag = -1;
    std::string _name;
    int _localZOrder = 0;
    float _globalZOrder = 0;
    uint64_t _orderOfArrival = 0;
    Vec2 _position;
    float _positionZ = 0;
    Vec2 _anchorPoint;
    bool _ignoreAnchorPointForPosition = false;
    Size _contentSize;
    float _scaleX = 1;
    float _scaleY = 1;
    float _rotation = 0;
    Vec3 _rotation3D;
    bool _visible = true;
    uint8_t _opacity = 255;
    bool _cascadeOpacity = false;
    Color3B _color;
    bool _cascadeColor = false;
    bool _running = false;

    void settleOpacity() const {
        if (_opacityBy) _opacityBy->settleOpacity();
    }
    void settleScale() const {
        if (_scaleBy) _scaleBy->settleScale();
    }

  private:
    friend class ActionManager;

    void detachChild(size_t index, bool cleanup);
    void settlePosition() const {
        if (_deferredBy) _deferredBy->settlePositions();
    }
    void boxChanging() const {
        if (_deferredBy) _deferredBy->deferredBoxChanging();
    }
    // A scale Y set to the bits it has leaves the box as it is.
    void scaleYChanging(float scaleY) const {
        if (_deferredBy && !exact_sums::sameBits(scaleY, _scaleY))
            _deferredBy->deferredBoxChanging();
    }

    DeferredPositions* _deferredBy = nullptr;
    DeferredOpacity* _opacityBy = nullptr;
    DeferredScale* _scaleBy = nullptr;
    // The manager's record of the actions this node runs, found without a lookup (null: none).
    ActionManager* _actionsIn = nullptr;
    ActionManagerEntry* _actions = nullptr;
};

}  // namespace engine
