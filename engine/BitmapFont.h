#pragma once

#include <map>
#include <string>

#include "engine/FontMetrics.h"

namespace engine {

// The measures of a bitmap font read from its ".fnt" text: the line height and the advance
// of each character. Glyphs the file does not list advance by the metrics table, in em of
// the line height, else 0.6 em.
class BitmapFont {
  public:
    // Nominal line height of a font whose file gives none (a declared asset has no text).
    static constexpr float kDefaultLineHeight = 32;

    // False when the file does not exist.
    bool loadFile(const std::string& file);
    void parse(const std::string& text);

    const std::string& getFile() const { return _file; }
    float getLineHeight() const { return _lineHeight; }
    double advance(char32_t codePoint) const {
        return _ascii.get(codePoint, [this](char32_t code) { return lookUp(code); });
    }

  private:
    double lookUp(char32_t codePoint) const;

    std::string _file;
    float _lineHeight = kDefaultLineHeight;
    std::map<char32_t, double> _advances;
    mutable AsciiAdvances _ascii;
};

}  // namespace engine
