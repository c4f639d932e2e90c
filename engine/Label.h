#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/TTFConfig.h"
#include "engine/TextAlignment.h"

namespace engine {

class BitmapFont;
class FontAdvances;

// A TrueType text's glyph advances taken once, for the content width it would have at other
// font sizes: the width a relayout at that size sets, to the last bit.
struct LabelWidthProbe {
    std::vector<double> advances;  // in em, line after line
    std::vector<size_t> lineEnds;  // where each line's advances end
    int outline = 0;
    float widthAt(float fontSize) const;
};

// The running widths of a text's first line, code point by code point, as its layout summed
// them; `count` of them hold, for the fonts' metrics of `generation`.
struct LineSums {
    std::vector<double> width;
    size_t count = 0;
    uint64_t generation = 0;
};

// Text on the screen, in a TrueType or a bitmap font. Nothing is rasterised: the text is
// measured from glyph advances (FontMetrics for TrueType, the ".fnt" file for bitmap fonts)
// and the content size follows every change at once, so that code fitting a label to a box
// measures what it just set.
//
// A TrueType line is as wide as its advances times the font size and 1.2 font sizes high; an
// outline adds twice its width both ways. Fixed dimensions give the content size (a height
// of 0 takes the text's) and wrap the text at their width, as a maximum line width does;
// wrapping breaks at the last space that fits, else inside the word.
class Label : public Node {
  public:
    static Label* create();
    // nullptr when the font file is missing.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                int maxLineWidth = 0);
    // nullptr when the ".fnt" file is missing.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT,
                                   int maxLineWidth = 0, const Vec2& imageOffset = Vec2::ZERO);

    bool init() override;

    // Fonts; false, leaving the label as it was, when the file is missing.
    virtual bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    virtual bool setBMFontFilePath(const std::string& fntFile,
                                   const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getBMFontFilePath() const { return _bmFontPath; }
    bool isBitmapFont() const { return _bitmapFont != nullptr; }
    // The TrueType file or the ".fnt" file.
    const std::string& getFontName() const;

    // Text.
    virtual void setString(const std::string& text);
    // This class's setString of `size` bytes at `text`, without a string made for them: for a
    // text set many times a second. Not an override's.
    void setText(const char* text, size_t size);
    const std::string& getString() const { return _text; }
    const std::u32string& getUtf32String() const { return _utf32; }
    // The text's widths by font size; false for a bitmap font or a wrapping width, where a
    // size changes the lines.
    bool probeWidths(LabelWidthProbe* probe) const;
    // Text without a width limit is measured line by line at the newlines (the default) or by
    // the wrapping walk; the two give the same sizes to the bit.
    static void setQuickLayout(bool quick);
    // In code points.
    int getStringLength() const { return int(_utf32.size()); }
    int getStringNumLines() const { return _lineCount; }

    // Look.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // A size of 0 or less keeps the current width; bitmap fonts draw no outline.
    void enableOutline(const Color4B& color, int outlineSize = -1);
    int getOutlineSize() const { return _ttfConfig.outlineSize; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    void enableGlow(const Color4B& color);
    bool isGlowEnabled() const { return _glow; }
    const Color4B& getGlowColor() const { return _glowColor; }
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    bool isShadowEnabled() const { return _shadow; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    int getShadowBlurRadius() const { return _shadowBlur; }
    void enableBold() { _ttfConfig.bold = true; }
    void enableItalics() { _ttfConfig.italics = true; }

    // Box.
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    // 0 means no limit; with fixed dimensions the width is the limit and this is ignored.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setAlignment(TextHAlignment hAlignment) { _hAlignment = hAlignment; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment alignment) { _hAlignment = alignment; }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment) { _vAlignment = alignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    const Vec2& getImageOffset() const { return _imageOffset; }

    const char* getKind() const override { return "Label"; }
    std::string describeContent() const override;

    ~Label() override;

    Label();

  private:
    // Measures the text again and sets the content size; the first `kept` code points are those
    // of the text laid out last, in the same font.
    void relayout(size_t kept = 0);
    double advanceOf(char32_t codePoint) const;
    // A TrueType glyph's advance in em, kept for the font.
    double emOf(char32_t codePoint) const;
    double lineHeight() const;

    std::string _text;
    std::u32string _utf32;
    bool _asciiText = true;  // every byte of _text is ASCII, one code point each
    LineSums _lineSums;
    TTFConfig _ttfConfig;
    std::string _bmFontPath;
    std::unique_ptr<BitmapFont> _bitmapFont;       // set for bitmap-font labels
    mutable FontAdvances* _ttfAdvances = nullptr;  // the font's, found on its first glyph
    FontAdvances& ttfAdvances() const;
    Vec2 _imageOffset;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Size _dimensions;
    float _maxLineWidth = 0;
    int _lineCount = 0;
    Color4B _textColor = Color4B::WHITE;
    Color4B _outlineColor = Color4B::BLACK;
    bool _glow = false;
    Color4B _glowColor;
    bool _shadow = false;
    Color4B _shadowColor = Color4B::BLACK;
    Size _shadowOffset;
    int _shadowBlur = 0;
};

}  // namespace engine
