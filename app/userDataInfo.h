#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Value.h"

// The player's data model as the login reply describes it, with the custom-data map that the
// client edits during play and sends back to the server whole.
class userDataInfo {
  public:
    static userDataInfo* getInstance();
    static void destroyInstance();

    // Spreads the login's "user_info" over this model, the record, the device store, the
    // application object and the on-boarding missions. Missing keys read as zero, false or empty.
    void setUserDefaultConfigureData(engine::ValueMap userInfo);
    // The reset that every login starts with.
    void initializedVariables();
    // Seeds the grand wheel's target from the server while no spin has counted toward it.
    void updateWheelControlData();
    // Whether the piggy bank holds n thirtieths of its capacity.
    bool isPiggyCoinsSavingReached(int n) const;
    // Weekday of a Gregorian date, 0 for Sunday.
    static int dayofweek(int day, int month, int year);

    virtual std::string getuser_name() const { return user_name; }
    virtual void setuser_name(std::string value) { user_name = std::move(value); }
    virtual std::string getuser_id() const { return user_id; }
    virtual void setuser_id(std::string value) { user_id = std::move(value); }
    virtual std::string getdevice_token() const { return device_token; }
    virtual void setdevice_token(std::string value) { device_token = std::move(value); }
    virtual std::string getsession_end_date_time() const { return session_end_date_time; }
    virtual void setsession_end_date_time(std::string value) {
        session_end_date_time = std::move(value);
    }
    virtual std::string getdays_since_user_created() const { return days_since_user_created; }
    virtual void setdays_since_user_created(std::string value) {
        days_since_user_created = std::move(value);
    }
    virtual std::string getpiggy_bank_id() const { return piggy_bank_id; }
    virtual void setpiggy_bank_id(std::string value) { piggy_bank_id = std::move(value); }
    virtual std::string getpiggy_bank_coins() const { return piggy_bank_coins; }
    virtual void setpiggy_bank_coins(std::string value) { piggy_bank_coins = std::move(value); }
    virtual std::string getpiggy_bank_max_coins() const { return piggy_bank_max_coins; }
    virtual void setpiggy_bank_max_coins(std::string value) {
        piggy_bank_max_coins = std::move(value);
    }
    virtual bool getis_free_deal_no_deal_active() const { return is_free_deal_no_deal_active; }
    virtual void setis_free_deal_no_deal_active(bool value) { is_free_deal_no_deal_active = value; }
    virtual bool getweekendStart() const { return weekendStart; }
    virtual void setweekendStart(bool value) { weekendStart = value; }
    virtual int getDaysSinceCreated() const { return DaysSinceCreated; }
    virtual void setDaysSinceCreated(int value) { DaysSinceCreated = value; }

    virtual ~userDataInfo() = default;

  private:
    userDataInfo() = default;
    userDataInfo(const userDataInfo&) = delete;
    userDataInfo& operator=(const userDataInfo&) = delete;

  public:
    int user_type = 0;
    int device_type = 0;

  private:
    std::string user_name;
    std::string user_id;
    std::string device_token;
    std::string session_end_date_time;
    // Account age in days, as decimal text.
    std::string days_since_user_created;
    std::string piggy_bank_id;
    // Decimal texts.
    std::string piggy_bank_coins;
    std::string piggy_bank_max_coins;
    bool is_free_deal_no_deal_active = false;
    bool weekendStart = false;
    int DaysSinceCreated = 0;

  public:
    // Coins of a paid lotto play, written by the lotto and credited by the purchase table.
    int lotto_paid_coins = 0;
    // The lobby's machine-list scroll position, kept for the run.
    float lobby_scroll_offset = 0.0f;
    int seconds_since_last_session = 0;
    std::vector<int> favourite_machines;
    double session_count = 0.0;
    engine::ValueMap custom_data;
    // Set by the login reply itself after this model is filled.
    int progressive_jackpot = 0;
    // Counted from the moment of login.
    int64_t deal_remaining_seconds = 0;
    int consecutive_days_count = 0;
    int deal_no_deal_consecutive_days_count = 0;
    int64_t deal_reflush_remaining_seconds = 0;
    bool is_inapp_verified = false;
    std::string advertising_identifier;
};
