#include "app/GameManager.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "app/YQUtils.h"
#include "engine/JsonConvert.h"
#include "engine/Label.h"
#include "engine/NumberConvert.h"
#include "engine/StringFormat.h"

using engine::NumberConvert;
using engine::StringFormat;

namespace {

GameManager* s_instance = nullptr;

struct Threshold {
    uint64_t value;
    const char* suffix;
};
const Threshold kThresholds[] = {
    {1000ULL, "K"},          {1000000ULL, "M"},          {1000000000ULL, "B"},
    {1000000000000ULL, "T"}, {1000000000000000ULL, "Q"},
};

}  // namespace

GameManager* GameManager::getInstance() {
    if (!s_instance) s_instance = new GameManager();
    return s_instance;
}

void GameManager::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

std::string GameManager::getCurrencyFormatOfNumber(uint64_t n) {
    std::string digits = StringFormat::format("%llu", static_cast<unsigned long long>(n));
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string GameManager::abbreviateNumber(uint64_t n) {
    if (n < 1000) return StringFormat::format("%llu", static_cast<unsigned long long>(n));
    const Threshold* chosen = &kThresholds[0];
    for (const Threshold& t : kThresholds) {
        if (t.value <= n) chosen = &t;
    }
    std::string front = trimLeadingZero(
        StringFormat::format("%.1llu", static_cast<unsigned long long>(n / chosen->value)));
    return StringFormat::format("%s%s", front.c_str(), chosen->suffix);
}

std::string GameManager::trimLeadingZero(const std::string& text) {
    return YQUtils::trimLeadingZero(text);
}

std::string GameManager::getFormattedChipsTitle(uint64_t n) {
    return StringFormat::format("$%s", abbreviateNumber(n).c_str());
}

std::string GameManager::getBetInThousandFormat(uint64_t n) {
    if (n < 100000) return getCurrencyFormatOfNumber(n);
    if (n < 1000000) return getCurrencyFormatOfNumber(n / 1000) + "K";
    uint64_t thousands = n / 1000;
    if (thousands % 1000 == 0) {
        return StringFormat::format("%lluM", static_cast<unsigned long long>(n / 1000000));
    }
    float millions = static_cast<float>(thousands) / 1000.0f;
    return StringFormat::format(thousands % 100 == 0 ? "%.1fM" : "%.2fM",
                                static_cast<double>(millions));
}

float GameManager::getAdjustedFontSizeOfLabel(const engine::Label* label, float size) {
    float width = label ? label->getMaxLineWidth() : 0.0f;
    int count = label ? label->getStringLength() : 0;
    float fitted = size;
    // A label without a width limit keeps its size rather than shrinking to nothing.
    if (width > 0) {
        while (fitted > 1.0f && fitted * 0.6f * static_cast<float>(count) > width) fitted -= 1.0f;
    }
    return std::max(fitted, 1.0f);
}

std::vector<std::string> GameManager::splitOfString(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, delimiter)) pieces.push_back(piece);
    return pieces;
}

std::vector<int> GameManager::getIntVectorFromString(char* text, const char* delimiters) {
    std::vector<int> values;
    if (!text || !delimiters) return values;
    const char* cursor = text;
    while (*cursor) {
        cursor += std::strspn(cursor, delimiters);
        if (!*cursor) break;
        size_t length = std::strcspn(cursor, delimiters);
        std::string piece(cursor, length);
        values.push_back(NumberConvert::low32(NumberConvert::textToInt64(piece.c_str())));
        cursor += length;
    }
    return values;
}

std::vector<int> GameManager::extractIntVectorFromSring(const std::string& text) {
    std::vector<int> values;
    for (const std::string& piece : splitOfString(text, ',')) {
        values.push_back(NumberConvert::low32(NumberConvert::textToInt64(piece.c_str())));
    }
    return values;
}

std::vector<double> GameManager::extractVectorFromSring(const std::string& text) {
    std::vector<double> values;
    for (const std::string& piece : splitOfString(text, ',')) {
        double value = NumberConvert::textToDouble(piece.c_str());
        if (values.empty() || (value >= 1 && value < 2029)) values.push_back(value);
    }
    return values;
}

engine::Value GameManager::convertStringToValue(const char* json) {
    return json ? engine::JsonConvert::parseJsonText(json) : engine::Value();
}

std::string GameManager::convertValueToString(const engine::Value& value) {
    return engine::JsonConvert::toJsonText(value);
}
