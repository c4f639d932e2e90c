#include "app/CustomBMLabel.h"

namespace {

constexpr float kScaleStep = 0.01f;

}  // namespace

CustomBMLabel* CustomBMLabel::createWithBMFont(const std::string& fontFile, const std::string& text,
                                               engine::TextHAlignment,
                                               const engine::Size& parentSize, float baseScale,
                                               int maxLineWidth, const engine::Vec2& imageOffset) {
    auto* label = new CustomBMLabel();
    label->_parentSize = parentSize;
    label->_baseScale = baseScale;
    if (!label->init() || !label->setBMFontFilePath(fontFile, imageOffset)) {
        delete label;
        return nullptr;
    }
    label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->setMaxLineWidth(float(maxLineWidth));
    label->setString(text);
    label->autorelease();
    return label;
}

void CustomBMLabel::setString(const std::string& text) {
    engine::Label::setString(text);
    fit();
}

void CustomBMLabel::fit() {
    if (getScaleX() != _baseScale || getScaleY() != _baseScale) setScale(_baseScale);
    // No width to fit into: every text would be too wide at any scale.
    if (_parentSize.width <= 0) return;
    while (getBoundingBox().size.width >= _parentSize.width) {
        float next = getScaleX() - kScaleStep;
        // Half a step of slack: a hundred float subtractions do not land on the floor.
        if (next < kMinimumScale - kScaleStep / 2) break;
        setScale(next);
    }
}
