#include "engine/FontMetrics.h"

#include <map>

namespace engine {
namespace {

// Per font, by code point; found by the font's name without copying it, as labels measure
// every glyph on every relayout.
using Advances = std::map<std::string, std::map<char32_t, double>, std::less<>>;
Advances& table() {
    static Advances advances;
    return advances;
}

// The font looked up last: a label asks for one font glyph after glyph. Map entries stay
// where they are until the table is cleared.
Advances::const_iterator& lastFont() {
    static Advances::const_iterator last = table().end();
    return last;
}

}  // namespace

void FontMetrics::setAdvance(const std::string& font, char32_t codePoint, double em) {
    table()[font][codePoint] = em;
    ++_generation;
}

bool FontMetrics::findAdvance(const std::string& font, char32_t codePoint, double* em) {
    const Advances& advances = table();
    if (advances.empty()) return false;
    Advances::const_iterator& fontIt = lastFont();
    if (fontIt == advances.end() || fontIt->first != font) fontIt = advances.find(font);
    if (fontIt == advances.end()) return false;
    const auto it = fontIt->second.find(codePoint);
    if (it == fontIt->second.end()) return false;
    *em = it->second;
    return true;
}

double FontMetrics::advance(const std::string& font, char32_t codePoint) {
    double em = kDefaultAdvance;
    findAdvance(font, codePoint, &em);
    return em;
}

FontAdvances* FontMetrics::advancesOf(const std::string& font) {
    // Left to the end of the process: labels hold them.
    static auto* kept = new std::map<std::string, FontAdvances, std::less<>>();
    return &kept->try_emplace(font, font).first->second;
}

void FontMetrics::clear() {
    table().clear();
    lastFont() = table().end();
    ++_generation;
}

}  // namespace engine
