/*
 * Fits a design area into a frame. Both size setters end in updateScale(), which derives the two
 * scale factors from the sizes and the policy; the visible rectangle is worked out from those
 * factors whenever it is asked for.
 */
#include "engine/View.h"

#include <algorithm>

namespace engine {

View* View::create(const std::string& title) {
    auto* view = new View();
    view->_title = title;
    view->autorelease();
    return view;
}

void View::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A rejected size leaves the old policy in place too. Both values are divisors in
    // updateScale().
    if (width <= 0 || height <= 0) return;
    _designSize = Size(width, height);
    _policy = policy;
    updateScale();
}

void View::updateScale() {
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    switch (_policy) {
        case ResolutionPolicy::EXACT_FIT:
            break;
        case ResolutionPolicy::NO_BORDER:
            // The larger factor covers the whole frame and crops one axis. A 1024x768 design in a
            // 2048x768 frame gives 2 and 1, so both become 2; 384 units of height stay visible,
            // starting at 192.
            _scaleX = _scaleY = std::max(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            _scaleX = _scaleY = std::min(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleY = _scaleX;
            break;
    }
}

Size View::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        return Size(std::min(_designSize.width, _frameSize.width / _scaleX),
                    std::min(_designSize.height, _frameSize.height / _scaleY));
    }
    return _designSize;
}

Vec2 View::getVisibleOrigin() const {
    Size visible = getVisibleSize();
    return Vec2((_designSize.width - visible.width) / 2, (_designSize.height - visible.height) / 2);
}

Rect View::getSafeAreaRect() const {
    if (_hasSafeArea) return _safeArea;
    return Rect(getVisibleOrigin(), getVisibleSize());
}

}  // namespace engine
