#pragma once

#include <functional>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

// Calls a closure.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(const std::function<void()>& function);
    bool init(const std::function<void()>& function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }
    void execute() override;

  private:
    std::function<void()> _function;
};

// Calls a closure with the target node.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    bool init(const std::function<void(Node*)>& function);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }
    void execute() override;

  private:
    std::function<void(Node*)> _function;
};

// Makes the target visible.
class Show : public ActionInstant {
  public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void execute() override;
};

// Makes the target invisible.
class Hide : public ActionInstant {
  public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override { return Show::create(); }
    void execute() override;
};

// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    bool init() { return true; }
    ToggleVisibility* clone() const override { return create(); }
    ToggleVisibility* reverse() const override { return create(); }
    void execute() override;
};

// Removes the target from its parent with clean-up, which ends every action it runs.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create();
    bool init() { return true; }
    RemoveSelf* clone() const override { return create(); }
    void execute() override;
};

// Puts the target at a point.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override { return create(_position); }
    void execute() override;

  private:
    Vec2 _position;
};

}  // namespace engine
