// The loopback game server that the demo and the end-to-end tests run against.
// It listens on 127.0.0.1 only, opens each request body with the session's key,
// prints what it received and answers with a success reply. It stops by itself
// after its lifetime, so a forgotten server never outlives a run for long.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "host/Cipher.h"

namespace {

// Port 0 asks for any free port, and the lifetime is in seconds. An empty file name means that the
// option was not given.
struct Options {
    int port = 0;
    std::string portFile;
    std::string keyFile;
    double lifetime = 300;
};

// A signal handler takes no context, so the server reaches it through this pointer. It is set only
// after the port is bound and cleared once listening has ended; a null pointer makes the handler
// do nothing.
httplib::Server* running = nullptr;

void stopOnSignal(int) {
    if (running) running->stop();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Arguments are read as flag and value pairs. An unknown flag is skipped with its value, and a
    // last flag without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--port")
            options.port = std::atoi(argv[i + 1]);
        else if (arg == "--port-file")
            options.portFile = argv[i + 1];
        else if (arg == "--key-file")
            options.keyFile = argv[i + 1];
        else if (arg == "--lifetime")
            options.lifetime = std::atof(argv[i + 1]);
    }
    std::optional<std::string> key = host::Cipher::loadKey(options.keyFile);
    if (!key) {
        std::fprintf(stderr, "loopback server: no key (--key-file or SLOTS_KEY)\n");
        return 2;
    }
    host::Cipher cipher(*key);

    httplib::Server server;
    server.Get("/health", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok", "text/plain");
    });
    server.Post(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
        std::optional<std::string> body = cipher.decrypt(req.body);
        if (!body) {
            std::printf("[server] %s: body does not open with the session key\n", req.path.c_str());
            res.status = 400;
            res.set_content("{\"result\":0}", "application/json");
            return;
        }
        std::printf("[server] %s %s\n", req.path.c_str(), body->c_str());
        // Flushed for each request, because a redirected stdout is block-buffered and a test
        // reading it would otherwise wait for the line.
        std::fflush(stdout);
        res.set_content("{\"result\":1}", "application/json");
    });

    // Both ways of binding give -1 on failure, so one check covers them.
    int port = options.port > 0
                   ? (server.bind_to_port("127.0.0.1", options.port) ? options.port : -1)
                   : server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "loopback server: cannot bind 127.0.0.1\n");
        return 1;
    }
    // Written only after binding, so that it holds the real number even when the system picked the
    // port.
    if (!options.portFile.empty()) std::ofstream(options.portFile) << port << "\n";
    std::printf("[server] listening on http://127.0.0.1:%d/\n", port);
    std::fflush(stdout);

    running = &server;
    std::signal(SIGTERM, stopOnSignal);
    std::signal(SIGINT, stopOnSignal);
    std::atomic<bool> done{false};
    // Sleeps in steps of 50 ms rather than for the whole lifetime, so that a stop by signal is not
    // held up at the join.
    std::thread timer([&] {
        auto end = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(long(options.lifetime * 1000));
        while (!done && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server.stop();
    });
    // Blocks until the signal handler or the timer stops the server. Only then is the timer told
    // to finish and joined.
    server.listen_after_bind();
    done = true;
    timer.join();
    running = nullptr;
    return 0;
}
