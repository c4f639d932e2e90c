#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Value.h"

namespace engine {
class Label;
}

// The chips store and the game's number and text conversions. It is a layer only so that
// timers can target it; it is created directly and never initialised as one.
class GameManager : public engine::LayerColor {
  public:
    static GameManager* getInstance();
    static void destroyInstance();

    // The balance in coins.
    uint64_t getChips() const { return _chips; }
    void setChips(uint64_t chips) { _chips = chips; }

    // "1,234,567"; 0 gives "0".
    static std::string getCurrencyFormatOfNumber(uint64_t n);
    // Whole units with a suffix, truncated: 1,500 gives "1K", 999,999 gives "999K".
    static std::string abbreviateNumber(uint64_t n);
    static std::string trimLeadingZero(const std::string& text);
    // "$" and the abbreviation.
    static std::string getFormattedChipsTitle(uint64_t n);
    // Grouped below 100,000, then "500K", "2M", "1.5M", "1.25M".
    static std::string getBetInThousandFormat(uint64_t n);
    // The largest of size, size - 1, ... whose estimated width fits the label's maximum line
    // width; never below 1, and a width of 0 sets no limit.
    static float getAdjustedFontSizeOfLabel(const engine::Label* label, float size);

    // Pieces between delimiters; a trailing delimiter adds no empty piece.
    static std::vector<std::string> splitOfString(const std::string& text, char delimiter);
    // Runs of delimiters count as one; a piece without digits reads 0.
    static std::vector<int> getIntVectorFromString(char* text, const char* delimiters);
    // Comma-separated; an empty piece reads 0.
    static std::vector<int> extractIntVectorFromSring(const std::string& text);
    // Comma-separated; after the first, only values in [1, 2029) are kept.
    static std::vector<double> extractVectorFromSring(const std::string& text);

    static engine::Value convertStringToValue(const char* json);
    static std::string convertValueToString(const engine::Value& value);

  private:
    GameManager() = default;

    uint64_t _chips = 0;
};
