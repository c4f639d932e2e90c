#include "tools/gameserver/HttpFrontEnd.h"

#include <chrono>
#include <thread>

namespace gameserver {
namespace {

// Silence, the lifetime and the coalesced state saves are checked this often; short enough
// that a stop is prompt and well inside the save interval.
constexpr auto kPoll = std::chrono::milliseconds(20);
// A client keeps its connection for the whole session; the server lets it.
constexpr size_t kRequestsPerConnection = 1000000;
// An idle connection is closed after this long; a stop waits for it at most as long.
constexpr time_t kIdleConnectionSeconds = 5;

}  // namespace

HttpFrontEnd::HttpFrontEnd(GameServer& game) : _game(game) {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    };
    _server.Get(R"(/.*)", handler);
    _server.Post(R"(/.*)", handler);
    // Small replies go out at once: with Nagle's algorithm a reused connection waits for
    // the client's delayed ACK on every exchange.
    _server.set_tcp_nodelay(true);
    _server.set_keep_alive_max_count(kRequestsPerConnection);
    _server.set_keep_alive_timeout(kIdleConnectionSeconds);
}

HttpFrontEnd::~HttpFrontEnd() {
    stop();
}

int HttpFrontEnd::bind(int port) {
    int bound = port > 0 ? (_server.bind_to_port("127.0.0.1", port) ? port : -1)
                         : _server.bind_to_any_port("127.0.0.1");
    if (bound > 0) _game.setBaseUrl("http://127.0.0.1:" + std::to_string(bound) + "/");
    return bound;
}

void HttpFrontEnd::run(double lifetimeSeconds) {
    std::thread listener([this] { _server.listen_after_bind(); });
    auto end = std::chrono::steady_clock::now() +
               std::chrono::milliseconds(int64_t(lifetimeSeconds * 1000));
    {
        std::unique_lock<std::mutex> lock(_mutex);
        while (!_stopping && !_game.stopRequested() && std::chrono::steady_clock::now() < end) {
            _wake.wait_for(lock, kPoll);
            _game.saveIfDue();
        }
    }
    stop();
    listener.join();
    _game.saveNow();
}

void HttpFrontEnd::stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _server.stop();
}

bool HttpFrontEnd::hold(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stopping) {
        if (ms >= 0 && std::chrono::steady_clock::now() >= end) return true;
        if (ms < 0 && !_game.silent()) return true;
        _wake.wait_for(lock, kPoll);
    }
    return false;
}

void HttpFrontEnd::serve(const httplib::Request& request, httplib::Response& response) {
    ServerReply reply = _game.handle(request.method, request.path, request.body);
    bool open = (reply.delayMs <= 0 || hold(reply.delayMs)) && (!reply.silent || hold(-1));
    if (reply.silent || reply.dropped || !open) {
        // Announce a body and send none: the caller sees a broken exchange, not an answer.
        response.set_content_provider(1, "application/json",
                                      [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType);
}

}  // namespace gameserver
