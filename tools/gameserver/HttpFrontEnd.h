#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "tools/gameserver/GameServer.h"

namespace gameserver {

// The sockets of the game server: 127.0.0.1 only, every path handed to GameServer, delays
// and silence carried out here so that the server's lock is never held while waiting.
class HttpFrontEnd {
  public:
    explicit HttpFrontEnd(GameServer& game);
    ~HttpFrontEnd();

    // The given port, or a free one for 0; -1 when it cannot bind. Points the configuration's
    // base URLs at the bound address.
    int bind(int port);
    // Serves until the lifetime ends, stop() is called or a "stop" command arrives.
    void run(double lifetimeSeconds);
    // Safe from any thread; held replies are let go at once.
    void stop();

  private:
    void serve(const httplib::Request& request, httplib::Response& response);
    // Waits up to ms, or while the server stays silent when ms is below 0; false when the
    // front end is stopping.
    bool hold(int ms);

    GameServer& _game;
    httplib::Server _server;
    std::atomic<bool> _stopping{false};
    std::mutex _mutex;
    std::condition_variable _wake;
};

}  // namespace gameserver
