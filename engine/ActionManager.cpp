#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"

namespace engine {

namespace {

bool& plainFadesInline() {
    static bool inlined = true;
    return inlined;
}

}  // namespace

void ActionManager::setPlainFadesInline(bool inlined) {
    plainFadesInline() = inlined;
}

bool ActionManager::arePlainFadesInline() {
    return plainFadesInline();
}

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::entryOf(const Node* target) const {
    return target && target->_actionsIn == this ? target->_actions : nullptr;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    Entry* entry = entryOf(target);
    if (!entry) {
        if (_spare.empty()) {
            _order.push_back(std::make_unique<Entry>());
        } else {
            _order.push_back(std::move(_spare.back()));
            _spare.pop_back();
        }
        entry = _order.back().get();
        entry->target = target;
        target->_actionsIn = this;
        target->_actions = entry;
    }
    action->retain();
    action->setFirstFrame(_frame + 1);
    entry->actions.push_back(action);
    ++entry->live;
    action->startWithTarget(target);
}

void ActionManager::detach(Entry& entry, size_t slot) {
    Action* action = entry.actions[slot];
    entry.actions[slot] = nullptr;
    --entry.live;
    _holes = true;
    action->cancel();
    action->release();
}

void ActionManager::finish(Entry& entry, size_t slot) {
    Action* action = entry.actions[slot];
    action->stop();
    entry.actions[slot] = nullptr;
    --entry.live;
    _holes = true;
    action->release();
}

void ActionManager::dropIfEmpty(Entry& entry) {
    if (entry.removed || entry.live != 0) return;
    entry.removed = true;
    _holes = true;
    entry.target->_actionsIn = nullptr;
    entry.target->_actions = nullptr;
    if (!_updating) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* found = entryOf(action->getOriginalTarget());
    if (!found) return;
    Entry& entry = *found;
    for (size_t i = 0; i < entry.actions.size(); ++i) {
        if (entry.actions[i] == action) {
            detach(entry, i);
            break;
        }
    }
    dropIfEmpty(entry);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* found = entryOf(target);
    if (!found) return;
    Entry& entry = *found;
    for (size_t i = 0; i < entry.actions.size(); ++i)
        if (entry.actions[i]) detach(entry, i);
    dropIfEmpty(entry);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (tag == Action::INVALID_TAG) return;
    Entry* found = entryOf(target);
    if (!found) return;
    Entry& entry = *found;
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
    return n;
}

void ActionManager::update(float dt) {
    ++_updating;
    const bool fadesInline = plainFadesInline();
    FadeTo::StepMemo memo;
    size_t targets = _order.size();
    for (size_t i = 0; i < targets; ++i) {
        Entry* entry = _order[i].get();
        if (entry->removed || !entry->target->isRunning()) continue;
        Node* target = entry->target;
        // A callback may remove the node: it stays alive until its step ends. Plain fades call
        // nothing back, so a target that runs only those needs no hold.
        bool held = false;
        for (size_t j = 0; j < entry->actions.size() && !entry->removed; ++j) {
            Action* action = entry->actions[j];
            if (!action || action->getFirstFrame() > _frame) continue;
            if (!target->isRunning()) break;
            // Nor can a plain fade's slot change under it.
            if (fadesInline && action->isPlainFade()) {
                if (static_cast<FadeTo*>(action)->stepFade(dt, memo)) finish(*entry, j);
                continue;
            }
            if (!held) {
                held = true;
                target->retain();
            }
            action->retain();
            action->step(dt);
            if (action->isDone() && j < entry->actions.size() && entry->actions[j] == action)
                finish(*entry, j);
            action->release();
        }
        dropIfEmpty(*entry);
        if (held) target->release();
    }
    --_updating;
    if (!_updating) compact();
}

void ActionManager::compact() {
    if (!_holes) return;
    _holes = false;
    for (auto& entry : _order) {
        if (entry->removed) continue;
        auto& list = entry->actions;
        if (list.size() != entry->live)
            list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
    // Removed entries go to the spares, the others keep their order.
    size_t kept = 0;
    for (size_t i = 0; i < _order.size(); ++i) {
        std::unique_ptr<Entry>& entry = _order[i];
        if (!entry->removed) {
            if (kept != i) _order[kept] = std::move(entry);
            ++kept;
            continue;
        }
        entry->target = nullptr;
        entry->actions.clear();
        entry->live = 0;
        entry->removed = false;
        _spare.push_back(std::move(entry));
    }
    _order.resize(kept);
}

}  // namespace engine
