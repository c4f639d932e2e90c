#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

// One machine's time-driven jackpot in memory. Its seed lives in the device's settings store,
// so the jackpot keeps growing while the app is closed; the machine scene and the machine's
// lobby button each keep their own and tick it on screen.
class JackPot {
  public:
    // Loads the machine's stored seed (by index, code - 2001).
    explicit JackPot(int machineIndex);
    virtual ~JackPot() = default;

    // The current value; the name is the one the rest of the game knows it by.
    virtual uint64_t getJackPotInitialValue() const { return value; }
    virtual void setJackPotInitialValue(uint64_t amount) { value = amount; }

    // The stored seed plus 20 growth factors per second since it was made.
    void initVariables(int machineIndex);
    // One display tick when a node is given; re-seeds a value that has left its range.
    uint64_t updateJackPot(engine::Node* node);
    // Replaces the stored seed with a new one and reloads it.
    void resetJackpot();
    // After a pause: the stored initial value plus the growth since the seed in memory.
    void setInitialValueAfterForeGround();

    // The device-store key of one of the four seed values of a machine.
    static std::string keyOf(const char* keyName, int machineIndex);
    // The names of the four seed values, as the jackpot keys begin.
    static const char* const kSeedKeyNames[4];
    // Seconds from an epoch time to now; none while the clock stands before it.
    static uint64_t secondsSince(uint64_t epoch);

    int machineIndex = 0;
    uint64_t startTime = 0;  // epoch seconds of the seed
    uint64_t value = 0;
    uint64_t finalValue = 0;    // reaching it re-seeds
    uint64_t growthFactor = 0;  // added per display tick
};
