#pragma once

#include <cstdint>

// The game server's client and the holder of the settings the server tunes.
class ServerData {
  public:
    static ServerData* getInstance();
    static void destroyInstance();

    void initiateVariables();

    // Divisor of the chips for a machine's opening bet.
    virtual int64_t getserver_bet_factor_3reel() const { return _server_bet_factor_3reel; }
    virtual void setserver_bet_factor_3reel(int64_t value) { _server_bet_factor_3reel = value; }
    // Target of the grand wheel's spins; 0 turns the wheel off.
    virtual int getserver_inner_wheel_control() const { return _server_inner_wheel_control; }
    virtual void setserver_inner_wheel_control(int value) { _server_inner_wheel_control = value; }

    virtual ~ServerData() = default;

  private:
    ServerData();

    int64_t _server_bet_factor_3reel = 0;
    int _server_inner_wheel_control = 0;
};
