#pragma once

#include <functional>

#include "engine/Layer.h"

namespace engine {
class MenuItem;
class Node;
class Ref;
}  // namespace engine

// The prize popup at the end of a tournament; collecting closes it.
class tournamentWin : public engine::Layer {
  public:
    static tournamentWin* create();

    bool init() override;
    void setCallBack2(engine::Ref* target, const std::function<void()>& callback);
    void collect();

    // Not owned: the machine places the prize and the rank by them.
    engine::Node* background = nullptr;
    engine::MenuItem* collectButton = nullptr;

  private:
    engine::Ref* _target = nullptr;
    std::function<void()> _callback;
};
