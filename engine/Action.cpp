/*
 * Drives actions frame by frame: intervals update with the fraction advance() returns, while
 * instants execute once per start.
 */
#include "engine/Action.h"

namespace engine {

void Action::stop() {
    _target = nullptr;
}

void Action::update(float) {}

void Action::startChild(Action* child, Node* target) {
    // Set before the start, so that grandchildren started within it inherit the same root.
    child->_root = _root ? _root : this;
    child->startWithTarget(target);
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
