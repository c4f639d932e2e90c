#include "engine/ui/TextureSlot.h"

#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {
namespace ui {

TextureSlot::~TextureSlot() {
    clear();
}

void TextureSlot::clear() {
    if (_held) _held->release();
    _held = nullptr;
    _name.clear();
    _size = Size::ZERO;
}

bool TextureSlot::load(const std::string& name, ResType type) {
    Ref* found = nullptr;
    Size size;
    if (!name.empty() && type == ResType::PLIST) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            found = frame;
            size = frame->getRect().size;
        }
    } else if (!name.empty()) {
        if (Texture2D* texture = TextureCache::getInstance()->addImage(name)) {
            found = texture;
            size = texture->getContentSize();
        }
    }
    // Retained first: the new picture may be the one held now.
    if (found) found->retain();
    clear();
    if (!found) {
        if (!name.empty()) log_printf("Widget: no picture \"%s\"", name.c_str());
        return name.empty();
    }
    _held = found;
    _name = name;
    _size = size;
    return true;
}

}  // namespace ui
}  // namespace engine
