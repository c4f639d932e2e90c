#pragma once

#include "engine/Node.h"

namespace engine {
namespace ui {

// A container of widgets; here only what a page of a page view needs.
class Layout : public Node {
  public:
    static Layout* create();

    const char* getKind() const override { return "Layout"; }

    Layout() = default;
};

}  // namespace ui
}  // namespace engine
