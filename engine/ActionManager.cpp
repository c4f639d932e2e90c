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
        _order.push_back(std::make_unique<Entry>());
        entry = _order.back().get();
        entry->target = target;
    }
    action->retain();
    action->setFirstFrame(_frame + 1);
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Entry& entry, size_t slot) {
    Action* action = entry.actions[slot];
    entry.actions[slot] = nullptr;
    action->cancel();
    action->release();
}

void ActionManager::dropIfEmpty(Entry& entry) {
    if (entry.removed) return;
    for (Action* a : entry.actions)
        if (a) return;
    entry.removed = true;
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
    return size_t(std::count_if(it->second->actions.begin(), it->second->actions.end(),
                                [](Action* a) { return a != nullptr; }));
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
    for (auto& entry : _order) {
        if (entry->removed) continue;
        auto& list = entry->actions;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
    _order.erase(std::remove_if(_order.begin(), _order.end(),
                                [](const std::unique_ptr<Entry>& e) { return e->removed; }),
                 _order.end());
}

}  // namespace engine
