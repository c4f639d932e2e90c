#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {
class Event;
class Label;
class Node;
class RefString;
class Touch;
}  // namespace engine

// Small services many screens share: the bet ladder and the opening bet, the jackpot round's
// tier flags, counters for animated amounts, unsigned 64-bit values kept in the device store,
// touch swallowing, and number and text conversions.
class YQUtils {
  public:
    static YQUtils* getInstance();
    static void destroyInstance();

    int getBetRangesVecSize() const { return static_cast<int>(_betLadder.size()); }
    // The index must lie in the ladder.
    int getBetValue(int index) const { return _betLadder.at(static_cast<size_t>(index)); }
    int setAndGetInitialBet(int machineCode);
    // Seconds per step of a machine jackpot's count-up.
    float getTimeByCurrentBet(int bet);
    void checkAndManageConfigFile();
    // Lets the single-machine jackpots load their stored values.
    void checkAndSetJackPotData();
    // The leading version of "server_machine_unavailable", or -1 when there is none.
    float getVersionForAvailiblity();

    uint64_t getUnSignedLongLong(const char* key);
    // Amounts kept as decimal text: every character counts as a digit, with no sign and
    // no check, unsigned arithmetic wrapping as it goes.
    static uint64_t readDigitByDigit(const std::string& text);
    void setUnSignedLongLong(const char* key, uint64_t value);

    void setResourcePath(const std::string& path) { _resourcePath = path; }
    const std::string& getResourcePath() const { return _resourcePath; }

    // Nothing under the node receives touches while it is shown.
    void setTouchSwallowing(engine::Node* node);
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event);

    // The bonus base amount times a multiplier drawn by weight.
    int64_t getBonusNos();
    // A step of at least 1 for counting an amount up on screen, bigger for bigger amounts.
    static uint64_t getCoinUpdatingFactor(uint64_t remaining, uint64_t base);

    static engine::RefString* getNumString(uint64_t n, bool flag);
    // Two decimals with a suffix: 1,500 gives "1.5K", 999,999 gives "1000K".
    static std::string abbreviateNumber(long double x);
    static std::string trimLeadingZero(const std::string& text);
    static int64_t roundedOffNumber(double x);
    static float getAdjustedFontSizeOfLabel(const engine::Label* label, float size);
    // Only the first 1,251 characters are read; empty fields are skipped.
    static std::vector<int> extractIntVectorFromSring(const std::string& text);
    // After the first, only machine codes are kept.
    static std::vector<float> extractVectorFromSring(const std::string& text);
    static std::vector<float> extractHotVectorFromSring(const std::string& text);
    static engine::Value convertStringToValue(const char* json);
    static std::string convertValueToString(const engine::Value& value);

    virtual bool getLobbyBtnClicked() const { return _lobbyBtnClicked; }
    virtual void setLobbyBtnClicked(bool value) { _lobbyBtnClicked = value; }
    virtual bool getHaveConfig() const { return _haveConfig; }
    virtual void setHaveConfig(bool value) { _haveConfig = value; }
    virtual bool getGrandKind() const { return _grandKind; }
    virtual void setGrandKind(bool value) { _grandKind = value; }
    virtual bool getMajorkind() const { return _majorKind; }
    virtual void setMajorkind(bool value) { _majorKind = value; }
    virtual bool getMinorkind() const { return _minorKind; }
    virtual void setMinorkind(bool value) { _minorKind = value; }
    virtual bool getMinikind() const { return _miniKind; }
    virtual void setMinikind(bool value) { _miniKind = value; }
    virtual bool getResetAllJackpot() const { return _resetAllJackpot; }
    virtual void setResetAllJackpot(bool value) { _resetAllJackpot = value; }

    virtual ~YQUtils() = default;

  private:
    YQUtils();

  public:
    // Machine code of the running reel-view machine; that family writes and reads it.
    int reelViewMachineCode = 0;
    // What getBonusNos multiplies; the tier-jackpot machine writes its total bet here.
    int bonusBaseAmount = 0;
    // Pack downloads report to the lobby's machine buttons only while this is set.
    bool lobbyDownloadsActive = false;

  private:
    bool _lobbyBtnClicked = false;
    bool _haveConfig = false;
    bool _grandKind = false;
    bool _majorKind = false;
    bool _minorKind = false;
    bool _miniKind = false;
    bool _resetAllJackpot = false;
    std::string _resourcePath;
    std::vector<int> _betLadder;
};
