#include "app/CallFuncNV.h"

CallFuncNV* CallFuncNV::create(const Handler& handler, const engine::Value& data) {
    return engine::createAndInit<CallFuncNV>(handler, data);
}

bool CallFuncNV::init(const Handler& handler, const engine::Value& data) {
    _handler = handler;
    _data = data;
    return true;
}

CallFuncNV* CallFuncNV::clone() const {
    return create(_handler, _data);
}

// The handler gets copies: it may stop this action, or remove its node, while it runs.
void CallFuncNV::execute() {
    Handler handler = _handler;
    engine::Value data = _data;
    if (handler) handler(_target, data);
}

CallFuncNV::~CallFuncNV() = default;
