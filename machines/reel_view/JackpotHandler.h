#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Layer.h"

class JackpotView;

namespace engine {
class Sprite;
}  // namespace engine

// The tier-jackpot panel: one JackpotView per tier (grand, major, minor, mini) on a background,
// started, paused, resumed and restarted together or one by one.
class JackpotHandler : public engine::LayerColor {
  public:
    static constexpr const char* kGrand = "JackpotKindGRAND";
    static constexpr const char* kMajor = "JackpotKindMAJOR";
    static constexpr const char* kMinor = "JackpotKindMINOR";
    static constexpr const char* kMini = "JackpotKindMINI";
    static constexpr const char* kSpecialGrand = "JackpotKindSPECIALGRAND";
    static constexpr const char* kImage = "JackpotImage";
    static constexpr const char* kFactor = "JackpotFactor";

    static JackpotHandler* create();
    bool init() override;

    void dataInitialization();
    // Removes the stored records of every ladder bet, for the four tiers.
    void resetAllJackpot();
    void deleteDefaultValue(int bet, const std::string& kind);
    // The int and the font are not read.
    void constructUI(std::vector<std::string> kinds, int spare, const std::string& font);
    // The code is not read: the handler's machine code counts.
    void startJackpot(long long amount, int code, int duration, bool reset, float interval);
    void resetAndStartFreshJackpot(long long amount, int index, int duration, bool reset,
                                   float interval);
    void stopJackpot();
    void resumeJackpot();

    int getcurrentBet() const { return currentBet; }
    void setcurrentBet(int bet) { currentBet = bet; }
    int getmachineCode() const { return machineCode; }
    void setmachineCode(int code) { machineCode = code; }

    int currentBet = 0;
    std::map<std::string, std::map<std::string, std::string>> tierTable;
    std::vector<JackpotView*> views;
    engine::Sprite* background = nullptr;
    int machineCode = 2028;
};
