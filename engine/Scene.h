#pragma once

#include "engine/Node.h"

namespace engine {

// The root of what shows. The game puts one layer in it, tagged lobby or machine.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    const char* getKind() const override { return "Scene"; }

    Scene() = default;
};

}  // namespace engine
