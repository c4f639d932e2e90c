#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Layer.h"

class CustomLabel;

namespace engine {
class Sprite;
}  // namespace engine

// One tier of the tier jackpots: its image, its value label and a counter that climbs in equal
// steps from 80-90 % of its final value (the bet amount times the tier's factor) to the final
// value over its duration, with its progress kept in the device's settings store per machine
// folder, amount and tier.
class JackpotView : public engine::LayerColor {
  public:
    static constexpr const char* kInitialKey = "jackpot_initial_value";
    static constexpr const char* kCurrentKey = "jackpot_current_value";
    static constexpr const char* kFinalKey = "jackpot_final_value";
    static constexpr const char* kIncrementKey = "jackpot_increment_factor";

    static JackpotView* create();
    bool init() override;

    virtual float getInterval() const { return interval; }
    virtual void setInterval(float value) { interval = value; }
    virtual float getDuration() const { return duration; }
    virtual void setDuration(float value) { duration = value; }
    virtual float getFactor() const { return factor; }
    virtual void setFactor(float value) { factor = value; }
    // Named apart from the node's own getKind, which names the node's class.
    virtual const std::string& getTierKind() const { return kind; }
    virtual void setKind(const std::string& value) { kind = value; }
    virtual bool getReset() const { return reset; }
    virtual void setReset(bool value) { reset = value; }
    virtual bool getIsRunning() const { return isRunning; }
    virtual void setIsRunning(bool value) { isRunning = value; }
    virtual uint64_t getBetAmt() const { return betAmt; }
    virtual void setBetAmt(uint64_t value) { betAmt = value; }
    virtual double getStartValue() const { return startValue; }
    virtual void setStartValue(double value) { startValue = value; }
    virtual uint64_t getcurrentValue() const { return currentValue; }
    virtual void setcurrentValue(uint64_t value) { currentValue = value; }

    // The tier's image, label and overlay from its table entry. The font is not read.
    void initialise(const std::map<std::string, std::string>& entry, const std::string& kindName,
                    const std::string& font, bool lobby, int fontSize);
    void startJackpot();
    void stopJackpot();
    void pauseJackpot();
    void resumeJackpot();
    void updateJackpot(float dt);

    // The stored key of one record value for this tier's machine, amount and kind.
    std::string keyFor(const char* name) const;
    // The tier's capped flag, shared by every bet; kinds without one answer false.
    static bool capped(const std::string& kind);
    static void setCapped(const std::string& kind, bool value);

    float interval = 0;
    float duration = 0;
    float factor = 0;
    std::string kind;
    bool reset = false;
    bool isRunning = true;
    uint64_t betAmt = 0;
    double startValue = 0;
    uint64_t currentValue = 0;
    double finalValue = 0;
    float increment = 1.0f;
    int64_t keyAmount = 0;
    int machineCode = 0;
    engine::Sprite* tierImage = nullptr;
    CustomLabel* valueLabel = nullptr;
    engine::Sprite* overlay = nullptr;

  private:
    void storeRecord();
};
