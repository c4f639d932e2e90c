#pragma once

#include "engine/Value.h"

// The player's data model from the login reply, with the custom-data map that the client
// edits during play and sends back to the server whole.
class userDataInfo {
  public:
    static userDataInfo* getInstance();
    static void destroyInstance();

    engine::ValueMap custom_data;

  private:
    userDataInfo() = default;
};
