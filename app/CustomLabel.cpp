#include "app/CustomLabel.h"

#include "engine/FileUtils.h"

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
    if (getTTFConfig().fontSize != float(_baseFontSize)) setFontSize(float(_baseFontSize));
    while (getContentSize().width >= _parentSize.width) {
        float next = getTTFConfig().fontSize - 1;
        // A font that went missing since creation cannot shrink; stop rather than spin.
        if (next < _minFontSize || !setFontSize(next)) break;
    }
}
