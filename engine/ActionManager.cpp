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

bool& heldPulsesParked() {
    static bool parked = true;
    return parked;
}

// A pulse's frames settle in one go once a log holds this many.
constexpr uint64_t kLoggedFrames = 3600;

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

void ActionManager::setHeldPulsesParked(bool parked) {
    heldPulsesParked() = parked;
}

bool ActionManager::areHeldPulsesParked() {
    return heldPulsesParked();
}

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::entryOf(const Node* target) const {
    return target && target->_actionsIn == this ? target->_actions : nullptr;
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

// Where an entry of this order stands, or would stand, in a list kept by order.
std::vector<std::unique_ptr<ActionManagerEntry>>::iterator placeOf(
    std::vector<std::unique_ptr<ActionManagerEntry>>& entries, uint64_t order) {
    return std::lower_bound(entries.begin(), entries.end(), order,
                            [](const std::unique_ptr<ActionManagerEntry>& e, uint64_t o) {
                                return e->order < o;
                            });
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
    Entry* entry = entryOf(target);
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
    Entry* known = inlined ? entryOf(target) : nullptr;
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
    Entry* entry = entryOf(target);
    if (!entry) return;
    if (entry->run) entry->run->stalled = true;
    // Its pulse stands still: it is visited again, and parked again once it runs.
    if (entry->parked) unpark(*entry);
}

void ActionManager::unpark(Entry& entry) {
    entry.parked = false;
    static_cast<RepeatForever*>(entry.actions[0])->leaveLog(_log.dueFor(entry.order));
    // Parked in this frame, it is still in the list.
    auto at = std::find_if(_parked.begin(), _parked.end(),
                           [&](const std::unique_ptr<Entry>& e) { return e.get() == &entry; });
    if (at == _parked.end()) return;
    std::unique_ptr<Entry> back = std::move(*at);
    *at = std::move(_parked.back());
    _parked.pop_back();
    _order.insert(placeOf(_order, entry.order), std::move(back));
    if (_updating) {
        ++_back;
        if (entry.order < _log.stepping) ++_backBefore;
    }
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
    // As each fade sums and compares its own time.
    FadeClock& clock = run.clock;
    clock.elapsed += dt;
    clock.done = clock.elapsed + ActionInterval::kTolerance >= run.duration;
    clock.t = clock.done ? 1 : float(clock.elapsed / run.duration);
    ++clock.steps;
    if (clock.done) finishRun(run);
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
    entry.target->_actionsIn = nullptr;
    entry.target->_actions = nullptr;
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
    _spare.push_back(std::move(entry));
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* found = entryOf(action->getOriginalTarget());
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
    Entry* found = entryOf(target);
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
    Entry* found = entryOf(target);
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
    for (auto& entry : _order)
        if (!entry->removed) targets.push_back(entry->target);
    for (auto& entry : _parked) targets.push_back(entry->target);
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
    const Entry* entry = entryOf(target);
    return entry ? entry->live : 0;
}

size_t ActionManager::totalActions() const {
    size_t n = 0;
    for (auto& entry : _order)
        if (!entry->removed) n += entry->live;
    return n + _parked.size();
}

void ActionManager::update(float dt) {
    ++_updating;
    const bool fadesInline = plainFadesInline();
    const bool bouncesInline = plainBouncesInline();
    FadeTo::StepMemo memo;
    // The parked pulses take this frame from the log.
    if (_parked.empty()) {
        _log.rows.clear();
        _log.first = _log.end;
    } else if (_log.end - _log.first >= kLoggedFrames) {
        trimLog();
    }
    _log.add(dt);
    const bool park = heldPulsesParked() && _updating == 1;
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
    --_updating;
    if (!_updating) compact();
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
            _parked.push_back(std::move(entry));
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
