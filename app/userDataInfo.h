#pragma once

#include <cstdint>
#include <string>

// The player's data model as the login reply describes it.
class userDataInfo {
  public:
    static userDataInfo* getInstance();
    static void destroyInstance();

    virtual std::string getuser_id() const { return user_id; }
    virtual void setuser_id(const std::string& value) { user_id = value; }
    virtual std::string getdevice_token() const { return device_token; }
    virtual void setdevice_token(const std::string& value) { device_token = value; }

    virtual ~userDataInfo() = default;

    int64_t deal_remaining_seconds = 0;
    int64_t deal_reflush_remaining_seconds = 0;
    std::string advertising_identifier;

  private:
    userDataInfo() = default;

    std::string user_id;
    std::string device_token;
};
