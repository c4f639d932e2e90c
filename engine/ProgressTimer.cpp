/*
 * Keeps the state of a progress display and works out which part of its sprite counts as shown.
 * The setters clamp percentage and midpoint on the way in, so getShownRect can rely on their
 * ranges. The content size is taken from the sprite when it is set, and the shown rectangle is a
 * share of that size.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cstdio>

#include "engine/AssignRetained.h"
#include "engine/Sprite.h"

namespace engine {
namespace {

// The shown span of one axis in fractions of its length: it grows out of the midpoint, and
// an axis that does not follow the percentage stays whole.
void shownSpan(float midpoint, float rate, float fraction, float* from, float* to) {
    // At rate 0 this is 1 whatever the fraction, at rate 1 it is the fraction itself. The rest is
    // split around the midpoint in proportion: midpoint 0.25, rate 1 and fraction 0.5 give the
    // span 0.125 to 0.625, which is 0.5 long.
    float shown = (1 - rate) + rate * fraction;
    *from = midpoint - shown * midpoint;
    *to = midpoint + shown * (1 - midpoint);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAndInit<ProgressTimer>(sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (_sprite) _sprite->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    assignRetained(_sprite, sprite);
    // Copied once, so a later resize of the sprite does not reach the timer until setSprite is
    // called again. Without a sprite the size is zero, and so is the shown rectangle.
    setContentSize(_sprite ? _sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    _percentage = std::clamp<float>(percentage, 0, 100);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = Vec2(std::clamp<float>(midpoint.x, 0, 1), std::clamp<float>(midpoint.y, 0, 1));
}

Rect ProgressTimer::getShownRect() const {
    const Size& size = getContentSize();
    if (_type == Type::RADIAL) return Rect(Vec2::ZERO, size);
    float fraction = _percentage / 100, x0, x1, y0, y1;
    // The change rate is stored as given, so it is clamped here, which keeps the span within 0 to
    // 1. A 200 by 20 bar with midpoint (0, 0.5), rate (1, 0) and 25 percent gives x from 0 to 50
    // and the full height.
    shownSpan(_midpoint.x, std::clamp<float>(_barChangeRate.x, 0, 1), fraction, &x0, &x1);
    shownSpan(_midpoint.y, std::clamp<float>(_barChangeRate.y, 0, 1), fraction, &y0, &y1);
    return Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height);
}

std::string ProgressTimer::describeContent() const {
    char text[160];
    std::snprintf(text, sizeof text, "type=%s percent=%g midpoint=(%g,%g)",
                  _type == Type::BAR ? "bar" : "radial", double(_percentage), double(_midpoint.x),
                  double(_midpoint.y));
    // Copied out before the buffer is reused for the rate below.
    std::string content = text;
    if (_type == Type::BAR) {
        std::snprintf(text, sizeof text, " rate=(%g,%g)", double(_barChangeRate.x),
                      double(_barChangeRate.y));
        content += text;
    } else if (_reverseDirection) {
        content += " reverse";
    }
    // Appended to the string and not printed into the fixed buffer, so a long image name is not
    // cut.
    if (_sprite) content += " image=\"" + _sprite->getImageName() + "\"";
    return content;
}

}  // namespace engine
