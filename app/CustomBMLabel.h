#pragma once

#include <string>

#include "engine/Label.h"

// A bitmap-font label that lowers its scale in steps of a hundredth until its text is
// narrower than the space it sits in.
class CustomBMLabel : public engine::Label {
  public:
    // Below this the text is unreadable anyway; without a floor a text that cannot fit
    // would shrink for ever.
    static constexpr float kMinimumScale = 0.1f;

    // nullptr when the bitmap font cannot be loaded. The alignment is taken for the
    // call's shape only: the label stays left and top aligned.
    static CustomBMLabel* createWithBMFont(const std::string& fontFile, const std::string& text,
                                           engine::TextHAlignment hAlignment,
                                           const engine::Size& parentSize, float baseScale,
                                           int maxLineWidth = 0,
                                           const engine::Vec2& imageOffset = engine::Vec2::ZERO);

    // Every new text starts again from the base scale, so a shorter one grows back.
    void setString(const std::string& text) override;

    virtual engine::Size getParentSize() const { return _parentSize; }
    virtual void setParentSize(const engine::Size& size) { _parentSize = size; }
    // The base scale, under the name its callers know it by.
    virtual float getMinFontSize() const { return _baseScale; }
    virtual void setMinFontSize(float scale) { _baseScale = scale; }

  private:
    void fit();

    engine::Size _parentSize;  // only the width is fitted
    float _baseScale = 1;
};
