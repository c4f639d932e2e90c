#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

// The actions one target runs; the target holds it while it runs any.
struct ActionManagerEntry {
    Node* target = nullptr;
    std::vector<Action*> actions;  // retained; nullptr where one was removed
    size_t live = 0;               // actions that are not nullptr
    bool removed = false;
};

// Runs the actions of nodes in the first phase of each frame: targets in the order
// their first action started, each target's actions in the order they were run.
// Actions of a node that is not running stand still. A newly run action is first
// stepped in the next frame, never at once.
class ActionManager {
  public:
    ~ActionManager();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t totalActions() const;

    void beginFrame() { ++_frame; }
    void update(float dt);

    // Plain fades stepped inline (the default) or through their virtual step; the two give
    // the same values frame by frame.
    static void setPlainFadesInline(bool inlined);
    static bool arePlainFadesInline();

  private:
    using Entry = ActionManagerEntry;

    Entry* entryOf(const Node* target) const;
    void detach(Entry& entry, size_t slot);
    // An action that ended: stopped and let go.
    void finish(Entry& entry, size_t slot);
    void dropIfEmpty(Entry& entry);
    void compact();

    std::vector<std::unique_ptr<Entry>> _order;
    // Entries of targets that ran out of actions, kept with their lists' room for the next.
    std::vector<std::unique_ptr<Entry>> _spare;
    uint64_t _frame = 0;
    int _updating = 0;
    bool _holes = false;  // a list holds a nullptr or an entry was removed: compact has work
};

}  // namespace engine
