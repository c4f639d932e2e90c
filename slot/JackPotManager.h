#pragma once

// Seeds the stored values of the time-driven jackpots of single machines. It keeps
// no state of its own: the values live in the device's settings store.
class JackPotManager {
  public:
    static JackPotManager* getInstance();
    static void destroyInstance();

    // Seeds the stored values of one machine (by index, code - 2001).
    void setJackPotWithMachineCode(int machineIndex);
    // Seeds every jackpot machine whose values are not stored yet; once at start-up.
    void checkAndSetJackpotData();

  private:
    JackPotManager() = default;
};
