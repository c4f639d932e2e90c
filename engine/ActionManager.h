#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/DeferredOpacity.h"
#include "engine/FrameCount.h"

namespace engine {

class Action;
class Node;
struct ActionFadeRun;
struct ActionFadeBatch;
struct ActionFadeMember;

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
    ActionFadeRun* run = nullptr;      // the run its plain fades step in
    bool beside = false;               // in a run, runs a settling bounce beside its fades
    uint64_t order = 0;                // its place in the list, kept when it leaves it
    bool parked = false;               // runs a held pulse only, out of the list, its frames logged
    bool waits = false;                // parked with a settling bounce only, until the bounce's end
    ActionFadeBatch* batch = nullptr;  // the batch it holds the place of; no target then
    ActionFadeMember* member = nullptr;  // its target's fades, still in their batch, beside it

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

// A target whose plain fade stands in a batch, with no entry nor action of its own: the manager
// knows the target (its `_actionsIn`) but holds no entry for it, and the member is what holds
// its opacity until read.
struct ActionFadeMember final : DeferredOpacity {
    ActionFadeBatch* batch = nullptr;
    Node* target = nullptr;  // nullptr once it left the batch
    uint64_t steps = 0;      // the clock's steps when the target's opacity was last written
    // The fade that writes the opacity: the batch's, or the one stacked on it.
    uint8_t start = 0;
    uint8_t to = 0;
    FadeTo* (*make)(float) = nullptr;  // the fade it stands for
    // A second fade of the batch's time stacked on the batch's own, which started at firstStart.
    FadeTo* (*stacked)(float) = nullptr;
    uint8_t firstStart = 0;
    void settleOpacity() override;
};

// A batch's members where they stay: the room is given before the first comes and never
// grows, so that the targets may hold their members' addresses.
class ActionFadeMembers {
  public:
    size_t size() const { return _size; }
    size_t capacity() const { return _capacity; }
    ActionFadeMember* data() { return _data.get(); }
    ActionFadeMember& operator[](size_t i) { return _data[i]; }
    const ActionFadeMember& operator[](size_t i) const { return _data[i]; }
    ActionFadeMember* begin() { return _data.get(); }
    ActionFadeMember* end() { return _data.get() + _size; }
    const ActionFadeMember* begin() const { return _data.get(); }
    const ActionFadeMember* end() const { return _data.get() + _size; }
    // Room for at least `room`; only while empty.
    void reserve(size_t room) {
        if (room <= _capacity) return;
        _data = std::make_unique<ActionFadeMember[]>(room);
        _capacity = room;
    }
    // The next one, where there is room.
    ActionFadeMember& add() { return _data[_size++]; }
    // The next `count`, written in place, where there is room.
    void extend(size_t count) { _size += count; }
    // Drops those from `size` on.
    void shrink(size_t size) { _size = size; }
    void clear() { _size = 0; }
    // A copy of [first, last), into empty room.
    void assign(const ActionFadeMember* first, const ActionFadeMember* last) {
        reserve(size_t(last - first));
        _size = size_t(std::copy(first, last, _data.get()) - _data.get());
    }

  private:
    std::unique_ptr<ActionFadeMember[]> _data;
    size_t _size = 0;
    size_t _capacity = 0;
};

// The plain fades one runFades call starts on fresh running targets, one after the other in the
// list: one clock, one place in the list (an entry that holds it), the members' places reserved
// next to it. A member faded again before the batch's first step holds the second fade too. A
// member anything asks about beyond its count, or gives another action, becomes the fades and
// entry it stands for, in its place; stopped, it only leaves.
struct ActionFadeBatch {
    FadeClock clock;
    uint64_t firstFrame = 0;
    float duration = 0;
    uint64_t frame = 0;       // the frame it last stepped in
    uint64_t firstOrder = 0;  // the place of members[0]; the others follow it
    size_t live = 0;          // members still in
    ActionManagerEntry* holder = nullptr;
    ActionFadeMembers members;  // in order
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
        const size_t count = size_t(std::size(targets));
        if (count > 0 && areFadesBatched()) {
            const BatchStart start = {duration, Fade::kOpacity, &makeFade<Fade>, count};
            // While one is set, nothing took a place since its last member: a fresh target goes
            // next in it where there is room.
            ActionFadeBatch* batch = nullptr;
            auto at = std::begin(targets);
            const auto end = std::end(targets);
            while (at != end) {
                auto* target = *at;
                if (!isFresh(target)) {
                    if (stacksOnMember(target, start)) {
                        at = stackOnMembers(start, at, end);
                        continue;
                    }
                    batch = joinBatch(start, target, batch);
                    ++at;
                    continue;
                }
                if (!batch || batch->members.size() == batch->members.capacity())
                    batch = batchFor(start);
                at = addMembers(*batch, start, at, end);
            }
            return;
        }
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

