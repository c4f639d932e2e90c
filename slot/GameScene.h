#pragma once

#include <string>

#include "engine/Layer.h"

// The base of every machine scene: the machine layer of the running scene.
class GameScene : public engine::Layer {
  public:
    virtual void showDailyTaskCompleteBarStatus(const std::string&) {}
    virtual void completedDcTask() {}
};
