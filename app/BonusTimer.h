#pragma once

#include <cstdint>
#include <string>

#include "engine/Layer.h"

class QMUserDefault;

// The countdowns of the timed bonuses (hourly gift, daily bonus, daily challenges, buyers'
// wheel, mega lotto), ticked once a second from the first login on and caught up after a
// pause. A colour layer only so that it can be the scheduler's target; it is never shown.
class BonusTimer : public engine::LayerColor {
  public:
    static BonusTimer* getInstance();
    static void destroyInstance();

    // Loads the countdowns from the record and (re)starts the one-second tick.
    void initiateVariables();
    void manageTimePerSecond(float dt);
    // Moves every countdown on by the seconds; nothing before the first initiateVariables.
    void backgroundTimerHandler(float seconds);
    // The first login has loaded the countdowns.
    bool isLoaded() const { return _loaded; }

    void setTime(const std::string& key, int64_t seconds);
    int64_t getTime(const std::string& key) const;

    // Each refreshes its ready flag and gives the countdown as a clock text.
    std::string updateTimeForHourlyBonus();
    std::string updateTimeForDaliyBonus();
    std::string updateTimeForDaliyChanllenge();
    std::string updateTimeForBuyerCompensateBonus();
    std::string updateTimeForLottoBonus();
    std::string updateTimeForDealNoDeal();
    // hh:mm:ss, hours not limited to 24.
    std::string getTimeAccToTwentyFourHours(int64_t unused, int64_t seconds) const;
    // The time left until the end of the local day.
    std::string getLeftTimeOfferExprieIAP() const;

    virtual bool getHaveDailyBonus() const { return _haveDailyBonus; }
    virtual void setHaveDailyBonus(bool value) { _haveDailyBonus = value; }
    virtual bool getHaveHourBonus() const { return _haveHourBonus; }
    virtual void setHaveHourBonus(bool value) { _haveHourBonus = value; }
    virtual bool getHaveDaliyChanllengeEnd() const { return _haveDaliyChanllengeEnd; }
    virtual void setHaveDaliyChanllengeEnd(bool value) { _haveDaliyChanllengeEnd = value; }
    virtual bool getHaveBuyerCompensateBonus() const { return _haveBuyerCompensateBonus; }
    virtual void setHaveBuyerCompensateBonus(bool value) { _haveBuyerCompensateBonus = value; }
    virtual bool getHaveDealNodeal() const { return _haveDealNodeal; }
    virtual void setHaveDealNodeal(bool value) { _haveDealNodeal = value; }
    virtual bool getHaveLottoBonus() const { return _haveLottoBonus; }
    virtual void setHaveLottoBonus(bool value) { _haveLottoBonus = value; }
    virtual bool getHaveHappyHour() const { return _haveHappyHour; }
    virtual void setHaveHappyHour(bool value) { _haveHappyHour = value; }
    virtual float getPrecentHourlyBonus() const { return _precentHourlyBonus; }
    virtual void setPrecentHourlyBonus(float value) { _precentHourlyBonus = value; }
    virtual float getPrecentDailyBonus() const { return _precentDailyBonus; }
    virtual void setPrecentDailyBonus(float value) { _precentDailyBonus = value; }

  private:
    BonusTimer() = default;

    QMUserDefault* record() const;
    void rollOverDailyChallenges();

    QMUserDefault* _record = nullptr;
    int64_t _hourlyBonusTime = 0;
    int64_t _dailyBonusTime = 0;
    int64_t _dailyChallengeTime = 0;
    int64_t _buyerCompensateTime = 0;
    bool _haveDailyBonus = false;
    bool _haveHourBonus = false;
    bool _haveDaliyChanllengeEnd = false;
    bool _haveBuyerCompensateBonus = false;
    bool _haveDealNodeal = false;
    bool _haveLottoBonus = false;
    bool _haveHappyHour = false;
    float _precentHourlyBonus = 0;
    float _precentDailyBonus = 0;
    int64_t _lottoBonusTime = 0;
    // Before the first login reply there is nothing to count down or roll over.
    bool _loaded = false;
};
