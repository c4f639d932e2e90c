#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The game server's client and the holder of the settings the server tunes.
class ServerData {
  public:
    static ServerData* getInstance();
    static void destroyInstance();

    void initiateVariables();

    // Runs the action now when the device is online.
    void checkInternetAvailability(const std::function<void()>& action);
    void login(bool resetGame, bool refreshLobby);
    // One change of the player's record ("game_user/update_data").
    void updateData(std::string column, std::string column_value, std::string data,
                    std::string action);
    // The install's attribution.
    void updateOriginalSource(std::string column, std::string value);

    // Divisor of the chips for a machine's opening bet.
    virtual int64_t getserver_bet_factor_3reel() const { return _server_bet_factor_3reel; }
    virtual void setserver_bet_factor_3reel(int64_t value) { _server_bet_factor_3reel = value; }

    virtual ~ServerData() = default;

    bool isAppleLogin = false;
    std::string appIdText;
    bool isFacebookLogin = false;
    bool isLoggedIn = false;

  private:
    ServerData();

    int64_t _server_bet_factor_3reel = 0;
};
