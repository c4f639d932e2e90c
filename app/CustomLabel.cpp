#include "app/CustomLabel.h"

#include "engine/FileUtils.h"

namespace {

bool& measuredFit() {
    static bool measured = true;
    return measured;
}

}  // namespace

void CustomLabel::setMeasuredFit(bool measured) {
    measuredFit() = measured;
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
    engine::Label::setString(text);
    fit();
}

bool CustomLabel::setFontSize(float size) {
    engine::TTFConfig config = getTTFConfig();
    config.fontSize = size;
    return setTTFConfig(config);
}

void CustomLabel::fit() {
    // Measured at every size from the glyphs taken once, and set once: the size and content the
    // point-by-point descent ends on. A missing font takes the descent, which reports it.
    engine::LabelWidthProbe& probe = _probe;
    if (!measuredFit() || !probeWidths(&probe) ||
        !engine::FileUtils::getInstance()->isFileExist(getTTFConfig().fontFilePath)) {
        fitStepwise();
        return;
    }
    float size = float(_baseFontSize);
    while (probe.widthAt(size) >= _parentSize.width) {
        float next = size - 1;
        if (next < _minFontSize) break;
        size = next;
    }
    setFontSize(size);
}

void CustomLabel::fitStepwise() {
    if (getTTFConfig().fontSize != float(_baseFontSize)) setFontSize(float(_baseFontSize));
    while (getContentSize().width >= _parentSize.width) {
        float next = getTTFConfig().fontSize - 1;
        // A font that went missing since creation cannot shrink; stop rather than spin.
        if (next < _minFontSize || !setFontSize(next)) break;
    }
}
