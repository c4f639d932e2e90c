#pragma once

// The player's data model from the login reply.
class userDataInfo {
  public:
    static userDataInfo* getInstance();
    static void destroyInstance();

  private:
    userDataInfo() = default;
};
