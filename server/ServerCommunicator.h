#pragma once

#include <cstdint>
#include <string>

// A singleton the game keeps beside the remote images; nothing calls into it yet.
class ServerCommunicator {
  public:
    static ServerCommunicator* getInstance();
    static void destroyInstance();

    int32_t number = 0;
    std::string text;

  private:
    ServerCommunicator() = default;
};
