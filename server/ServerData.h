#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game server's client and the holder of the settings the server tunes.
class ServerData {
  public:
    // One request as the client was asked to make it, its arguments as plain text.
    struct SentCall {
        std::string name;
        std::vector<std::string> args;
    };

    static ServerData* getInstance();
    static void destroyInstance();

    void initiateVariables();

    // Divisor of the chips for a machine's opening bet.
    virtual int64_t getserver_bet_factor_3reel() const { return _server_bet_factor_3reel; }
    virtual void setserver_bet_factor_3reel(int64_t value) { _server_bet_factor_3reel = value; }
    // Seconds between two pings.
    virtual int32_t getping_time() const { return _ping_time; }
    virtual void setping_time(int32_t value) { _ping_time = value; }

    // Requests.
    void updateData(std::string column, std::string columnValue, std::string data,
                    std::string action);
    void login(bool resetGame, bool refreshLobby);
    bool isInternetAvailable() const;
    void pingServer();

    const std::vector<SentCall>& sentCallsForTest() const { return _sentCalls; }
    void clearSentCallsForTest() { _sentCalls.clear(); }

    virtual ~ServerData() = default;

    // Pings and spin reports still waiting for their reply.
    int32_t unansweredPingCount = 0;

  private:
    ServerData();

    void record(const char* name, std::vector<std::string> args);

    int64_t _server_bet_factor_3reel = 0;
    int32_t _ping_time = 0;
    std::vector<SentCall> _sentCalls;
};
