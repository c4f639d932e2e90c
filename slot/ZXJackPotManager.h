#pragma once

#include <cstdint>

// Seeds the stored values of the per-bet jackpot: one seed for each bet of the ladder, in
// proportion to the bet.
class ZXJackPotManager {
  public:
    // One seed as it is stored.
    struct Seed {
        uint64_t startTime = 0;
        uint64_t initialValue = 0;
        uint64_t finalValue = 0;
        uint64_t growthFactor = 0;
    };

    static ZXJackPotManager* getInstance();
    static void destroyInstance();

    // Stores a fresh seed for the machine (by index, code - 2001) at the bet and answers it, so
    // that a caller whose store does not keep it can still go on from memory.
    Seed setJackPotWithMachineCode(int machineIndex, int bet);
    // Seeds the manager's machine at that bet when its seed is not stored yet.
    void checkAndSetJackpotData(int bet);

    // A machine index like the rest of the jackpot's; set by callers before
    // checkAndSetJackpotData.
    int machineCode = 0;
    int lastSeededBet = 0;

  private:
    ZXJackPotManager() = default;
};
