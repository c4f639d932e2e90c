#include "engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
}

void Action::stop() {
    _target = nullptr;
}

void Action::update(float) {}

void Action::startChild(Action* child, Node* target) {
    child->_root = _root ? _root : this;
    child->startWithTarget(target);
}

bool ActionInterval::initWithDuration(float duration) {
    _duration = duration < 0 ? 0 : duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
    _done = false;
}

void ActionInterval::step(float dt) {
    if (_done) return;
    update(advance(dt));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    update(1);
}

void ActionInstant::update(float) {
    if (_done) return;
    _done = true;
    execute();
}

}  // namespace engine
