/*
 * One-shot actions that call a function or change their node's visibility, parent or position.
 * ActionInstant::update() calls execute() once per start, and those that touch _target need
 * startWithTarget() to have set it.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return createAndInit<CallFunc>(function);
}

bool CallFunc::init(const std::function<void()>& function) {
    _function = function;
    return true;
}

CallFunc* CallFunc::clone() const {
    // The copy holds its own std::function, but pointers captured in it still refer to the same
    // objects.
    return create(_function);
}

void CallFunc::execute() {
    // An empty function is allowed and does nothing.
    if (_function) _function();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    return createAndInit<CallFuncN>(function);
}

bool CallFuncN::init(const std::function<void(Node*)>& function) {
    _function = function;
    return true;
}

CallFuncN* CallFuncN::clone() const {
    return create(_function);
}

void CallFuncN::execute() {
    if (_function) _function(_target);
}

Show* Show::create() {
    return createAndInit<Show>();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::execute() {
    _target->setVisible(true);
}

Hide* Hide::create() {
    return createAndInit<Hide>();
}

void Hide::execute() {
    _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return createAndInit<ToggleVisibility>();
}

void ToggleVisibility::execute() {
    _target->setVisible(!_target->isVisible());
}

RemoveSelf* RemoveSelf::create() {
    return createAndInit<RemoveSelf>();
}

void RemoveSelf::execute() {
    // The cleanup cancels the node's running actions, so this belongs last in a sequence: steps
    // after it do not run.
    _target->removeFromParentAndCleanup(true);
}

Place* Place::create(const Vec2& position) {
    return createAndInit<Place>(position);
}

bool Place::init(const Vec2& position) {
    _position = position;
    return true;
}

void Place::execute() {
    _target->setPosition(_position);
}

}  // namespace engine
