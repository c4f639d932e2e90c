#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ActionInterval.h"

namespace engine {

class Action;
class Node;
struct ActionFadeRun;

// The actions of one target in the order they were run. Most targets run one or two at a
// time: those stay in place, so a fresh record needs no room of its own.
class ActionList {
  public:
    ActionList() = default;
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;
    ~ActionList() {
        if (_data != _inPlace) delete[] _data;
    }

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    Action** data() { return _data; }
    Action*& operator[](size_t i) { return _data[i]; }
    Action* operator[](size_t i) const { return _data[i]; }
    Action** begin() { return _data; }
    Action** end() { return _data + _size; }
    Action* const* begin() const { return _data; }
    Action* const* end() const { return _data + _size; }

    void push_back(Action* action) {
        if (_size == _capacity) grow();
        _data[_size++] = action;
    }
    // Drops [from, end()).
    void eraseFrom(Action** from) { _size = size_t(from - _data); }
    void clear() { _size = 0; }

  private:
    void grow();

    static constexpr size_t kInPlace = 2;
    Action* _inPlace[kInPlace] = {};
    Action** _data = _inPlace;
    size_t _size = 0;
    size_t _capacity = kInPlace;
};

// The actions one target runs; the target holds it while it runs any.
struct ActionManagerEntry {
    Node* target = nullptr;
    ActionList actions;  // retained; nullptr where one was removed
    size_t live = 0;     // actions that are not nullptr
    bool removed = false;
    ActionFadeRun* run = nullptr;  // the run its plain fades step in
    bool beside = false;           // in a run, runs a settling bounce beside its fades
    uint64_t order = 0;            // its place in the list, kept when it leaves it
    bool parked = false;           // runs a held pulse only, out of the list, its frames logged

    // Hundreds of targets start fading at a spin's start: entries come from a pool of their own.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);
};

// Plain fades run one after the other within a frame with one duration, their targets running
// nothing else but settling bounces: the targets follow one another in the manager's list and
// nothing that calls back steps between them, so one clock steps them all in their place and
// each opacity is written when read. The bounces step in their own target's place.
struct ActionFadeRun {
    FadeClock clock;
    uint64_t firstFrame = 0;
    float duration = 0;
    uint64_t frame = 0;                        // the frame it last stepped in
    bool stalled = false;                      // a member's target left the running tree
    bool beside = false;                       // a member runs a bounce: each is visited
    std::vector<ActionManagerEntry*> members;  // in the list's order
};

// Runs the actions of nodes in the first phase of each frame: targets in the order
// their first action started, each target's actions in the order they were run.
// Actions of a node that is not running stand still. A newly run action is first
// stepped in the next frame, never at once.
class ActionManager {
  public:
    ~ActionManager();

    void addAction(Action* action, Node* target);
    // A fresh plain fade (FadeIn, FadeOut) on each target in turn, as addAction of a created
    // one on each would run them; the manager takes their first reference, not the release pool.
    template <class Fade, class Targets>
    void runFades(const Targets& targets, float duration) {
        ActionFadeRun* joined = nullptr;
        for (Node* target : targets) joined = addFade(Fade::make(duration), target, joined);
    }
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    // removeAllActionsFromTarget of each in turn, the list closed up once after the last.
    template <class Targets>
    void removeAllActionsFromTargets(const Targets& targets) {
        bool stopped = false;
        for (const Node* target : targets) stopped |= stopTarget(target);
        if (stopped && !_updating) compact();
    }
    void removeActionByTag(int tag, const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t totalActions() const;

    void beginFrame() { ++_frame; }
    // The target left the running tree: its actions stand still from now on.
    void targetStopped(const Node* target);
    void update(float dt);

    // Plain fades stepped inline (the default) or through their virtual step; the two give
    // the same values frame by frame.
    static void setPlainFadesInline(bool inlined);
    static bool arePlainFadesInline();
    // The reels' settling bounces stepped inline (the default) or through the virtual chain; the
    // two give the same values frame by frame.
    static void setPlainBouncesInline(bool inlined);
    static bool arePlainBouncesInline();
    // Targets that run only a pulse holding its scale left out of the frame's walk (the default),
    // their frames logged, or visited every frame; the two give the same values.
    static void setHeldPulsesParked(bool parked);
    static bool areHeldPulsesParked();

  private:
    using Entry = ActionManagerEntry;

    Entry* entryOf(const Node* target) const;
    // The entry of a target that runs nothing yet, last in the list.
    Entry* newEntry(Node* target);
    // A fade whose reference it takes; it has not started. `joined`: the run the fade made just
    // before joined, which the next of its kind joins as well. The run this one joined, if any.
    ActionFadeRun* addFade(FadeTo* fade, Node* target, ActionFadeRun* joined);
    // A fresh target's plain fade joins the run of the target before it, or starts one.
    void joinRun(Entry& entry, FadeTo* fade);
    // A fade removed from a member; a member without fades leaves, the others keep their order.
    void leaveRun(Entry& entry, size_t slot);
    // A member's fades back to their own time; the last writes what it shows by now.
    void unshare(Entry& entry);
    // A member that runs another action beside its fades goes on stepping them on their own.
    void separate(Entry& entry);
    // The members from `from` on go on as a run of their own, on a copy of the clock.
    void splitRun(ActionFadeRun& run, size_t from);
    // A member that runs a settling bounce beside its fades: visited in the frame's walk.
    void setBeside(Entry& entry);
    // Every member back to stepping on its own, with the time the run gave it.
    void dissolve(ActionFadeRun& run);
    // One frame of the run in its first member's place; false when a member stands still,
    // which dissolves the run.
    bool stepRun(ActionFadeRun& run, float dt);
    void finishRun(ActionFadeRun& run);
    // A fresh run, from the spares where one is left.
    ActionFadeRun* newRun(uint64_t firstFrame, float duration);
    void dropRun(ActionFadeRun& run);
    void detach(Entry& entry, size_t slot);
    // An action that ended: stopped and let go.
    void finish(Entry& entry, size_t slot);
    void dropIfEmpty(Entry& entry, bool closeUp = true);
    void drop(Entry& entry, bool closeUp);
    // An emptied entry out of the list at once, when nothing else has to be compacted.
    void dropAlone(Entry& entry);
    // A removed entry kept, with its list's room, for the next target.
    void toSpare(std::unique_ptr<Entry> entry);
    // removeAllActionsFromTarget; without closeUp the list is left for the caller to close up.
    // False when the target ran nothing.
    bool stopTarget(const Node* target, bool closeUp = false);
    // A parked target back in the list in its place, its pulse with the frames it is due.
    void unpark(Entry& entry);
    // Every parked pulse settled, so that the log starts afresh.
    void trimLog();
    void compact();

    std::vector<std::unique_ptr<Entry>> _order;
    // Entries of targets that ran out of actions, kept with their lists' room for the next.
    std::vector<std::unique_ptr<Entry>> _spare;
    std::vector<std::unique_ptr<ActionFadeRun>> _runs;
    // Runs that ended, kept with their members' room.
    std::vector<std::unique_ptr<ActionFadeRun>> _spareRuns;
    // Targets left out of the walk, in no order.
    std::vector<std::unique_ptr<Entry>> _parked;
    FrameLog _log;
    uint64_t _nextOrder = 0;
    // Parked targets put back in the list while it is walked: before the one stepped, and all.
    size_t _backBefore = 0;
    size_t _back = 0;
    uint64_t _frame = 0;
    int _updating = 0;
    // Slots emptied, entries removed and targets parked since the last compact: its work.
    size_t _holes = 0;
};

}  // namespace engine
