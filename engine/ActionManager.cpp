#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    Entry*& entry = _byTarget[target];
    if (!entry) {
        if (_spare.empty()) {
            _order.push_back(std::make_unique<Entry>());
        } else {
            _order.push_back(std::move(_spare.back()));
            _spare.pop_back();
        }
        entry = _order.back().get();
        entry->target = target;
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

void ActionManager::dropIfEmpty(Entry& entry) {
    if (entry.removed || entry.live != 0) return;
    entry.removed = true;
    _holes = true;
    _byTarget.erase(entry.target);
    if (!_updating) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    auto it = _byTarget.find(target);
    if (it == _byTarget.end()) return;
    Entry& entry = *it->second;
    for (size_t i = 0; i < entry.actions.size(); ++i) {
        if (entry.actions[i] == action) {
            detach(entry, i);
            break;
        }
    }
    dropIfEmpty(entry);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = _byTarget.find(target);
    if (it == _byTarget.end()) return;
    Entry& entry = *it->second;
    for (size_t i = 0; i < entry.actions.size(); ++i)
        if (entry.actions[i]) detach(entry, i);
    dropIfEmpty(entry);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (tag == Action::INVALID_TAG) return;
    auto it = _byTarget.find(target);
    if (it == _byTarget.end()) return;
    Entry& entry = *it->second;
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
    for (auto& [target, entry] : _byTarget) targets.push_back(target);
    for (const Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = _byTarget.find(target);
    if (it == _byTarget.end() || tag == Action::INVALID_TAG) return nullptr;
    for (Action* a : it->second->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = _byTarget.find(target);
    if (it == _byTarget.end()) return 0;
    return it->second->live;
}

size_t ActionManager::totalActions() const {
    size_t n = 0;
    for (auto& [target, entry] : _byTarget) n += getNumberOfRunningActionsInTarget(target);
    return n;
}

void ActionManager::update(float dt) {
    ++_updating;
    size_t targets = _order.size();
    for (size_t i = 0; i < targets; ++i) {
        Entry* entry = _order[i].get();
        if (entry->removed || !entry->target->isRunning()) continue;
        Node* target = entry->target;
        target->retain();  // a callback may remove the node; it stays alive until its step ends
        for (size_t j = 0; j < entry->actions.size() && !entry->removed; ++j) {
            Action* action = entry->actions[j];
            if (!action || action->getFirstFrame() > _frame) continue;
            if (!target->isRunning()) break;
            action->retain();
            action->step(dt);
            if (action->isDone() && j < entry->actions.size() && entry->actions[j] == action) {
                action->stop();
                entry->actions[j] = nullptr;
                --entry->live;
                _holes = true;
                action->release();
            }
            action->release();
        }
        dropIfEmpty(*entry);
        target->release();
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
