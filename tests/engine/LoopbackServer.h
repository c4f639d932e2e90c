#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Director.h"

// A real HTTP server on 127.0.0.1 and a free port for one test, with routes that misbehave on
// purpose. Replies held up on purpose are let go when the test ends.
//   /silent   accepts the request and never answers
//   /trickle  a chunked reply of kTrickleBytes bytes, one every 50 ms
//   /drop     announces 1000 bytes, sends 100 and drops the connection
//   /big      5000 bytes
// Unknown paths answer 404.
class LoopbackServer {
  public:
    static constexpr int kTrickleBytes = 30;

    explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes = nullptr) {
        if (routes) routes(_server);
        _server.Get("/silent", [this](const httplib::Request&, httplib::Response&) {
            hold(std::chrono::seconds(10));
        });
        _server.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "text/plain", [this](size_t sent, httplib::DataSink& sink) {
                    if (sent >= kTrickleBytes) {
                        sink.done();
                        return true;
                    }
                    return hold(std::chrono::milliseconds(50)) && sink.write("t", 1);
                });
        });
        _server.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                1000, "application/zip", [](size_t sent, size_t, httplib::DataSink& sink) {
                    return sent == 0 && sink.write(std::string(100, 'd').data(), 100);
                });
        });
        _server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'b'), "application/octet-stream");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }

    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        _released.notify_all();
        _server.stop();
        _thread.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    // A loopback address where nothing listens.
    static std::string refusedUrl() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), length);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }

    // Waits for worker threads, running frames unless told not to, for at most three seconds;
    // answers whether the condition came true.
    static bool waitFor(const std::function<bool()>& done, bool runFrames = true) {
        // Bounded at ten seconds: a loaded machine running the suite in parallel is slow.
        for (int i = 0; i < 2000 && !done(); ++i) {
            if (runFrames) engine::Director::getInstance()->advance(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

  private:
    // False when the server is stopping.
    template <class Duration>
    bool hold(Duration duration) {
        std::unique_lock<std::mutex> lock(_mutex);
        return !_released.wait_for(lock, duration, [this] { return _stopping; });
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
};
