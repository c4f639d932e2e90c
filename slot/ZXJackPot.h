#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Node;
}

// The per-bet jackpot of machine 2027 in memory: one object for the game, pointed at the bet
// being played. Every ladder bet has its own seed in the device's settings store, growing with
// time; the machine scene and the machine's lobby button read and tick it.
class ZXJackPot : public engine::Ref {
  public:
    // Made on the first call, from its arguments; later calls answer the same object.
    static ZXJackPot* getInstance(int machineIndex, int bet);
    static void destroyInstance();

    // Points the jackpot at a machine (by index, code - 2001) and bet and loads that bet's seed,
    // seeding it when it has none.
    void initVariables(int machineIndex, int bet);
    // One display tick when a node is given; at the ceiling the bet is seeded anew.
    uint64_t updateJackPot(engine::Node* node);
    // Erases the stored seeds of every ladder bet; leaves the current bet at the highest.
    void resetAllJackpot();
    // Replaces the seed of the current machine and bet, and reloads it.
    void resetJackpot();
    // Erases the stored seed of the current machine and bet.
    void deleteDefaultValue();
    // After a pause: the stored initial value plus 15 factors per second since the seed.
    void setInitialValueAfterForeGround();

    void setmachineCode(int machineIndex) { machineCode = machineIndex; }
    int getmachineCode() const { return machineCode; }
    void setcurrentBet(int bet) { currentBet = bet; }
    int getcurrentBet() const { return currentBet; }

    // The device-store key of one of the four seed values of a machine at a bet.
    static std::string keyOf(const char* keyName, int machineIndex, int bet);

    uint64_t startTime = 0;     // epoch seconds of the seed
    uint64_t finalValue = 0;    // reaching it re-seeds
    uint64_t growthFactor = 0;  // added per display tick
    int machineCode = 0;        // a machine index, code - 2001
    int currentBet = 0;
    uint64_t value = 0;

  private:
    ZXJackPot(int machineIndex, int bet);
};
