#pragma once

namespace engine {

// An owner that keeps a node's scale in a form of its own while nothing reads it (an endless
// pulse keeps only its running time): the node asks it to settle before its scale is read or
// set, and settling writes the scale the owner would have written frame by frame.
class DeferredScale {
  public:
    virtual void settleScale() = 0;

  protected:
    ~DeferredScale() = default;
};

}  // namespace engine
