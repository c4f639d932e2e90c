#include "app/CustomLabel.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/FontMetrics.h"

namespace {

bool& measuredFit() {
    static bool measured = true;
    return measured;
}

bool& fitKept() {
    static bool kept = true;
    return kept;
}

}  // namespace

void CustomLabel::setMeasuredFit(bool measured) {
    measuredFit() = measured;
}

void CustomLabel::setFitKept(bool kept) {
    fitKept() = kept;
}

bool CustomLabel::FitInputs::operator==(const FitInputs& o) const {
    return text == o.text && font == o.font && fontSize == o.fontSize && outline == o.outline &&
           dimensions == o.dimensions && maxLineWidth == o.maxLineWidth &&
           parentWidth == o.parentWidth && minFontSize == o.minFontSize && bitmap == o.bitmap &&
           measured == o.measured && metrics == o.metrics;
}

CustomLabel* CustomLabel::createWithTTF(const std::string& text, const std::string& fontFile,
                                        float fontSize, const engine::Size& parentSize,
                                        float minFontSize, const engine::Size& dimensions,
                                        engine::TextHAlignment, engine::TextVAlignment) {
    auto* label = new CustomLabel();
    if (!label->init() || !engine::FileUtils::getInstance()->isFileExist(fontFile) ||
        !label->setTTFConfig(engine::TTFConfig(fontFile, fontSize))) {
        delete label;
        return nullptr;
    }
    label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->_parentSize = parentSize;
    label->_minFontSize = minFontSize;
    label->_baseFontSize = int(fontSize);
    label->setDimensions(dimensions.width, dimensions.height);
    label->setString(text);
    label->autorelease();
    return label;
}

void CustomLabel::setString(const std::string& text) {
    // The coin total is set again every half second, mostly unchanged.
    const bool same = text == getString();
    if (same && fitStands()) return;
    engine::Label::setString(text);
    fit(!same);
    takeFitInputs(&_fitted);
    _hasFitted = true;
}

void CustomLabel::takeFitInputs(FitInputs* inputs) const {
    const engine::TTFConfig& config = getTTFConfig();
    inputs->text = getString();
    inputs->font = config.fontFilePath;
    inputs->fontSize = config.fontSize;
    inputs->outline = config.outlineSize;
    inputs->dimensions = getDimensions();
    inputs->maxLineWidth = getMaxLineWidth();
    inputs->parentWidth = _parentSize.width;
    inputs->minFontSize = _minFontSize;
    inputs->bitmap = isBitmapFont();
    inputs->measured = measuredFit();
    inputs->metrics = engine::FontMetrics::generation();
}

// A fit from the same inputs ends where the last one did; a font gone missing is fitted
// again, so that it is reported as before.
bool CustomLabel::fitStands() {
    if (!fitKept() || !_hasFitted) return false;
    takeFitInputs(&_now);
    return _now == _fitted &&
           engine::FileUtils::getInstance()->isFileExist(getTTFConfig().fontFilePath);
}

bool CustomLabel::setFontSize(float size) {
    engine::TTFConfig config = getTTFConfig();
    config.fontSize = size;
    return setTTFConfig(config);
}

void CustomLabel::fit(bool justLaidOut) {
    // Measured at every size from the glyphs taken once, and set once: the size and content the
    // point-by-point descent ends on. A missing font takes the descent, which reports it.
    engine::LabelWidthProbe& probe = _probe;
    if (!measuredFit() || !probeWidths(&probe) ||
        !engine::FileUtils::getInstance()->isFileExist(getTTFConfig().fontFilePath)) {
        fitStepwise();
        return;
    }
    const float size = fittedSize(probe);
    // A new text was just laid out at the size it has.
    if (!justLaidOut || size != getTTFConfig().fontSize) setFontSize(size);
}

// The size the point-by-point descent from the base size stops at. Without negative
// advances the width grows with the size, so the first size that fits is found by halving the
// points still to try.
float CustomLabel::fittedSize(const engine::LabelWidthProbe& probe) const {
    const float base = float(_baseFontSize);
    const float parent = _parentSize.width;
    if (!(probe.widthAt(base) >= parent)) return base;
    bool growing = true;
    for (double em : probe.advances) growing = growing && em >= 0;
    if (!growing) {
        float size = base;
        while (true) {
            float next = size - 1;
            if (next < _minFontSize) break;
            size = next;
            if (!(probe.widthAt(size) >= parent)) break;
        }
        return size;
    }
    // Points below the base the descent may go; the base itself does not fit.
    int most = 0;
    while (base - float(most + 1) >= _minFontSize) ++most;
    int tooWide = 0, fits = most + 1;  // fits == most + 1: none fits
    while (fits - tooWide > 1) {
        int mid = tooWide + (fits - tooWide) / 2;
        if (probe.widthAt(base - float(mid)) >= parent)
            tooWide = mid;
        else
            fits = mid;
    }
    return base - float(std::min(fits, most));
}

void CustomLabel::fitStepwise() {
    if (getTTFConfig().fontSize != float(_baseFontSize)) setFontSize(float(_baseFontSize));
    while (getContentSize().width >= _parentSize.width) {
        float next = getTTFConfig().fontSize - 1;
        // A font that went missing since creation cannot shrink; stop rather than spin.
        if (next < _minFontSize || !setFontSize(next)) break;
    }
}
