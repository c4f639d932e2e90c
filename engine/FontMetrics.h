#pragma once

#include <string>

namespace engine {

// Glyph advances of fonts, in em, for measuring text without rasterising it. A test or the
// host fills in the advances it wants exact; every other glyph advances 0.6 em.
class FontMetrics {
  public:
    static constexpr double kDefaultAdvance = 0.6;

    static void setAdvance(const std::string& font, char32_t codePoint, double em);
    // The advance of the table, or false when the table has none for that glyph.
    static bool findAdvance(const std::string& font, char32_t codePoint, double* em);
    // The table's advance, else the default.
    static double advance(const std::string& font, char32_t codePoint);
    static void clear();
};

}  // namespace engine
