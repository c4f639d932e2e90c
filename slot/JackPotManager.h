#pragma once

// Seeds the stored values of the time-driven jackpots of single machines. It keeps no state of
// its own: the values live in the device's settings store.
class JackPotManager {
  public:
    static JackPotManager* getInstance();
    static void destroyInstance();

    // Stores a fresh seed for one machine (by index, code - 2001): now, a start value, a ceiling
    // and the growth per display tick.
    void setJackPotWithMachineCode(int machineIndex);
    // Seeds every jackpot machine whose seed is not stored yet; once at start-up.
    void checkAndSetJackpotData();

  private:
    JackPotManager() = default;
};
