/*
 * Turns the text of a font file into a line height and a table of advances, which lookUp consults
 * first, falling back on FontMetrics scaled by that line height.
 */
#include "engine/BitmapFont.h"

#include <cstdlib>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/FontMetrics.h"

namespace engine {
namespace {

// The number after " key=" in a line of the file, or false.
bool fieldOf(const std::string& line, const char* key, double* value) {
    // The leading space keeps a key from matching the tail of a longer one, as "advance" would in
    // "xadvance=".
    std::string pattern = std::string(" ") + key + "=";
    size_t at = line.find(pattern);
    if (at == std::string::npos) return false;
    *value = std::strtod(line.c_str() + at + pattern.size(), nullptr);
    return true;
}

}  // namespace

bool BitmapFont::loadFile(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(file)) return false;
    _file = file;
    parse(files->getStringFromFile(file));
    return true;
}

void BitmapFont::parse(const std::string& text) {
    // Advances remembered earlier may rest on the previous file name, table or line height.
    _ascii.forget();
    std::istringstream lines(text);
    std::string line;
    double value = 0;
    while (std::getline(lines, line)) {
        // The space ending each prefix counts: "chars count=95" fails the "char " test.
        if (line.compare(0, 7, "common ") == 0 && fieldOf(line, "lineHeight", &value)) {
            _lineHeight = float(value);
        } else if (line.compare(0, 5, "char ") == 0 && fieldOf(line, "id", &value)) {
            double advance = 0;
            if (fieldOf(line, "xadvance", &advance)) _advances[char32_t(value)] = advance;
        }
    }
}

double BitmapFont::lookUp(char32_t codePoint) const {
    auto it = _advances.find(codePoint);
    if (it != _advances.end()) return it->second;
    // The metrics are in em: 0.6 at line height 32 gives 19.2, while listed advances return
    // unscaled.
    return FontMetrics::advance(_file, codePoint) * _lineHeight;
}

}  // namespace engine
