#pragma once

namespace engine {

// An owner that keeps a node's opacity in a form of its own while nothing reads it (fades run
// together share one running time): the node asks it to settle before its opacity is read or
// set, and settling writes the opacity the owner would have written frame by frame.
class DeferredOpacity {
  public:
    virtual void settleOpacity() = 0;

  protected:
    ~DeferredOpacity() = default;
};

}  // namespace engine
