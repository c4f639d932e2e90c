#pragma once

#include "engine/Action.h"

namespace engine {

// Runs a progress timer's percentage from one value to another over a time. Any other
// target is left alone.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

  protected:
    float _from = 0;
    float _to = 100;
};

// Runs a progress timer's percentage from where it is to a value over a time.
class ProgressTo : public ProgressFromTo {
  public:
    static ProgressTo* create(float duration, float percentage);
    bool init(float duration, float percentage);

    ProgressTo* clone() const override;
    ProgressTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
};

}  // namespace engine
