// The loopback game server of the demo and the end-to-end tests: 127.0.0.1 only, on --port or
// a free port that it prints and writes to --port-file. It keeps its players in memory and in
// --state FILE when given, and stops by itself after --lifetime seconds (default 300). Tests
// steer it through POST /_control (see ServerControl.h) or a --script file holding a JSON
// array of the same commands, applied before the first request. Every spin reply hands out the
// payout level of --payout-level (0-4, default 0).

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/gameserver/BodyCipher.h"
#include "tools/gameserver/HttpFrontEnd.h"
#include "tools/gameserver/ServerOptions.h"

namespace {

std::atomic<bool> serving{false};
volatile std::sig_atomic_t signalled = 0;

void onSignal(int) {
    signalled = 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<gameserver::ServerOptions> options =
        gameserver::ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), gameserver::ServerOptions::kUsage);
        return 2;
    }
    gameserver::GameServer::Settings settings;
    settings.stateFile = options->stateFile;
    settings.seed = options->seed ? *options->seed : std::random_device{}();
    settings.payoutLevel = options->payoutLevel;
    const char* token = std::getenv("SLOTS_CLIENT_TOKEN");
    settings.clientToken = options->clientToken.value_or(token ? token : "");
    settings.key = gameserver::BodyCipher::loadKey(options->keyFile);
    if (!settings.key) {
        std::fprintf(stderr, "game server: no key (--key-file or SLOTS_KEY)\n");
        return 2;
    }

    gameserver::GameServer game(settings);
    if (!game.start(error)) {
        std::fprintf(stderr, "game server: %s\n", error.c_str());
        return 1;
    }
    game.setLog([](const std::string& line) {
        std::printf("[server] %s\n", line.c_str());
        std::fflush(stdout);
    });
    if (!options->script.empty()) {
        std::ifstream in(options->script);
        std::stringstream text;
        text << in.rdbuf();
        gameserver::JsonRef commands = gameserver::JsonRef::parse(text.str());
        if (!json_is_array(commands.get())) {
            std::fprintf(stderr, "game server: %s is not a JSON array\n", options->script.c_str());
            return 2;
        }
        size_t i;
        json_t* command;
        json_array_foreach(commands.get(), i, command) {
            game.handle("POST", "/_control", gameserver::JsonRef::dump(command));
        }
    }

    gameserver::HttpFrontEnd front(game);
    int bound = front.bind(options->port);
    if (bound <= 0) {
        std::fprintf(stderr, "game server: cannot bind 127.0.0.1\n");
        return 1;
    }
    if (!options->portFile.empty()) std::ofstream(options->portFile) << bound << "\n";
    std::printf("[server] listening on http://127.0.0.1:%d/\n", bound);
    std::fflush(stdout);

    serving = true;
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    // A signal only raises the flag; this watcher turns it into a stop outside the handler.
    std::thread watcher([&] {
        while (serving) {
            if (signalled) front.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    front.run(options->lifetime);
    serving = false;
    watcher.join();
    return 0;
}
