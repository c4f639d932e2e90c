#include "engine/Label.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/BitmapFont.h"
#include "engine/FileUtils.h"
#include "engine/FontMetrics.h"
#include "engine/Log.h"

namespace engine {
namespace {

// A TrueType line is this many font sizes high.
constexpr double kLineSpacing = 1.2;
// A text exactly as wide as the limit fits, whatever the rounding of its sum.
constexpr double kFitTolerance = 1e-9;

// The first place where two runs of n bytes differ, n where they do not: eight bytes a step.
size_t firstDifference(const char* a, const char* b, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x = 0;
        uint64_t y = 0;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) break;
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

bool isAscii(const char* from, const char* to) {
    return std::all_of(from, to, [](char c) { return (c & 0x80) == 0; });
}

// Malformed bytes read as the replacement character, one each. Written over the old code
// points, in their room; true when every byte is ASCII.
bool decodeUtf8(const std::string& text, std::u32string& out) {
    if (isAscii(text.data(), text.data() + text.size())) {
        out.resize(text.size());
        for (size_t k = 0; k < text.size(); ++k) out[k] = char32_t(text[k]);
        return true;
    }
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        char32_t code = lead & (0x7F >> (extra > 0 ? extra + 1 : 0));
        bool valid = extra >= 0 && i + size_t(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        if (!valid) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += code;
        i += size_t(extra) + 1;
    }
    return false;
}

struct TextBlock {
    double width = 0;
    int lines = 0;
};

// Lines broken at "\n" and, when there is a limit, wrapped at the last space that fits,
// else inside the word; a line holds at least one character.
template <class Advance>
TextBlock layOut(const std::u32string& text, double limit, const Advance& advance) {
    TextBlock block;
    if (text.empty()) return block;
    auto addLine = [&](size_t from, size_t to) {
        double width = 0;
        for (size_t i = from; i < to; ++i) width += advance(text[i]);
        block.width = std::max(block.width, width);
        ++block.lines;
    };
    size_t start = 0;
    while (true) {
        size_t end = std::min(text.find(U'\n', start), text.size());
        size_t from = start;
        do {
            double width = 0;
            size_t i = from;
            size_t lastSpace = std::u32string::npos;
            // Without a limit the line runs to its end; addLine measures it.
            if (limit <= 0) i = end;
            for (; i < end; ++i) {
                double step = advance(text[i]);
                if (limit > 0 && i > from && width + step > limit + kFitTolerance) break;
                if (text[i] == U' ') lastSpace = i;
                width += step;
            }
            if (i == end) {
                addLine(from, end);
                from = end;
            } else if (text[i] == U' ') {
                addLine(from, i);
                from = i + 1;
            } else if (lastSpace != std::u32string::npos && lastSpace > from) {
                addLine(from, lastSpace);
                from = lastSpace + 1;
            } else {
                addLine(from, i);
                from = i;
            }
        } while (from < end);
        if (end == text.size()) break;
        start = end + 1;
    }
    return block;
}

// Without a limit the lines break at the newlines alone: the sums and maxima of layOut, in
// its order, without its search for breaks (a ticking amount is laid out twenty times a
// second). The first line's running sums are kept in `sums`: a text whose first `kept` code
// points are those of the last one laid out goes on from their sum, which is the same double.
template <class Advance>
TextBlock layOutAtNewlines(const std::u32string& text, size_t kept, LineSums& sums,
                           const Advance& advance) {
    TextBlock block;
    if (text.empty()) {
        sums.count = 0;
        return block;
    }
    if (sums.generation != FontMetrics::generation()) {
        sums.generation = FontMetrics::generation();
        kept = 0;
    }
    const size_t size = text.size();
    if (sums.width.size() < size) sums.width.resize(size);
    double* const sum = sums.width.data();
    size_t i = std::min(kept, sums.count);
    double line = i > 0 ? sum[i - 1] : 0;
    block.lines = 1;
    for (; i < size && text[i] != U'\n'; ++i) {
        line += advance(text[i]);
        sum[i] = line;
    }
    sums.count = i;
    for (; i < size; ++i) {
        const char32_t code = text[i];
        if (code == U'\n') {
            block.width = std::max(block.width, line);
            line = 0;
            ++block.lines;
            continue;
        }
        line += advance(code);
    }
    block.width = std::max(block.width, line);
    return block;
}

bool& quickLayout() {
    static bool quick = true;
    return quick;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

// The create pattern for labels that need a font before their text.
template <class SetFont>
Label* build(const SetFont& setFont) {
    auto* label = new Label();
    if (label->init() && setFont(label)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

}  // namespace

Label::Label() = default;
Label::~Label() = default;

Label* Label::create() {
    return createAndInit<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    return build([&](Label* label) {
        if (!label->setTTFConfig(TTFConfig(fontFile, fontSize))) return false;
        label->setDimensions(dimensions.width, dimensions.height);
        label->setAlignment(hAlignment, vAlignment);
        label->setString(text);
        return true;
    });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment hAlignment, int maxLineWidth) {
    return build([&](Label* label) {
        if (!label->setTTFConfig(config)) return false;
        label->setMaxLineWidth(float(maxLineWidth));
        label->setAlignment(hAlignment);
        label->setString(text);
        return true;
    });
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlignment, int maxLineWidth,
                               const Vec2& imageOffset) {
    return build([&](Label* label) {
        if (!label->setBMFontFilePath(fntFile, imageOffset)) return false;
        label->setMaxLineWidth(float(maxLineWidth));
        label->setAlignment(hAlignment);
        label->setString(text);
        return true;
    });
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Label::setTTFConfig(const TTFConfig& config) {
    if (!FileUtils::getInstance()->isFileExist(config.fontFilePath)) {
        log_printf("Label: no font file '%s'", config.fontFilePath.c_str());
        return false;
    }
    if (config.fontFilePath != _ttfConfig.fontFilePath) _ttfAdvances = nullptr;
    _ttfConfig = config;
    _bitmapFont.reset();
    _bmFontPath.clear();
    relayout();
    return true;
}

bool Label::setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset) {
    auto font = std::make_unique<BitmapFont>();
    if (!font->loadFile(fntFile)) {
        log_printf("Label: no bitmap font '%s'", fntFile.c_str());
        return false;
    }
    _bitmapFont = std::move(font);
    _bmFontPath = fntFile;
    _imageOffset = imageOffset;
    relayout();
    return true;
}

const std::string& Label::getFontName() const {
    return _bitmapFont ? _bmFontPath : _ttfConfig.fontFilePath;
}

void Label::setString(const std::string& text) {
    setText(text.data(), text.size());
}

void Label::setText(const char* text, size_t size) {
    // The code points before the first byte that differs stay, and so do their sums.
    const size_t same = firstDifference(text, _text.data(), std::min(size, _text.size()));
    if (same == size && same == _text.size()) return;
    const std::less<const char*> before;
    const bool own = !before(text, _text.data()) && before(text, _text.data() + _text.size());
    if (!own && _asciiText) {
        // Only the bytes from the first that differs on are written, into both texts, as long as
        // they are ASCII; the code points of an ASCII text are its bytes.
        if (size != _text.size()) {
            _text.resize(size);
            _utf32.resize(size);
        }
        size_t k = same;
        for (; k < size && (text[k] & 0x80) == 0; ++k) {
            _text[k] = text[k];
            _utf32[k] = char32_t(text[k]);
        }
        if (k == size) {
            relayout(same);
            return;
        }
    }
    _text.assign(text, size);
    _asciiText = decodeUtf8(_text, _utf32);
    relayout();
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    _outlineColor = color;
    if (outlineSize > 0 && !_bitmapFont) {
        _ttfConfig.outlineSize = outlineSize;
        relayout();
    }
}

void Label::enableGlow(const Color4B& color) {
    _glow = true;
    _glowColor = color;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    _shadow = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlur = blurRadius;
}

void Label::setDimensions(float width, float height) {
    _dimensions = Size(width, height);
    _maxLineWidth = width;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    if (_dimensions.width > 0) return;
    _maxLineWidth = width;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
}

double Label::advanceOf(char32_t codePoint) const {
    if (_bitmapFont) return _bitmapFont->advance(codePoint);
    return emOf(codePoint) * _ttfConfig.fontSize;
}

FontAdvances& Label::ttfAdvances() const {
    if (!_ttfAdvances) _ttfAdvances = FontMetrics::advancesOf(_ttfConfig.fontFilePath);
    return *_ttfAdvances;
}

double Label::emOf(char32_t codePoint) const {
    return ttfAdvances().advance(codePoint);
}

double Label::lineHeight() const {
    if (_bitmapFont) return _bitmapFont->getLineHeight();
    return kLineSpacing * _ttfConfig.fontSize;
}

bool Label::probeWidths(LabelWidthProbe* probe) const {
    if (_bitmapFont || _maxLineWidth > 0 || _dimensions.width > 0) return false;
    probe->advances.clear();
    probe->lineEnds.clear();
    // Without a limit lines break at the newlines alone, whatever the size.
    for (char32_t code : _utf32) {
        if (code == U'\n') {
            probe->lineEnds.push_back(probe->advances.size());
            continue;
        }
        probe->advances.push_back(emOf(code));
    }
    if (!_utf32.empty()) probe->lineEnds.push_back(probe->advances.size());
    probe->outline = _utf32.empty() ? 0 : std::max(_ttfConfig.outlineSize, 0);
    return true;
}

// The sums in the order and precision of a layout.
float LabelWidthProbe::widthAt(float fontSize) const {
    double width = 0;
    size_t from = 0;
    for (size_t end : lineEnds) {
        double line = 0;
        for (size_t i = from; i < end; ++i) line += advances[i] * fontSize;
        width = std::max(width, line);
        from = end;
    }
    return float(width + 2 * outline);
}

void Label::setQuickLayout(bool quick) {
    quickLayout() = quick;
}

void Label::relayout(size_t kept) {
    TextBlock block;
    if (_maxLineWidth > 0 || !quickLayout()) {
        block = layOut(_utf32, _maxLineWidth, [this](char32_t code) { return advanceOf(code); });
        _lineSums.count = 0;
    } else if (_bitmapFont) {
        // The font is chosen once for the text rather than glyph by glyph.
        const BitmapFont& font = *_bitmapFont;
        block = layOutAtNewlines(_utf32, kept, _lineSums,
                                 [&font](char32_t code) { return font.advance(code); });
    } else {
        FontAdvances& font = ttfAdvances();
        const float size = _ttfConfig.fontSize;
        block = layOutAtNewlines(_utf32, kept, _lineSums, [&font, size](char32_t code) {
            return font.advance(code) * size;
        });
    }
    _lineCount = block.lines;
    int outline = _bitmapFont || block.lines == 0 ? 0 : std::max(_ttfConfig.outlineSize, 0);
    double width = block.width + 2 * outline;
    double height = block.lines * lineHeight() + 2 * outline;
    setContentSize(Size(_dimensions.width > 0 ? _dimensions.width : float(width),
                        _dimensions.height > 0 ? _dimensions.height : float(height)));
}

std::string Label::describeContent() const {
    char size[32];
    std::snprintf(size, sizeof size, "%g",
                  _bitmapFont ? double(_bitmapFont->getLineHeight()) : double(_ttfConfig.fontSize));
    return "text=" + quoted(_text) + " font=" + quoted(getFontName()) + " size=" + size;
}

}  // namespace engine
