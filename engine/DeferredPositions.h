#pragma once

namespace engine {

// An owner that keeps the positions of some nodes in a form of its own while nothing reads
// them (a rolling strip keeps one offset for all its symbols): a node it defers asks it to
// settle before its position is read or set, and settling writes every deferred position as
// the owner would have stored it frame by frame.
class DeferredPositions {
  public:
    virtual void settlePositions() = 0;
    // A deferred node's box other than its place (size, anchor, scale Y, turn, scale holder) is
    // about to change: what the owner worked out from it no longer holds.
    virtual void deferredBoxChanging() = 0;
    // Another owner takes a node it defers, which it does not settle first.
    virtual void deferralTaken() {}

  protected:
    ~DeferredPositions() = default;
};

}  // namespace engine
