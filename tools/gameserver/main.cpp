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
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "tools/gameserver/BodyCipher.h"
#include "tools/gameserver/HttpFrontEnd.h"

namespace {

std::atomic<bool> serving{false};
volatile std::sig_atomic_t signalled = 0;

void onSignal(int) {
    signalled = 1;
}

const char* const kUsage =
    "usage: slots_gameserver [--port N] [--port-file F] [--key-file F] [--state F]\n"
    "                        [--client-token T] [--lifetime S] [--seed N] [--script F]\n"
    "                        [--payout-level 0-4]\n"
    "the key is 64 hex digits from --key-file or SLOTS_KEY; the client token may also come\n"
    "from SLOTS_CLIENT_TOKEN\n";

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    double lifetime = 300;
    std::string portFile, keyFile, script;
    gameserver::GameServer::Settings settings;
    settings.seed = std::random_device{}();
    if (const char* token = std::getenv("SLOTS_CLIENT_TOKEN")) settings.clientToken = token;
    for (int i = 1; i < argc; i += 2) {
        std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n%s", arg.c_str(), kUsage);
            return 2;
        }
        std::string value = argv[i + 1];
        if (arg == "--port")
            port = std::atoi(value.c_str());
        else if (arg == "--port-file")
            portFile = value;
        else if (arg == "--key-file")
            keyFile = value;
        else if (arg == "--state")
            settings.stateFile = value;
        else if (arg == "--client-token")
            settings.clientToken = value;
        else if (arg == "--lifetime")
            lifetime = std::atof(value.c_str());
        else if (arg == "--seed")
            settings.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (arg == "--script")
            script = value;
        else if (arg == "--payout-level")
            settings.payoutLevel = std::atoi(value.c_str());
        else {
            std::fprintf(stderr, "unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    settings.key = gameserver::BodyCipher::loadKey(keyFile);
    if (!settings.key) {
        std::fprintf(stderr, "game server: no key (--key-file or SLOTS_KEY)\n");
        return 2;
    }

    gameserver::GameServer game(settings);
    std::string error;
    if (!game.start(error)) {
        std::fprintf(stderr, "game server: %s\n", error.c_str());
        return 1;
    }
    game.setLog([](const std::string& line) {
        std::printf("[server] %s\n", line.c_str());
        std::fflush(stdout);
    });
    if (!script.empty()) {
        std::ifstream in(script);
        std::stringstream text;
        text << in.rdbuf();
        gameserver::JsonRef commands = gameserver::JsonRef::parse(text.str());
        if (!json_is_array(commands.get())) {
            std::fprintf(stderr, "game server: %s is not a JSON array\n", script.c_str());
            return 2;
        }
        size_t i;
        json_t* command;
        json_array_foreach(commands.get(), i, command) {
            game.handle("POST", "/_control", gameserver::JsonRef::dump(command));
        }
    }

    gameserver::HttpFrontEnd front(game);
    int bound = front.bind(port);
    if (bound <= 0) {
        std::fprintf(stderr, "game server: cannot bind 127.0.0.1\n");
        return 1;
    }
    if (!portFile.empty()) std::ofstream(portFile) << bound << "\n";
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
    front.run(lifetime);
    serving = false;
    watcher.join();
    return 0;
}
