#pragma once

#include <cstdint>
#include <string>

#include "engine/Label.h"

// A TrueType label that lowers its font size a point at a time until its text is narrower
// than the space it sits in, for amounts and names of any length.
class CustomLabel : public engine::Label {
  public:
    // nullptr when the font file is missing or cannot be set. The alignments are taken
    // for the call's shape only: the label stays left and top aligned.
    static CustomLabel* createWithTTF(
        const std::string& text, const std::string& fontFile, float fontSize,
        const engine::Size& parentSize, float minFontSize,
        const engine::Size& dimensions = engine::Size::ZERO,
        engine::TextHAlignment hAlignment = engine::TextHAlignment::LEFT,
        engine::TextVAlignment vAlignment = engine::TextVAlignment::TOP);

    // Every new text starts again from the base font size, so a shorter one grows back.
    void setString(const std::string& text) override;

    virtual engine::Size getParentSize() const { return _parentSize; }
    virtual void setParentSize(const engine::Size& size) { _parentSize = size; }
    virtual float getMinFontSize() const { return _minFontSize; }
    virtual void setMinFontSize(float size) { _minFontSize = size; }
    // Fitting measures every size from the glyphs taken once (the default) or lays the text
    // out again a point at a time; the two end on the same size and content.
    static void setMeasuredFit(bool measured);
    // The same text again keeps the fit it had while nothing it was fitted by has changed
    // (the default), or fits it anew; the two leave the same size and content.
    static void setFitKept(bool kept);

    // A number callers attach to the label; the label itself never reads it.
    virtual int getTextNumber() const { return _textNumber; }
    virtual void setTextNumber(int number) { _textNumber = number; }

  private:
    // What a fit is decided by, and the size it set.
    struct FitInputs {
        std::string text;
        std::string font;
        float fontSize = 0;
        int outline = 0;
        engine::Size dimensions;
        float maxLineWidth = 0;
        float parentWidth = 0;
        float minFontSize = 0;
        bool bitmap = false;
        bool measured = false;
        uint64_t metrics = 0;
        bool operator==(const FitInputs& o) const;
    };

    // justLaidOut: the text changed and was laid out at the current size.
    void fit(bool justLaidOut);
    void fitStepwise();
    bool setFontSize(float size);
    float fittedSize(const engine::LabelWidthProbe& probe) const;
    void takeFitInputs(FitInputs* inputs) const;
    bool fitStands();

    engine::Size _parentSize;  // only the width is fitted
    float _minFontSize = 0;
    int _baseFontSize = 0;  // the creation size, cut to a whole number
    int _textNumber = 0;
    engine::LabelWidthProbe _probe;  // kept for its room
    FitInputs _fitted;               // as the last fit left them
    bool _hasFitted = false;
    FitInputs _now;  // room for the comparison
};
