/*
 * Turns the live node tree into flat entries or text lines, finds nodes in it, and plays touches
 * and key releases into the event dispatcher. Dumps and searches both start from the running scene
 * and then the notification node, and walk depth first, a parent before its children, in the order
 * getSortedChildren gives. Text lines are made from dump entries, so both show the same nodes in
 * the same order. Nothing is kept between calls: each one asks the Director afresh for its roots
 * or its dispatcher.
 */
#include "engine/Screen.h"

#include <cstdio>

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {
namespace {

void collect(Node* node, int depth, std::vector<ScreenEntry>& out, const Rect* clip = nullptr) {
    ScreenEntry entry;
    entry.node = node;
    entry.depth = depth;
    entry.kind = node->getKind();
    entry.tag = node->getTag();
    entry.name = node->getName();
    entry.localZOrder = node->getLocalZOrder();
    entry.worldBox = node->getWorldBoundingBox();
    entry.visible = node->isEffectivelyVisible();
    entry.opacity = node->getDisplayedOpacity();
    entry.color = node->getDisplayedColor();
    entry.rotation = node->getRotation();
    entry.rotation3D = node->getRotation3D();
    entry.runningActions = node->getNumberOfRunningActions();
    entry.content = node->describeContent();
    if (clip) {
        entry.clipped = true;
        entry.clip = *clip;
    }
    // Pushed before the children are visited, so the list is in pre-order and depth alone is
    // enough to rebuild the tree. It also comes before the clip changes below, so a clipping node
    // reports its ancestor's window and not its own.
    out.push_back(std::move(entry));
    // Nothing is cut; each descendant reports the window it would show through.
    Rect window;
    // The window lives in this call's frame and clip points at it. That holds because the
    // recursion ends before the frame does, and each entry copies the rectangle instead of keeping
    // the pointer.
    if (auto* clipping = dynamic_cast<ClippingNode*>(node)) {
        window = clipping->getClippingRectInWorld();
        clip = &window;
    }
    for (Node* child : node->getSortedChildren()) collect(child, depth + 1, out, clip);
}

// Stops at the first match when `all` is false.
bool search(Node* node, const std::function<bool(Node*)>& predicate, bool all,
            std::vector<Node*>& found) {
    if (predicate(node)) {
        found.push_back(node);
        if (!all) return true;
    }
    // True means stop, and it passes up through every level at once. With all set it is never
    // returned, so the walk also goes below nodes that matched.
    for (Node* child : node->getSortedChildren())
        if (search(child, predicate, all, found)) return true;
    return false;
}

std::vector<Node*> searchScreen(const std::vector<Node*>& roots,
                                const std::function<bool(Node*)>& predicate, bool all) {
    std::vector<Node*> found;
    for (Node* root : roots)
        if (search(root, predicate, all, found)) break;
    return found;
}

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace

std::vector<Node*> Screen::roots() {
    std::vector<Node*> result;
    Director* director = Director::getInstance();
    // Either root may be null and is left out. The scene comes first, so findIf prefers a match
    // there to one in the notification node.
    if (Node* scene = director->getRunningScene()) result.push_back(scene);
    if (Node* notification = director->getNotificationNode()) result.push_back(notification);
    return result;
}

std::vector<ScreenEntry> Screen::dump() {
    std::vector<ScreenEntry> entries;
    for (Node* root : roots()) collect(root, 0, entries);
    return entries;
}

std::vector<ScreenEntry> Screen::dump(Node* root) {
    std::vector<ScreenEntry> entries;
    if (root) collect(root, 0, entries);
    return entries;
}

namespace {

std::vector<std::string> toLines(const std::vector<ScreenEntry>& entries) {
    std::vector<std::string> text;
    text.reserve(entries.size());
    // Two spaces a level: an entry at depth 3 is indented by six.
    for (const ScreenEntry& entry : entries)
        text.push_back(std::string(size_t(entry.depth) * 2, ' ') + Screen::describe(entry));
    return text;
}

}  // namespace

std::vector<std::string> Screen::lines() {
    return toLines(dump());
}

std::vector<std::string> Screen::lines(Node* root) {
    return toLines(dump(root));
}

std::string Screen::describe(const ScreenEntry& e) {
    char buffer[256];
    const Rect& box = e.worldBox;
    // snprintf cuts what does not fit in the buffer, so the name and content, which may be long,
    // are appended to the string instead.
    std::snprintf(buffer, sizeof buffer,
                  "%s tag=%d z=%d box=(%g,%g %gx%g) %s opacity=%d color=(%d,%d,%d) actions=%zu",
                  e.kind.c_str(), e.tag, e.localZOrder, box.origin.x, box.origin.y, box.size.width,
                  box.size.height, e.visible ? "shown" : "hidden", e.opacity, e.color.r, e.color.g,
                  e.color.b, e.runningActions);
    std::string line = buffer;
    if (!e.name.empty()) line += " name=\"" + e.name + "\"";
    // Rotations are rare; they show only when set.
    if (e.rotation != 0) {
        std::snprintf(buffer, sizeof buffer, " rotation=%g", e.rotation);
        line += buffer;
    }
    if (!(e.rotation3D == Vec3())) {
        std::snprintf(buffer, sizeof buffer, " rotation3D=(%g,%g,%g)", e.rotation3D.x,
                      e.rotation3D.y, e.rotation3D.z);
        line += buffer;
    }
    if (e.clipped) {
        std::snprintf(buffer, sizeof buffer, " clip=(%g,%g %gx%g)", e.clip.origin.x,
                      e.clip.origin.y, e.clip.size.width, e.clip.size.height);
        line += buffer;
    }
    if (!e.content.empty()) line += " " + e.content;
    return line;
}

Node* Screen::find(const std::vector<int>& tagPath) {
    return find(Director::getInstance()->getRunningScene(), tagPath);
}

Node* Screen::find(Node* root, const std::vector<int>& tagPath) {
    Node* node = root;
    // An empty path gives the root itself; a tag without a child ends the walk with null.
    for (int tag : tagPath) {
        if (!node) break;
        node = node->getChildByTag(tag);
    }
    return node;
}

Node* Screen::findIf(const std::function<bool(Node*)>& predicate) {
    std::vector<Node*> found = searchScreen(roots(), predicate, false);
    return found.empty() ? nullptr : found.front();
}

std::vector<Node*> Screen::findAll(const std::function<bool(Node*)>& predicate) {
    return searchScreen(roots(), predicate, true);
}

Node* Screen::findByContent(const std::string& key, const std::string& value) {
    // With key text and value a, the content alttext="a" text="a" is first hit at 3, after a t,
    // and refused; the search goes on from 4 and accepts the hit at 12, after a space.
    std::string field = key + "=\"" + value + "\"";
    return findIf([&](Node* node) {
        std::string content = node->describeContent();
        // A whole field: at the start or after a space, so text="a" does not match alttext="a".
        for (size_t at = content.find(field); at != std::string::npos;
             at = content.find(field, at + 1))
            if (at == 0 || content[at - 1] == ' ') return true;
        return false;
    });
}

bool Screen::tap(const Vec2& point) {
    // The result tells only whether the touch's beginning was claimed; the end is sent either way,
    // so no touch 0 is left open.
    bool claimed = dispatcher()->dispatchTouchBegan(0, point);
    dispatcher()->dispatchTouchEnded(0, point);
    return claimed;
}

Vec2 Screen::centreOf(const Node* node) {
    Rect box = node->getWorldBoundingBox();
    return Vec2(box.getMidX(), box.getMidY());
}

bool Screen::tapNode(const Node* node) {
    // A null node gives false and sends no touch. The point goes through the normal dispatch, so
    // the claim may come from another node's listener.
    return node && tap(centreOf(node));
}

void Screen::drag(const std::vector<Vec2>& path) {
    if (path.empty()) return;
    dispatcher()->dispatchTouchBegan(0, path.front());
    // Starts at 1, as the first point was sent as the beginning. The last point is sent both as a
    // move and as the end; a path of one point has no moves.
    for (size_t i = 1; i < path.size(); ++i) dispatcher()->dispatchTouchMoved(0, path[i]);
    dispatcher()->dispatchTouchEnded(0, path.back());
}

void Screen::pressKey(KeyCode key) {
    dispatcher()->dispatchKeyReleased(key);
}

}  // namespace engine
