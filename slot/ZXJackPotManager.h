#pragma once

// Seeds the stored values of the per-bet jackpot, one set for every bet of the ladder.
class ZXJackPotManager {
  public:
    static ZXJackPotManager* getInstance();
    static void destroyInstance();

    void setJackPotWithMachineCode(int machineIndex, int bet);
    // Seeds the manager's machine at that bet when its values are not stored yet.
    void checkAndSetJackpotData(int bet);

    int machineCode = 0;  // set by callers before checkAndSetJackpotData
    int lastSeededBet = 0;

  private:
    ZXJackPotManager() = default;
};
