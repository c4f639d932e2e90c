#pragma once

#include <string>

namespace engine {

enum class GlyphCollection { DYNAMIC, NEHE, ASCII, CUSTOM };

// How a TrueType label renders its font: the file, the size in points (fractions allowed)
// and the glyph and effect presets the game sets.
struct TTFConfig {
    TTFConfig(const std::string& filePath = std::string(), float size = 12,
              GlyphCollection glyphCollection = GlyphCollection::DYNAMIC,
              const char* customGlyphCollection = nullptr, bool useDistanceField = false,
              int outline = 0, bool useItalics = false, bool useBold = false)
        : fontFilePath(filePath),
          fontSize(size),
          glyphs(glyphCollection),
          customGlyphs(customGlyphCollection),
          distanceFieldEnabled(useDistanceField),
          outlineSize(outline),
          italics(useItalics),
          bold(useBold) {}

    std::string fontFilePath;
    float fontSize;
    GlyphCollection glyphs;
    const char* customGlyphs;
    bool distanceFieldEnabled;
    int outlineSize;
    bool italics;
    bool bold;
};

}  // namespace engine
