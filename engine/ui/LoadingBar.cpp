#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cstdio>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace engine {
namespace ui {

LoadingBar* LoadingBar::create() {
    return createAndInit<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& texture, float percent) {
    return createAndInit<LoadingBar>(texture, percent);
}

bool LoadingBar::init(const std::string& texture, float percent) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    loadTexture(texture);
    setPercent(percent);
    return true;
}

void LoadingBar::loadTexture(const std::string& texture) {
    if (texture.empty()) return;
    _texture = texture;
    Sprite* picture = SpriteFrameCache::getInstance()->getSpriteFrameByName(texture)
                          ? Sprite::createWithSpriteFrameName(texture)
                          : Sprite::create(texture);
    if (picture) setContentSize(picture->getContentSize());
}

void LoadingBar::setPercent(float percent) {
    _percent = std::clamp<float>(percent, 0, 100);
}

Rect LoadingBar::getShownRect() const {
    const Size& size = getContentSize();
    float filled = size.width * _percent / 100;
    float left = _direction == Direction::LEFT ? 0 : size.width - filled;
    return Rect(left, 0, filled, size.height);
}

std::string LoadingBar::describeContent() const {
    char text[64];
    std::snprintf(text, sizeof text, " percent=%g direction=%s", double(_percent),
                  _direction == Direction::LEFT ? "left" : "right");
    return "image=\"" + _texture + "\"" + text;
}

}  // namespace ui
}  // namespace engine