    // The target left the running tree: its actions stand still from now on.
    void targetStopped(const Node* target);
    void update(float dt) {
        if (_updating != 0) {
            updateWithin(dt);
            return;
        }
        // Before the walk begins, so that it finds them in its list.
        if (_waitCount != 0 && (dt != _waitDt || _log.end + 1 >= _wakeFirst)) {
            if (_order.empty() && dt == _waitDt && areWokenBouncesQuick() && endedWokenBounces(dt))
                return;
            wakeDue(dt);
        }
        ++_updating;
        logFrame(dt);
        // Many frames have nothing in the walk, and most of a spin's start one batch alone: they
        // end here, without its set-up.
        if (const size_t entries = _order.size(); entries <= 1) {
            if (entries == 0) {
                endUpdate();
                return;
            }
            if (steppedLoneBatch(dt)) return;
        }
        walk(dt, true);
    }

    // Plain fades stepped inline (the default) or through their virtual step; the two give
    // the same values frame by frame.
    static void setPlainFadesInline(bool inlined);
    static bool arePlainFadesInline();
    // The plain fades of one runFades call held as one batch (the default, with fades inline)
    // or made one by one; the two give the same values, counts and ends frame by frame.
    static void setFadesBatched(bool batched);
    static bool areFadesBatched();
    // The reels' settling bounces stepped inline (the default) or through the virtual chain; the
    // two give the same values frame by frame.
    static void setPlainBouncesInline(bool inlined);
    static bool arePlainBouncesInline();
    // Targets that run only a pulse holding its scale left out of the frame's walk (the default),
    // their frames logged, or visited every frame; the two give the same values.
    static void setHeldPulsesParked(bool parked);
    static bool areHeldPulsesParked();
    // Targets that run only a settling bounce counting frames of one length left out of the
    // frame's walk until its end frame or until anything touches it (the default), or visited
    // every frame; the two give the same values, counts and ends.
    static void setBouncesParked(bool parked);
    static bool areBouncesParked();
    // A frame whose list holds one batch of fades and nothing else steps it without the walk
    // (the default), or walks the list; the two give the same values, counts and ends.
    static void setLoneBatchesQuick(bool quick);
    static bool areLoneBatchesQuick();
    // An outer frame whose list is empty steps the waiting bounces due in it without putting
    // them back in the list to walk it (the default), or walks them; the two give the same
    // values, counts and ends.
    static void setWokenBouncesQuick(bool quick);
    static bool areWokenBouncesQuick();
    // A parked bounce's target was read or given another owner of its place: back in the walk.
    void wakeBounce(const Node* target);

  private:
    using Entry = ActionManagerEntry;

    // A pulse's frames settle in one go once a log holds this many.
    static constexpr uint64_t kLoggedFrames = 3600;

    struct BatchStart {
        float duration;
        uint8_t to;
        FadeTo* (*make)(float);
        size_t count;
    };
    template <class Fade>
    static FadeTo* makeFade(float duration) {
        return Fade::make(duration);
    }

