#pragma once

#include <functional>

#include "engine/ActionInstant.h"
#include "engine/Value.h"

// The one-shot action that runs a Java message handler on the node that registered it, so the
// handler is called from the main loop's action update with the message's parameters.
class CallFuncNV : public engine::ActionInstant {
  public:
    using Handler = std::function<void(engine::Node*, const engine::Value&)>;

    static CallFuncNV* create(const Handler& handler, const engine::Value& data);
    bool init(const Handler& handler, const engine::Value& data);
    CallFuncNV* clone() const override;
    void execute() override;

    ~CallFuncNV() override;

  private:
    Handler _handler;
    engine::Value _data;
};
