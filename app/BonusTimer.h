#pragma once

// The bonus countdowns, ticked once a second and caught up after a pause.
class BonusTimer {
  public:
    static BonusTimer* getInstance();
    static void destroyInstance();

    // Takes the seconds spent in the background off every countdown.
    void backgroundTimerHandler(float seconds);

  private:
    BonusTimer() = default;
};
