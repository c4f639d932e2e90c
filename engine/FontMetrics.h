#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

class FontAdvances;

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
    // Moves on with every change of the table, so that what was read from it can be kept.
    static uint64_t generation() { return _generation; }
    // The font's advances with the first 128 code points kept; one per font name, alive to
    // the end of the process.
    static FontAdvances* advancesOf(const std::string& font);

  private:
    inline static uint64_t _generation = 1;
};

// The advances of one font's first 128 code points as last worked out, kept while the
// metrics table stands as it was: a label measures the same few glyphs on every change.
class AsciiAdvances {
  public:
    static constexpr char32_t kSize = 128;

    template <class Compute>
    double get(char32_t codePoint, const Compute& compute) {
        if (codePoint >= kSize) return compute(codePoint);
        if (_generation != FontMetrics::generation()) {
            _known.reset();
            _generation = FontMetrics::generation();
        }
        if (!_known[codePoint]) {
            _advances[codePoint] = compute(codePoint);
            _known.set(codePoint);
        }
        return _advances[codePoint];
    }
    void forget() { _known.reset(); }

  private:
    double _advances[kSize];  // read only where known
    std::bitset<kSize> _known;
    uint64_t _generation = 0;
};

// One TrueType font's advances in em, as FontMetrics::advance gives them.
class FontAdvances {
  public:
    explicit FontAdvances(std::string font) : _font(std::move(font)) {}
    const std::string& font() const { return _font; }
    double advance(char32_t codePoint) {
        return _ascii.get(codePoint,
                          [this](char32_t code) { return FontMetrics::advance(_font, code); });
    }

  private:
    std::string _font;
    AsciiAdvances _ascii;
};

}  // namespace engine