    Entry* entryOf(const Node* target) const;
    // The entry of a target that runs nothing yet, last in the list.
    Entry* newEntry(Node* target);
    // A fade whose reference it takes; it has not started. `joined`: the run the fade made just
    // before joined, which the next of its kind joins as well. The run this one joined, if any.
    ActionFadeRun* addFade(FadeTo* fade, Node* target, ActionFadeRun* joined);
    // A batch member yet to step, with its time and one fade so far, holds this one too: it
    // stacks on the first and writes the opacity from now on. Its batch has not stepped, so what
    // it shows is its own. False, with nothing done, for any other target.
    template <class Target>
    bool stacksOnMember(Target* target, const BatchStart& start) {
        if (!target || target->_actionsIn != this || target->_actions) return false;
        auto& member = *static_cast<ActionFadeMember*>(target->_opacityBy);
        const ActionFadeBatch& its = *member.batch;
        if (member.stacked || its.clock.steps != 0 || its.firstFrame != _frame + 1 ||
            its.duration != start.duration)
            return false;
        stackOn(member, target, start);
        return true;
    }
    // The member's second fade, stacked on its first from the target's opacity now.
    template <class Target>
    static void stackOn(ActionFadeMember& member, const Target* target, const BatchStart& start) {
        member.firstStart = member.start;
        member.start = target->_opacity;
        member.to = start.to;
        member.stacked = start.make;
    }
    // After `at`, which stacked on its member, those that follow it in the same batch stack too
    // as far as each is such a member yet to hold a second fade: the batch's checks held for the
    // first hold for them. Where it stopped.
    template <class It>
    It stackOnMembers(const BatchStart& start, It at, const It end) {
        const ActionFadeBatch* its = static_cast<ActionFadeMember*>((*at)->_opacityBy)->batch;
        for (++at; at != end; ++at) {
            auto* target = *at;
            if (!target || target->_actionsIn != this || target->_actions) break;
            auto& member = *static_cast<ActionFadeMember*>(target->_opacityBy);
            if (member.batch != its || member.stacked) break;
            stackOn(member, target, start);
        }
        return at;
    }
    // A target's fade in the batch, or as addFade makes it where it is no fresh running target;
    // the batch the next target may join.
    ActionFadeBatch* joinBatch(const BatchStart& start, Node* target, ActionFadeBatch* batch);
    // A running target that runs nothing and holds its own opacity.
    template <class Target>
    static bool isFresh(const Target* target) {
        return target && !target->_actionsIn && target->_running && !target->_opacityBy;
    }
    // A member's place filled for a fresh target, its opacity at start given.
    template <class Target>
    void fillMember(ActionFadeMember& member, ActionFadeBatch& batch, const BatchStart& start,
                    Target* target, uint8_t opacity) {
        member.batch = &batch;
        member.target = target;
        member.steps = 0;
        member.start = opacity;
        member.to = start.to;
        member.make = start.make;
        member.stacked = nullptr;
        target->_actionsIn = this;
        target->_actions = nullptr;
        target->deferOpacity(&member);
    }
    // A fresh target, its opacity at start given, in the batch's next place.
    template <class Target>
    void addMember(ActionFadeBatch& batch, const BatchStart& start, Target* target,
                   uint8_t opacity) {
        fillMember(batch.members.add(), batch, start, target, opacity);
        ++batch.live;
        ++_nextOrder;
    }
    // addMember of the fresh targets from `at` (one at least) on, as far as the batch has room,
    // in one pass: nothing is asked of the manager or the batch between two. Where it stopped.
    template <class It>
    It addMembers(ActionFadeBatch& batch, const BatchStart& start, It at, const It end) {
        ActionFadeMember* const first = batch.members.end();
        ActionFadeMember* const last = batch.members.data() + batch.members.capacity();
        ActionFadeMember* member = first;
        do {
            auto* target = *at;
            fillMember(*member, batch, start, target, target->_opacity);
            ++member;
            ++at;
        } while (at != end && member != last && isFresh(*at));
        const size_t added = size_t(member - first);
        batch.members.extend(added);
        batch.live += added;
        _nextOrder += added;
        return at;
    }
    // The batch a fresh target's fade joins when the one it went on with cannot take it.
    ActionFadeBatch* batchFor(const BatchStart& start);
    // The batch may take the next place.
    bool takesNext(const ActionFadeBatch& batch) const;
    ActionFadeBatch* newBatch(const BatchStart& start);
    // A batch from the spares where one is left, with its members' room.
    ActionFadeBatch* takeBatch();
    // A target of this manager without an entry stands in a batch.
    bool isBatched(const Node* target) const;
    // The member that holds a batched target's opacity.
    static ActionFadeMember& memberOf(const Node* target);
    // The entry of a target that runs anything, a batch member first made the fade and entry it
    // stands for.
    Entry* entryFor(const Node* target);
    // entryOf, its fades beside it in a batch first made the fades and run they stand for.
    Entry* ownEntryOf(const Node* target);
    // A batch member's entry, for a bounce beside its fade, in its place.
    Entry* besideMember(ActionFadeMember& member);
    // The first of the two entries stands before the second in the list.
    bool standsBefore(const Entry& first, const Entry& second);
    // A member becomes its fade on a run of its own, in its place; the members after it go on as
    // a batch of their own after it.
    Entry* unbatch(ActionFadeMember& member);
    // A member stopped: what it shows by now written, and it leaves the batch.
    void leaveBatch(ActionFadeMember& member);
    // The fades its members hold.
    static size_t batchedActions(const ActionFadeBatch& batch);
    void stepBatch(ActionFadeBatch& batch, float dt);
    // An outer frame whose list holds one entry: where it holds a batch, the walk's work for it
    // done and the frame ended. False, with nothing done, for any other.
    bool steppedLoneBatch(float dt);
    void finishBatch(ActionFadeBatch& batch);
    void dropBatch(ActionFadeBatch& batch);
    // A target that runs a settling bounce and nothing the walk steps but it: the bounce stepped
    // as the walk steps it. False, with nothing done, for any other.
    bool steppedBounceOnly(Entry& entry, float dt);
    // An entry from the spares, not yet in the list.
    std::unique_ptr<Entry> spareEntry();
    // An entry of this order goes after every one in the list.
    bool goesLast(uint64_t order) const { return _order.empty() || _order.back()->order < order; }
    // An entry put in the list in its place by order, in the walk too.
    void insertInPlace(std::unique_ptr<Entry> entry);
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
    // unpark but for finding it: out of parking, and from `from`'s slot back in the list.
    void leaveParking(Entry& entry);
    void backInList(std::vector<std::unique_ptr<Entry>>& from, size_t at);
    // Every parked pulse settled, so that the log starts afresh.
    void trimLog();
    // After a target's bounce stepped: it waits out of the walk where it only counts frames.
    void parkBounce(Entry& entry, float dt);
    // At a frame's start: the waiting bounces that end in it, or see a frame of another length,
    // back in the list.
    void wakeDue(float dt);
    // An outer frame with an empty list and waiting bounces, all counting frames of its length:
    // the frame that wakeDue and the walk would give them, in their order, those that end going
    // to the spares at once. False, with nothing done, where bounces step through their chain.
    [[gnu::noinline]] bool endedWokenBounces(float dt);
    void compact();
    // update's walk of the list, the log given the frame; `outer`: no walk encloses it.
    [[gnu::noinline]] void walk(float dt, bool outer);
    // The parked pulses take this frame from the log.
    void logFrame(float dt) {
        if (_parked.empty()) {
            _log.rows.clear();
            _log.first = _log.end;
        } else if (_log.end - _log.first >= kLoggedFrames) {
            trimLog();
        }
        _log.add(dt);
    }
    // A batch not yet stepped in this frame, and begun, takes its step.
    void stepIfDue(ActionFadeBatch& batch, float dt) {
        if (batch.frame != _frame && batch.firstFrame <= _frame) stepBatch(batch, dt);
    }
    // A frame's walk over: the list closed up once the outermost one ends.
    void endUpdate() {
        --_updating;
        if (!_updating && _holes) compact();
    }
    // A frame run by a callback inside the walk: the walk under way keeps its own marks.
    [[gnu::noinline]] void updateWithin(float dt);
    // An entry put back in the list: the walks under way step past it or reach it.
    void noteBack(uint64_t order);

