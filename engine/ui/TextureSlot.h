#pragma once

#include <string>

#include "engine/Types.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// One picture a widget can show, by file or sprite-frame name. Nothing is drawn: the slot
// keeps the name for the screen reader, the size for the widget's box, and a reference to
// the texture or frame so that caches count it as used.
class TextureSlot {
  public:
    using ResType = Widget::TextureResType;

    // An empty name empties the slot. A picture that does not load empties it too, with a
    // line in the log, and answers false.
    bool load(const std::string& name, ResType type);
    bool isLoaded() const { return _held != nullptr; }
    // Empty while nothing is loaded.
    const std::string& getName() const { return _name; }
    const Size& getSize() const { return _size; }

    TextureSlot() = default;
    TextureSlot(const TextureSlot&) = delete;
    TextureSlot& operator=(const TextureSlot&) = delete;
    ~TextureSlot();

  private:
    void clear();

    Ref* _held = nullptr;  // the texture or the frame, retained
    std::string _name;
    Size _size;
};

}  // namespace ui
}  // namespace engine
