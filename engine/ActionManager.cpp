#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/ActionEase.h"
#include "engine/BlockPool.h"
#include "engine/Node.h"

namespace engine {

namespace {

bool& plainFadesInline() {
    static bool inlined = true;
    return inlined;
}

bool& plainBouncesInline() {
    static bool inlined = true;
    return inlined;
}

bool& fadesBatched() {
    static bool batched = true;
    return batched;
}

bool& heldPulsesParked() {
    static bool parked = true;
    return parked;
}

bool& bouncesParked() {
    static bool parked = true;
    return parked;
}

bool& loneBatchesQuick() {
    static bool quick = true;
    return quick;
}

bool& wokenBouncesQuick() {
    static bool quick = true;
    return quick;
}

// The members a batch has room for at least.
constexpr size_t kBatchRoom = 256;

// A run member's fade, not a bounce beside it.
bool isFadeAt(const ActionManagerEntry& entry, size_t slot) {
    return entry.actions[slot] && entry.actions[slot]->isPlainFade();
}

// The last fade of a run member: the one that writes its target's opacity.
size_t lastSlot(const ActionManagerEntry& entry) {
    size_t slot = entry.actions.size() - 1;
    while (!isFadeAt(entry, slot)) --slot;
    return slot;
}

// Where a member is in its run; most often the last.
size_t memberIndex(const ActionFadeRun& run, const ActionManagerEntry& entry) {
    size_t at = run.members.size() - 1;
    while (run.members[at] != &entry) --at;
    return at;
}

// Where an entry of this order stands, or would stand, in a list kept by order.
std::vector<std::unique_ptr<ActionManagerEntry>>::iterator placeOf(
    std::vector<std::unique_ptr<ActionManagerEntry>>& entries, uint64_t order) {
    return std::lower_bound(
        entries.begin(), entries.end(), order,
        [](const std::unique_ptr<ActionManagerEntry>& e, uint64_t o) { return e->order < o; });
}

// One more kept last in `live`: a spare with its room where one is left, a new one otherwise.
template <class T>
T* takeSpare(std::vector<std::unique_ptr<T>>& live, std::vector<std::unique_ptr<T>>& spare) {
    if (spare.empty()) {
        live.push_back(std::make_unique<T>());
    } else {
        live.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    return live.back().get();
}

}  // namespace

void ActionList::grow() {
    auto* larger = new Action*[_capacity * 2];
    std::copy(_data, _data + _size, larger);
    if (_data != _inPlace) delete[] _data;
    _data = larger;
    _capacity *= 2;
}

void* ActionManagerEntry::operator new(size_t) {
    return BlockPool<ActionManagerEntry>::take();
}

void ActionManagerEntry::operator delete(void* block, size_t) {
    BlockPool<ActionManagerEntry>::give(block);
}

void ActionManager::setPlainFadesInline(bool inlined) {
    plainFadesInline() = inlined;
}

bool ActionManager::arePlainFadesInline() {
    return plainFadesInline();
}

void ActionManager::setPlainBouncesInline(bool inlined) {
    plainBouncesInline() = inlined;
}

bool ActionManager::arePlainBouncesInline() {
    return plainBouncesInline();
}

void ActionManager::setFadesBatched(bool batched) {
    fadesBatched() = batched;
}

bool ActionManager::areFadesBatched() {
    return fadesBatched() && plainFadesInline();
}

void ActionManager::setHeldPulsesParked(bool parked) {
    heldPulsesParked() = parked;
}

bool ActionManager::areHeldPulsesParked() {
    return heldPulsesParked();
}

void ActionManager::setBouncesParked(bool parked) {
    bouncesParked() = parked;
}

bool ActionManager::areBouncesParked() {
    return bouncesParked();
}

void ActionManager::setLoneBatchesQuick(bool quick) {
    loneBatchesQuick() = quick;
}

bool ActionManager::areLoneBatchesQuick() {
    return loneBatchesQuick();
}

void ActionManager::setWokenBouncesQuick(bool quick) {
    wokenBouncesQuick() = quick;
}

bool ActionManager::areWokenBouncesQuick() {
    return wokenBouncesQuick();
}

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::entryOf(const Node* target) const {
    return target && target->_actionsIn == this ? target->_actions : nullptr;
}

inline bool ActionManager::isBatched(const Node* target) const {
    return target && target->_actionsIn == this && !target->_actions;
}

inline ActionFadeMember& ActionManager::memberOf(const Node* target) {
    return *static_cast<ActionFadeMember*>(target->_opacityBy);
}

ActionManager::Entry* ActionManager::entryFor(const Node* target) {
    if (!target || target->_actionsIn != this) return nullptr;
    if (Entry* entry = target->_actions) {
        if (entry->member) unbatch(*entry->member);
        return entry;
    }
    return unbatch(memberOf(target));
}

ActionManager::Entry* ActionManager::ownEntryOf(const Node* target) {
    Entry* entry = entryOf(target);
    if (entry && entry->member) unbatch(*entry->member);
    return entry;
}

ActionManager::Entry* ActionManager::besideMember(ActionFadeMember& member) {
    const ActionFadeBatch& batch = *member.batch;
    const uint64_t order = batch.firstOrder + size_t(&member - batch.members.begin());
    // Most often it goes last, beside the member made last: taken from the spares in its slot.
    Entry* entry;
    if (goesLast(order)) {
        entry = takeSpare(_order, _spare);
    } else {
        std::unique_ptr<Entry> made = spareEntry();
        entry = made.get();
        _order.insert(placeOf(_order, order), std::move(made));
    }
    entry->target = member.target;
    entry->order = order;
    entry->member = &member;
    member.target->_actions = entry;
    noteBack(order);
    return entry;
}

inline void ActionManager::dropIfEmpty(Entry& entry, bool closeUp) {
    if (!entry.removed && entry.live == 0) drop(entry, closeUp);
}

inline ActionManager::Entry* ActionManager::newEntry(Node* target) {
    Entry* entry = takeSpare(_order, _spare);
    entry->target = target;
    entry->order = _nextOrder++;
    target->_actionsIn = this;
    target->_actions = entry;
    return entry;
}

namespace {

// A fade of this first frame and duration starts on the run's clock: the run has not stepped.
[[gnu::always_inline]] inline bool takesFade(const ActionFadeRun& run, uint64_t firstFrame,
                                             float duration) {
    return run.clock.steps == 0 && run.firstFrame == firstFrame && run.duration == duration;
}

// A frame of a shared clock, as each fade sums and compares its own time; true once done.
inline bool stepClock(FadeClock& clock, float duration, float dt) {
    clock.elapsed += dt;
    clock.done = clock.elapsed + ActionInterval::kTolerance >= duration;
    clock.t = clock.done ? 1 : float(clock.elapsed / duration);
    ++clock.steps;
    return clock.done;
}

}  // namespace

inline void ActionManager::joinRun(Entry& entry, FadeTo* fade) {
    ActionFadeRun* run = nullptr;
    if (_order.size() >= 2) {
        const Entry* before = _order[_order.size() - 2].get();
        ActionFadeRun* last = before->run;
        if (last && !before->removed && last->members.back() == before &&
            takesFade(*last, fade->getFirstFrame(), fade->getDuration()))
            run = last;
    }
    if (!run) run = newRun(fade->getFirstFrame(), fade->getDuration());
    run->members.push_back(&entry);
    entry.run = run;
    fade->shareClock(&run->clock, true);
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    // A settling bounce on a batch member steps in the member's place beside its fade, which
    // stays in the batch: nothing steps between the two that could tell. Its entry is new.
    if (isBatched(target) && plainBouncesInline() && action->isPlainBounce()) {
        Entry* entry = besideMember(memberOf(target));
        action->retain();
        action->setFirstFrame(_frame + 1);
        entry->actions.push_back(action);
        entry->live = 1;
        action->startWithTarget(target);
        return;
    }
    Entry* entry = entryFor(target);
    if (entry && entry->parked) unpark(*entry);
    const bool fade = plainFadesInline() && action->isPlainFade();
    bool stacks = false;
    if (entry && entry->run) {
        // A fade with the run's time beside a run's fade writes over it in the same place; a
        // settling bounce calls nothing back and steps in the target's place beside the run's
        // fades; any other action steps in its own place, and so must the fades before it.
        const ActionFadeRun& run = *entry->run;
        stacks = fade && takesFade(run, _frame + 1, static_cast<FadeTo*>(action)->getDuration());
        if (!stacks && plainBouncesInline() && action->isPlainBounce()) {
            setBeside(*entry);
        } else if (!stacks) {
            separate(*entry);
        }
    }
    const bool fresh = !entry;
    if (!entry) entry = newEntry(target);
    action->retain();
    action->setFirstFrame(_frame + 1);
    entry->actions.push_back(action);
    ++entry->live;
    action->startWithTarget(target);
    if (stacks) {
        static_cast<FadeTo*>(action)->shareClock(&entry->run->clock, true);
    } else if (fresh && fade && target->isRunning() && entry == _order.back().get()) {
        joinRun(*entry, static_cast<FadeTo*>(action));
    }
}

ActionFadeRun* ActionManager::addFade(FadeTo* fade, Node* target, ActionFadeRun* joined) {
    // What addAction does for a fade on a running target that runs nothing, or one that stacks
    // on a fade of a run begun in this frame with its duration, without its checks.
    const bool inlined = plainFadesInline();
    Entry* known = inlined ? entryFor(target) : nullptr;
    if (known) {
        const ActionFadeRun* run = known->run;
        if (run && takesFade(*run, _frame + 1, fade->getDuration())) {
            fade->setFirstFrame(_frame + 1);
            known->actions.push_back(fade);
            ++known->live;
            fade->startOnClock(target, &run->clock);
            return nullptr;
        }
    }
    if (!target || !inlined || known || !target->isRunning()) {
        addAction(fade, target);
        fade->release();
        return nullptr;
    }
    Entry* entry = newEntry(target);
    fade->setFirstFrame(_frame + 1);
    entry->actions.push_back(fade);
    entry->live = 1;
    if (!joined) {
        fade->FadeTo::startWithTarget(target);
        joinRun(*entry, fade);
        return entry->run;
    }
    // The entry before it is the last member of the run, made in this frame with this duration.
    fade->startOnClock(target, &joined->clock);
    joined->members.push_back(entry);
    entry->run = joined;
    return joined;
}

void ActionFadeMember::settleOpacity() {
    const FadeClock& clock = batch->clock;
    if (steps == clock.steps) return;
    steps = clock.steps;
    target->setOpacity(FadeTo::opacityAt(start, to, clock.t));
}

ActionFadeBatch* ActionManager::joinBatch(const BatchStart& start, Node* target,
                                          ActionFadeBatch* batch) {
    // A target that runs anything, or stands still, has its fade made as addFade makes it.
    if (!target || target->_actionsIn == this || !target->isRunning()) {
        addFade(start.make(start.duration), target, nullptr);
        return nullptr;
    }
    // Nothing took a place since the batch's last member, and it has room.
    if (!batch || !takesNext(*batch)) batch = batchFor(start);
    addMember(*batch, start, target, target->getOpacity());
    return batch;
}

ActionFadeBatch* ActionManager::takeBatch() {
    if (_spareBatches.empty()) {
        _batches.push_back(std::make_unique<ActionFadeBatch>());
        return _batches.back().get();
    }
    ActionFadeBatch* batch = _spareBatches.back();
    _spareBatches.pop_back();
    return batch;
}

inline bool ActionManager::takesNext(const ActionFadeBatch& batch) const {
    // Last in the list, or its last member's entry, beside which its fade runs.
    const Entry* last = _order.back().get();
    const size_t size = batch.members.size();
    return (last == batch.holder || (last->member && last->member == &batch.members[size - 1])) &&
           batch.firstOrder + size == _nextOrder && size < batch.members.capacity();
}

ActionFadeBatch* ActionManager::batchFor(const BatchStart& start) {
    // The last batch goes on where the fades of the call before, out or in, ran on the same
    // time: the batches would step one after the other, with nothing between them.
    ActionFadeBatch* last = _lastBatch;
    if (last && last->holder && takesNext(*last) && last->clock.steps == 0 &&
        last->firstFrame == _frame + 1 && last->duration == start.duration)
        return last;
    return newBatch(start);
}

ActionFadeBatch* ActionManager::newBatch(const BatchStart& start) {
    ActionFadeBatch* batch = takeBatch();
    batch->clock = FadeClock();
    batch->firstFrame = _frame + 1;
    batch->duration = start.duration;
    batch->frame = 0;
    batch->firstOrder = _nextOrder;
    batch->live = 0;
    // Room for the calls after it in the frame, as a spin's start fades its reels one by one.
    batch->members.reserve(std::max(start.count, kBatchRoom));
    Entry* holder = takeSpare(_order, _spare);
    holder->order = _nextOrder;
    holder->batch = batch;
    batch->holder = holder;
    _lastBatch = batch;
    return batch;
}

std::unique_ptr<ActionManager::Entry> ActionManager::spareEntry() {
    if (_spare.empty()) return std::make_unique<Entry>();
    std::unique_ptr<Entry> entry = std::move(_spare.back());
    _spare.pop_back();
    return entry;
}

void ActionManager::insertInPlace(std::unique_ptr<Entry> entry) {
    const uint64_t order = entry->order;
    // Most often it goes last, beside the batch member made last.
    if (goesLast(order)) {
        _order.push_back(std::move(entry));
    } else {
        _order.insert(placeOf(_order, order), std::move(entry));
    }
    noteBack(order);
}

bool ActionManager::standsBefore(const Entry& first, const Entry& second) {
    for (auto at = placeOf(_order, std::min(first.order, second.order)); at != _order.end(); ++at) {
        if (at->get() == &first) return true;
        if (at->get() == &second) return false;
    }
    return false;
}

ActionManager::Entry* ActionManager::unbatch(ActionFadeMember& member) {
    ActionFadeBatch& batch = *member.batch;
    const size_t at = size_t(&member - batch.members.data());
    const uint64_t order = batch.firstOrder + at;
    Node* target = member.target;
    // Its fade on a run of its own, on a copy of the batch's clock, as a fresh target's fade
    // would run by now.
    FadeTo* fade = member.make(batch.duration);
    fade->setFirstFrame(batch.firstFrame);
    ActionFadeRun* run = newRun(batch.firstFrame, batch.duration);
    run->clock = batch.clock;
    run->frame = batch.frame;
    // A member that runs a bounce has its entry: the fades go before the bounce, which runs
    // beside them.
    Entry* const existing = target->_actions;
    if (existing && existing->waits) unpark(*existing);
    Action* beside = nullptr;
    std::unique_ptr<Entry> made;
    Entry* entry = existing;
    if (existing) {
        beside = existing->actions[0];
        existing->actions.clear();
        existing->member = nullptr;
        existing->beside = true;
        run->beside = true;
    } else {
        made = spareEntry();
        entry = made.get();
        entry->target = target;
        entry->order = order;
    }
    if (member.stacked) {
        // The first stays on the clock under the second, which holds the opacity.
        fade->resumeOnClock(target, member.firstStart, &run->clock, member.steps);
        entry->actions.push_back(fade);
        fade = member.stacked(batch.duration);
        fade->setFirstFrame(batch.firstFrame);
    }
    fade->resumeOnClock(target, member.start, &run->clock, member.steps);
    entry->actions.push_back(fade);
    if (beside) entry->actions.push_back(beside);
    entry->live = entry->actions.size();
    entry->run = run;
    run->members.push_back(entry);
    target->_actions = entry;
    member.target = nullptr;
    --batch.live;

    size_t before = 0;
    for (size_t i = 0; i < at; ++i) before += batch.members[i].target != nullptr;
    const size_t after = batch.live - before;
    if (after == 0) {
        if (before == 0) dropBatch(batch);
        if (made) insertInPlace(std::move(made));
        return entry;
    }
    // The batch's place moves behind it where nothing stands between the two; an entry it had
    // stands after the batch's place, unless it came first.
    if (before == 0 && (!existing || standsBefore(*existing, *batch.holder))) {
        batch.holder->order = order + 1;
        if (made) insertInPlace(std::move(made));
        return entry;
    }
    // The members after it go on after it, as a batch of their own on a copy of the clock.
    ActionFadeBatch* tail = takeBatch();
    tail->clock = batch.clock;
    tail->firstFrame = batch.firstFrame;
    tail->duration = batch.duration;
    tail->frame = batch.frame;
    tail->firstOrder = order + 1;
    tail->live = after;
    tail->members.assign(batch.members.begin() + at + 1, batch.members.end());
    for (ActionFadeMember& moved : tail->members) {
        moved.batch = tail;
        if (!moved.target) continue;
        moved.target->deferOpacity(&moved);
        if (Entry* its = moved.target->_actions) its->member = &moved;
    }
    batch.members.shrink(at);
    batch.live = before;
    if (before == 0) dropBatch(batch);
    std::unique_ptr<Entry> holder = spareEntry();
    holder->order = order + 1;
    holder->batch = tail;
    tail->holder = holder.get();
    if (made) insertInPlace(std::move(made));
    insertInPlace(std::move(holder));
    return entry;
}

void ActionManager::leaveBatch(ActionFadeMember& member) {
    ActionFadeBatch& batch = *member.batch;
    Node* target = member.target;
    // As a fade stopped on a run's clock ends.
    const bool stale = member.steps != batch.clock.steps;
    member.target = nullptr;
    target->deferOpacity(nullptr);
    if (stale) target->setOpacity(FadeTo::opacityAt(member.start, member.to, batch.clock.t));
    target->_actionsIn = nullptr;
    if (--batch.live == 0) dropBatch(batch);
}

size_t ActionManager::batchedActions(const ActionFadeBatch& batch) {
    size_t n = 0;
    for (const ActionFadeMember& member : batch.members)
        if (member.target) n += member.stacked ? 2 : 1;
    return n;
}

void ActionManager::stepBatch(ActionFadeBatch& batch, float dt) {
    batch.frame = _frame;
    if (stepClock(batch.clock, batch.duration, dt)) finishBatch(batch);
}

bool ActionManager::steppedLoneBatch(float dt) {
    const Entry& only = *_order.front();
    ActionFadeBatch* batch = only.batch;
    if (!batch || only.removed || !loneBatchesQuick()) return false;
    // As the walk: the batch's end writes opacities only, which calls nothing back.
    stepIfDue(*batch, dt);
    endUpdate();
    return true;
}

void ActionManager::finishBatch(ActionFadeBatch& batch) {
    // As a run's fades end, each writing its end where it was not read at the last step; the
    // end is the fade's opacity exactly.
    const uint64_t steps = batch.clock.steps;
    for (ActionFadeMember& member : batch.members) {
        Node* target = member.target;
        if (!target) continue;
        member.target = nullptr;
        target->deferOpacity(nullptr);
        if (member.steps != steps) target->setOpacity(member.to);
        // Its bounce goes on in its entry.
        if (Entry* entry = target->_actions) {
            entry->member = nullptr;
        } else {
            target->_actionsIn = nullptr;
        }
    }
    batch.live = 0;
    dropBatch(batch);
}

void ActionManager::dropBatch(ActionFadeBatch& batch) {
    Entry* holder = batch.holder;
    holder->removed = true;
    holder->batch = nullptr;
    ++_holes;
    batch.holder = nullptr;
    batch.members.clear();
    _spareBatches.push_back(&batch);
}

void ActionManager::leaveRun(Entry& entry, size_t slot) {
    auto* fade = static_cast<FadeTo*>(entry.actions[slot]);
    const bool owner = lastSlot(entry) == slot;
    fade->leaveClock(owner);
    // The target's other fades stay in the run; the last of them takes over from the owner.
    size_t other = entry.actions.size();
    for (size_t i = 0; i < entry.actions.size(); ++i)
        if (i != slot && isFadeAt(entry, i)) other = i;
    if (other != entry.actions.size()) {
        if (owner) static_cast<FadeTo*>(entry.actions[other])->becomeOwner();
        return;
    }
    // Its bounce stays in the list: the members after it must not step before it.
    if (entry.live > 1) {
        separate(entry);
        return;
    }
    ActionFadeRun& run = *entry.run;
    entry.run = nullptr;
    entry.beside = false;
    run.members.erase(std::find(run.members.begin(), run.members.end(), &entry));
    if (run.members.empty()) dropRun(run);
}

void ActionManager::unshare(Entry& entry) {
    entry.run = nullptr;
    entry.beside = false;
    const size_t owner = lastSlot(entry);
    for (size_t slot = 0; slot <= owner; ++slot) {
        if (isFadeAt(entry, slot))
            static_cast<FadeTo*>(entry.actions[slot])->leaveClock(slot == owner);
    }
}

void ActionManager::splitRun(ActionFadeRun& run, size_t from) {
    if (from == run.members.size()) return;
    ActionFadeRun* tail = newRun(run.firstFrame, run.duration);
    tail->clock = run.clock;
    tail->frame = run.frame;
    tail->stalled = run.stalled;
    tail->beside = run.beside;
    tail->members.assign(run.members.begin() + std::ptrdiff_t(from), run.members.end());
    for (Entry* member : tail->members) {
        member->run = tail;
        for (Action* action : member->actions)
            if (action && action->isPlainFade())
                static_cast<FadeTo*>(action)->moveClock(&tail->clock);
    }
    run.members.erase(run.members.begin() + std::ptrdiff_t(from), run.members.end());
}

void ActionManager::separate(Entry& entry) {
    ActionFadeRun& run = *entry.run;
    unshare(entry);
    // The members after it would step before its other actions: they go on as a run of their
    // own.
    const size_t at = memberIndex(run, entry);
    splitRun(run, at + 1);
    run.members.pop_back();
    if (run.members.empty()) dropRun(run);
}

void ActionManager::setBeside(Entry& entry) {
    ActionFadeRun& run = *entry.run;
    // The members before it stay a run that the frame's walk passes over at once.
    if (!run.beside) {
        const size_t at = memberIndex(run, entry);
        if (at > 0) splitRun(run, at);
    }
    entry.beside = true;
    entry.run->beside = true;
}

void ActionManager::dissolve(ActionFadeRun& run) {
    for (Entry* member : run.members) unshare(*member);
    dropRun(run);
}

void ActionManager::targetStopped(const Node* target) {
    Entry* entry = entryFor(target);
    if (!entry) return;
    if (entry->run) entry->run->stalled = true;
    // Its pulse stands still: it is visited again, and parked again once it runs.
    if (entry->parked) unpark(*entry);
}

void ActionManager::unpark(Entry& entry) {
    std::vector<std::unique_ptr<Entry>>& from = entry.waits ? _waiting : _parked;
    leaveParking(entry);
    // Parked in this frame, it is still in the list.
    auto at = std::find_if(from.begin(), from.end(),
                           [&](const std::unique_ptr<Entry>& e) { return e.get() == &entry; });
    if (at != from.end()) backInList(from, size_t(at - from.begin()));
}

inline void ActionManager::leaveParking(Entry& entry) {
    entry.parked = false;
    const uint64_t due = _log.dueFor(entry.order);
    if (entry.waits) {
        entry.waits = false;
        --_waitCount;
        static_cast<EaseBackOut*>(entry.actions[0])->leaveWait(due);
    } else {
        static_cast<RepeatForever*>(entry.actions[0])->leaveLog(due);
    }
}

void ActionManager::noteBack(uint64_t order) {
    if (!_updating) return;
    ++_back;
    if (order < _log.stepping) ++_backBefore;
    for (WalkMarks& outer : _outerWalks) {
        ++outer.back;
        if (order < outer.stepping) ++outer.backBefore;
    }
}

void ActionManager::updateWithin(float dt) {
    // Woken before its walk, which finds them in its list; the walk under way is told.
    if (_waitCount != 0) wakeDue(dt);
    _outerWalks.push_back({_backBefore, _back, _log.stepping});
    _back = _backBefore = 0;
    _log.stepping = UINT64_MAX;
    ++_updating;
    logFrame(dt);
    walk(dt, false);
    const WalkMarks outer = _outerWalks.back();
    _outerWalks.pop_back();
    _backBefore = outer.backBefore;
    _back = outer.back;
    _log.stepping = outer.stepping;
}

void ActionManager::backInList(std::vector<std::unique_ptr<Entry>>& from, size_t at) {
    std::unique_ptr<Entry> back = std::move(from[at]);
    from[at] = std::move(from.back());
    from.pop_back();
    insertInPlace(std::move(back));
}

void ActionManager::wakeBounce(const Node* target) {
    Entry* entry = entryOf(target);
    if (entry && entry->waits) unpark(*entry);
}

void ActionManager::parkBounce(Entry& entry, float dt) {
    // Its fade may stand in a batch beside it: the batch steps it.
    if (entry.actions.size() != 1 || entry.live != 1 || entry.run) return;
    auto* bounce = static_cast<EaseBackOut*>(entry.actions[0]);
    if (!bounce->countsOn() || bounce->steadyDt() != dt) return;
    // All that wait count frames of one length: a frame of another wakes them all.
    if (_waitCount == 0) {
        _waitDt = dt;
        _wakeFirst = UINT64_MAX;
    } else if (_waitDt != dt) {
        return;
    }
    bounce->waitOn(this, &_log, entry.order);
    _wakeFirst = std::min(_wakeFirst, bounce->endOfWait());
    entry.parked = true;
    entry.waits = true;
    ++_waitCount;
    ++_holes;
}

void ActionManager::wakeDue(float dt) {
    // The frame about to be logged; a frame of another length, or a walk within a walk, wakes
    // every one.
    const uint64_t next = _log.end + 1;
    const bool all = dt != _waitDt || _updating != 0;
    _wakeFirst = UINT64_MAX;
    for (size_t i = 0; i < _waiting.size();) {
        Entry& entry = *_waiting[i];
        const uint64_t end = static_cast<EaseBackOut*>(entry.actions[0])->endOfWait();
        if (all || end <= next) {
            leaveParking(entry);
            backInList(_waiting, i);  // puts the last one in its slot
            continue;
        }
        _wakeFirst = std::min(_wakeFirst, end);
        ++i;
    }
    // Within a walk, those it parked are still in the list, as it was not closed up since.
    if (_updating == 0) return;
    for (auto& entry : _order) {
        if (!entry->waits) continue;
        const uint64_t end = static_cast<EaseBackOut*>(entry->actions[0])->endOfWait();
        if (all || end <= next) {
            unpark(*entry);
        } else {
            _wakeFirst = std::min(_wakeFirst, end);
        }
    }
}

bool ActionManager::endedWokenBounces(float dt) {
    if (!plainBouncesInline()) return false;
    // What wakeDue does for the frame, but into a list of their own, taken out as it takes them.
    const uint64_t next = _log.end + 1;
    _wakeFirst = UINT64_MAX;
    for (size_t i = 0; i < _waiting.size();) {
        Entry& entry = *_waiting[i];
        const uint64_t end = static_cast<EaseBackOut*>(entry.actions[0])->endOfWait();
        if (end <= next) {
            leaveParking(entry);
            _woken.push_back(std::move(_waiting[i]));
            _waiting[i] = std::move(_waiting.back());
            _waiting.pop_back();
            continue;
        }
        _wakeFirst = std::min(_wakeFirst, end);
        ++i;
    }
    // In the list's order, as the walk would find them.
    for (size_t i = 1; i < _woken.size(); ++i) {
        for (size_t j = i; j > 0 && _woken[j]->order < _woken[j - 1]->order; --j)
            std::swap(_woken[j], _woken[j - 1]);
    }
    ++_updating;
    logFrame(dt);
    // The walk's steps of a target that runs a bounce alone (a waiting one runs nothing else,
    // and has stepped), and compact's work after it, in their order.
    const bool parkBounces = bouncesParked();
    for (std::unique_ptr<Entry>& woken : _woken) {
        Entry& entry = *woken;
        if (entry.target->isRunning() && steppedBounceOnly(entry, dt) && parkBounces &&
            !entry.removed)
            parkBounce(entry, dt);
        if (entry.removed) {
            toSpare(std::move(woken));
        } else if (entry.parked) {
            _waiting.push_back(std::move(woken));
        } else if (goesLast(entry.order)) {
            _order.push_back(std::move(woken));
        } else {
            _order.insert(placeOf(_order, entry.order), std::move(woken));
        }
    }
    _woken.clear();
    endUpdate();
    return true;
}

void ActionManager::trimLog() {
    for (auto& entry : _parked) static_cast<RepeatForever*>(entry->actions[0])->settleScale();
    _log.rows.clear();
    _log.first = _log.end;
}

bool ActionManager::stepRun(ActionFadeRun& run, float dt) {
    // A target that left the running tree stands still while the others go on.
    if (run.stalled) {
        dissolve(run);
        return false;
    }
    run.frame = _frame;
    if (stepClock(run.clock, run.duration, dt)) finishRun(run);
    return true;
}

void ActionManager::finishRun(ActionFadeRun& run) {
    for (Entry* member : run.members) {
        member->run = nullptr;
        member->beside = false;
        // Most run one fade that nothing else holds.
        if (member->actions.size() == 1) {
            auto* fade = static_cast<FadeTo*>(member->actions[0]);
            if (fade->getReferenceCount() == 1) {
                member->actions[0] = nullptr;
                member->live = 0;
                ++_holes;
                fade->endUnheld(true);
                drop(*member, true);
                continue;
            }
        }
        // Each fade ends as it would on its own; what stays is the last one's end.
        const size_t owner = lastSlot(*member);
        for (size_t slot = 0; slot <= owner; ++slot) {
            if (!isFadeAt(*member, slot)) continue;
            auto* fade = static_cast<FadeTo*>(member->actions[slot]);
            member->actions[slot] = nullptr;
            --member->live;
            ++_holes;
            // Nearly always held by nothing else: only what its target shows is written.
            if (fade->getReferenceCount() == 1) {
                fade->endUnheld(slot == owner);
                continue;
            }
            fade->leaveClock(slot == owner);
            // A plain fade stops as every action does.
            fade->Action::stop();
            fade->release();
        }
        dropIfEmpty(*member);
    }
    dropRun(run);
}

ActionFadeRun* ActionManager::newRun(uint64_t firstFrame, float duration) {
    ActionFadeRun* run = takeSpare(_runs, _spareRuns);
    run->clock = FadeClock();
    run->firstFrame = firstFrame;
    run->duration = duration;
    run->frame = 0;
    run->stalled = false;
    run->beside = false;
    return run;
}

void ActionManager::dropRun(ActionFadeRun& run) {
    for (size_t i = 0; i < _runs.size(); ++i) {
        if (_runs[i].get() != &run) continue;
        run.members.clear();
        _spareRuns.push_back(std::move(_runs[i]));
        _runs[i] = std::move(_runs.back());
        _runs.pop_back();
        return;
    }
}

void ActionManager::detach(Entry& entry, size_t slot) {
    if (entry.run && isFadeAt(entry, slot)) leaveRun(entry, slot);
    Action* action = entry.actions[slot];
    entry.actions[slot] = nullptr;
    --entry.live;
    ++_holes;
    action->cancel();
    action->release();
}

void ActionManager::finish(Entry& entry, size_t slot) {
    Action* action = entry.actions[slot];
    action->stop();
    entry.actions[slot] = nullptr;
    --entry.live;
    ++_holes;
    action->release();
}

void ActionManager::drop(Entry& entry, bool closeUp) {
    entry.removed = true;
    ++_holes;
    entry.target->_actions = nullptr;
    // Its bounce ended before the fade beside it: the target stays its batch's member.
    if (entry.member) {
        entry.member = nullptr;
    } else {
        entry.target->_actionsIn = nullptr;
    }
    if (_updating || !closeUp) return;
    // Its emptied slots and itself the only holes: it alone goes.
    if (_holes == entry.actions.size() + 1) {
        dropAlone(entry);
    } else {
        compact();
    }
}

void ActionManager::dropAlone(Entry& entry) {
    // What compact does when this is its only work: the list keeps its order by `order`.
    auto at = placeOf(_order, entry.order);
    toSpare(std::move(*at));
    _order.erase(at);
    _holes = 0;
}

void ActionManager::toSpare(std::unique_ptr<Entry> entry) {
    entry->target = nullptr;
    entry->actions.clear();
    entry->live = 0;
    entry->removed = false;
    entry->run = nullptr;
    entry->beside = false;
    entry->batch = nullptr;
    entry->member = nullptr;
    entry->waits = false;
    _spare.push_back(std::move(entry));
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* found = ownEntryOf(action->getOriginalTarget());
    if (!found) return;
    Entry& entry = *found;
    if (entry.parked) unpark(entry);
    for (size_t i = 0; i < entry.actions.size(); ++i) {
        if (entry.actions[i] == action) {
            detach(entry, i);
            break;
        }
    }
    dropIfEmpty(entry);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    stopTarget(target, true);
}

bool ActionManager::stopTarget(const Node* target, bool closeUp) {
    if (isBatched(target)) {
        leaveBatch(memberOf(target));
        return true;
    }
    Entry* found = ownEntryOf(target);
    if (!found) return false;
    Entry& entry = *found;
    if (entry.parked) unpark(entry);
    for (size_t i = 0; i < entry.actions.size(); ++i)
        if (entry.actions[i]) detach(entry, i);
    dropIfEmpty(entry, closeUp);
    return true;
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (tag == Action::INVALID_TAG) return;
    Entry* found = ownEntryOf(target);
    if (!found) return;
    Entry& entry = *found;
    if (entry.parked) unpark(entry);
    for (size_t i = 0; i < entry.actions.size(); ++i) {
        if (entry.actions[i] && entry.actions[i]->getTag() == tag) {
            detach(entry, i);
            break;
        }
    }
    dropIfEmpty(entry);
}

void ActionManager::removeAllActions() {
    std::vector<const Node*> targets;
    for (auto& entry : _order) {
        if (entry->removed) continue;
        if (!entry->batch) {
            targets.push_back(entry->target);
            continue;
        }
        for (const ActionFadeMember& member : entry->batch->members)
            if (member.target) targets.push_back(member.target);
    }
    for (auto& entry : _parked) targets.push_back(entry->target);
    for (auto& entry : _waiting) targets.push_back(entry->target);
    for (const Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = entryOf(target);
    if (!entry || tag == Action::INVALID_TAG) return nullptr;
    for (Action* a : entry->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    if (isBatched(target)) return memberOf(target).stacked ? 2 : 1;
    const Entry* entry = entryOf(target);
    if (!entry) return 0;
    return entry->live + (entry->member ? (entry->member->stacked ? 2 : 1) : 0);
}

size_t ActionManager::totalActions() const {
    size_t n = 0;
    for (auto& entry : _order)
        if (!entry->removed) n += entry->batch ? batchedActions(*entry->batch) : entry->live;
    return n + _parked.size() + _waiting.size();
}

inline bool ActionManager::steppedBounceOnly(Entry& entry, float dt) {
    const size_t size = entry.actions.size();
    if (size == 0 || size > 2) return false;
    Action* last = entry.actions[size - 1];
    if (!last || !last->isPlainBounce() || last->getFirstFrame() > _frame) return false;
    // What the walk passes over before it: a slot emptied, or a fade its run stepped.
    if (size == 2) {
        const Action* first = entry.actions[0];
        if (first && !(entry.run && first->isPlainFade())) return false;
    }
    if (static_cast<EaseBackOut*>(last)->stepMove(dt)) finish(entry, size - 1);
    dropIfEmpty(entry);
    return true;
}

void ActionManager::walk(float dt, bool outer) {
    const bool fadesInline = plainFadesInline();
    const bool bouncesInline = plainBouncesInline();
    FadeTo::StepMemo memo;
    // Bitwise: no branch on the frame's way in.
    const bool pulsesParked = heldPulsesParked();
    const bool bouncesWait = bouncesParked();
    const bool park = outer & pulsesParked;
    const bool parkBounces = outer & bouncesWait;
    size_t targets = _order.size();
    for (size_t i = 0;; ++i) {
        if (_back) {
            // Parked ones came back: the walk goes on from the same target.
            i += _backBefore;
            targets += _back;
            _back = _backBefore = 0;
        }
        if (i >= targets) break;
        Entry* entry = _order[i].get();
        if (entry->removed) continue;
        if (ActionFadeRun* run = entry->run) {
            // The later members went with the first; a bounce beside the fades steps in its place.
            const bool beside = entry->beside;
            if (run->frame == _frame || run->firstFrame > _frame) {
                if (!beside) continue;
            } else {
                // They follow it in the list, as they joined: passed over at once.
                const size_t later = run->members.size() - 1;
                const bool together = !run->beside && run->members.front() == entry &&
                                      i + later < targets &&
                                      _order[i + later].get() == run->members.back();
                if (stepRun(*run, dt)) {
                    if (together) i += later;
                    if (!beside) continue;
                }
            }
        } else if (ActionFadeBatch* batch = entry->batch) {
            stepIfDue(*batch, dt);
            continue;
        }
        if (!entry->target->isRunning()) continue;
        // A node that runs only a pulse holding its scale, as the glows do: the time noted.
        if (entry->actions.size() == 1) {
            Action* only = entry->actions[0];
            if (only && only->holdsFrames() && only->getFirstFrame() <= _frame) {
                auto* pulse = static_cast<RepeatForever*>(only);
                if (!park) {
                    pulse->holdFrame(dt);
                    continue;
                }
                // From now on its frames are the log's, this one first; compact takes it out.
                pulse->followLog(&_log, _log.end - 1, entry->order);
                entry->parked = true;
                ++_holes;
                continue;
            }
        }
        if (bouncesInline && steppedBounceOnly(*entry, dt)) {
            if (parkBounces && !entry->removed) parkBounce(*entry, dt);
            continue;
        }
        Node* target = entry->target;
        // A callback may remove the node: it stays alive until its step ends. Plain fades,
        // bounces and held pulses call nothing back: a target that runs only those needs no
        // hold, and neither its list nor its place in the tree changes under them.
        bool held = false;
        Action** slots = entry->actions.data();
        size_t count = entry->actions.size();
        for (size_t j = 0; j < count; ++j) {
            Action* action = slots[j];
            if (!action || action->getFirstFrame() > _frame) continue;
            // A fade on a run's clock was stepped with the run.
            if (entry->run && action->isPlainFade()) continue;
            if (fadesInline && action->isPlainFade()) {
                if (static_cast<FadeTo*>(action)->stepFade(dt, memo)) finish(*entry, j);
                continue;
            }
            if (bouncesInline && action->isPlainBounce()) {
                if (static_cast<EaseBackOut*>(action)->stepMove(dt)) finish(*entry, j);
                continue;
            }
            // A pulse only notes the frame's time, and never ends.
            if (action->holdsFrames()) {
                static_cast<RepeatForever*>(action)->holdFrame(dt);
                continue;
            }
            if (!held) {
                held = true;
                target->retain();
                // Parked targets put back by a callback see how far the walk went.
                _log.stepping = entry->order;
            }
            action->retain();
            action->step(dt);
            if (action->isDone() && j < entry->actions.size() && entry->actions[j] == action)
                finish(*entry, j);
            action->release();
            // The callback may have run or stopped actions of the target, or taken it out of
            // the running tree.
            if (entry->removed || !target->isRunning()) break;
            slots = entry->actions.data();
            count = entry->actions.size();
        }
        dropIfEmpty(*entry);
        if (held) target->release();
    }
    _back = _backBefore = 0;
    _log.stepping = UINT64_MAX;
    endUpdate();
}

void ActionManager::compact() {
    if (!_holes) return;
    _holes = 0;
    // In one pass: removed entries go to the spares, the others keep their order and close
    // their lists' gaps.
    size_t kept = 0;
    for (size_t i = 0; i < _order.size(); ++i) {
        std::unique_ptr<Entry>& entry = _order[i];
        if (entry->parked) {
            (entry->waits ? _waiting : _parked).push_back(std::move(entry));
            continue;
        }
        if (!entry->removed) {
            ActionList& list = entry->actions;
            if (list.size() != entry->live)
                list.eraseFrom(std::remove(list.begin(), list.end(), nullptr));
            if (kept != i) _order[kept] = std::move(entry);
            ++kept;
            continue;
        }
        toSpare(std::move(entry));
    }
    _order.resize(kept);
}

}  // namespace engine