    std::vector<std::unique_ptr<Entry>> _order;
    // Entries of targets that ran out of actions, kept with their lists' room for the next.
    std::vector<std::unique_ptr<Entry>> _spare;
    std::vector<std::unique_ptr<ActionFadeRun>> _runs;
    // Runs that ended, kept with their members' room.
    std::vector<std::unique_ptr<ActionFadeRun>> _spareRuns;
    // Targets left out of the walk, in no order.
    std::vector<std::unique_ptr<Entry>> _parked;
    // Of them, those waiting with a bounce, all counting frames of _waitDt.
    std::vector<std::unique_ptr<Entry>> _waiting;
    // Of them, those endedWokenBounces steps, kept for its room.
    std::vector<std::unique_ptr<Entry>> _woken;
    size_t _waitCount = 0;  // bounces parked, in the list or not yet
    float _waitDt = 0;
    uint64_t _wakeFirst = 0;  // no waiting bounce is due before this frame of the log
    // Every batch made; those not in use are kept with their members' room.
    std::vector<std::unique_ptr<ActionFadeBatch>> _batches;
    std::vector<ActionFadeBatch*> _spareBatches;
    ActionFadeBatch* _lastBatch = nullptr;  // the batch made last, which the next call may go on
    FrameLog _log;
    uint64_t _nextOrder = 0;
    // Parked targets put back in the list while it is walked: before the one stepped, and all.
    size_t _backBefore = 0;
    size_t _back = 0;
    // Those marks, and how far each went, of the walks a callback's frame runs inside.
    struct WalkMarks {
        size_t backBefore;
        size_t back;
        uint64_t stepping;
    };
    std::vector<WalkMarks> _outerWalks;
    // The main loop's frame.
    static constexpr const uint64_t& _frame = FrameCount::frames;
    int _updating = 0;
    // Slots emptied, entries removed and targets parked since the last compact: its work.
    size_t _holes = 0;
};

}  // namespace engine
