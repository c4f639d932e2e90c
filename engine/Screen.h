#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/ScreenEntry.h"
#include "engine/Types.h"

namespace engine {

class Node;

// Reads the screen and plays the player's fingers, for tests and the host.
//
// The screen is the running scene, then the notification node above it. A dump lists
// a node before its children and the children in drawing order. Finders walk in the
// same order; content finders match describeContent() fields written as key="value".
class Screen {
  public:
    static std::vector<ScreenEntry> dump();
    static std::vector<ScreenEntry> dump(Node* root);
    // The dump as text, indented two spaces per depth.
    static std::vector<std::string> lines();
    static std::vector<std::string> lines(Node* root);
    static std::string describe(const ScreenEntry& entry);

    // Follows tags down from the running scene (or root): the first child with the
    // first tag, then its first child with the next, and so on; nullptr when absent.
    static Node* find(const std::vector<int>& tagPath);
    static Node* find(Node* root, const std::vector<int>& tagPath);
    static Node* findIf(const std::function<bool(Node*)>& predicate);
    static std::vector<Node*> findAll(const std::function<bool(Node*)>& predicate);
    static Node* findByContent(const std::string& key, const std::string& value);
    static Node* findByText(const std::string& text) { return findByContent("text", text); }
    static Node* findByImage(const std::string& name) { return findByContent("image", name); }

    // Finger 0 goes down and up at a design point; answers whether a listener claimed it.
    static bool tap(const Vec2& point);
    // A tap on the centre of the node's world box.
    static bool tapNode(const Node* node);
    static Vec2 centreOf(const Node* node);
    // Finger 0 goes down at the first point, moves through the others, comes up at the last.
    static void drag(const std::vector<Vec2>& path);
    static void pressKey(KeyCode key);

  private:
    static std::vector<Node*> roots();
};

}  // namespace engine
