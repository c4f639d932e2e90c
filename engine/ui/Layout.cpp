#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

Layout* Layout::create() {
    return createAndInit<Layout>();
}

}  // namespace ui
}  // namespace engine
