#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game server's client and the holder of the settings the server tunes.
class ServerData {
  public:
    static ServerData* getInstance();
    static void destroyInstance();

    void initiateVariables();

    // Fetches the remote app configuration; start-up goes on in its reply.
    void loadAppConfigJSONData();
    // One change of the player's record ("game_user/update_data").
    void updateData(const std::string& key, const std::string& value, const std::string& extra,
                    const std::string& action);

    // Divisor of the chips for a machine's opening bet.
    virtual int64_t getserver_bet_factor_3reel() const { return _server_bet_factor_3reel; }
    virtual void setserver_bet_factor_3reel(int64_t value) { _server_bet_factor_3reel = value; }

    virtual ~ServerData() = default;

    // Requests asked for, one line each, until the transport exists.
    std::vector<std::string> requestLog;

  private:
    ServerData();

    int64_t _server_bet_factor_3reel = 0;
};
