#include "host/HostOptions.h"

#include <cstdlib>
#include <cstring>

namespace host {

const char* HostOptions::usage() {
    return "usage: slots_host [--server URL] [--writable DIR] [--assets DIR] [--key-file FILE]\n"
           "                  [--seconds N] [--fast] [--offline] [--country CODE] [--phone]\n"
           "                  [--seed N] [--app-version TEXT] [--client-token TEXT]\n"
           "                  [--until-logged-in]\n"
           "  --fast     run game time without sleeping\n"
           "  --offline  the device reports no network\n"
           "  the cipher key is 64 hex digits, from --key-file or SLOTS_KEY\n";
}

std::optional<HostOptions> HostOptions::parse(int argc, char** argv, std::string& error) {
    HostOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            error = "";
            return std::nullopt;
        } else if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--offline") {
            options.offline = true;
        } else if (arg == "--phone") {
            options.tablet = false;
        } else if (arg == "--server") {
            if (!value(options.serverUrl)) return std::nullopt;
        } else if (arg == "--writable") {
            if (!value(options.writablePath)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!value(options.assetsPath)) return std::nullopt;
        } else if (arg == "--key-file") {
            if (!value(options.keyFile)) return std::nullopt;
        } else if (arg == "--app-version") {
            if (!value(options.appVersion)) return std::nullopt;
        } else if (arg == "--client-token") {
            if (!value(options.clientToken)) return std::nullopt;
        } else if (arg == "--country") {
            if (!value(options.country)) return std::nullopt;
        } else if (arg == "--seconds") {
            if (!value(text)) return std::nullopt;
            char* end = nullptr;
            options.seconds = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end || options.seconds < 0) {
                error = "--seconds takes a number of seconds";
                return std::nullopt;
            }
        } else if (arg == "--until-logged-in") {
            options.untilLoggedIn = true;
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            options.seed = unsigned(std::strtoul(text.c_str(), nullptr, 10));
            options.seeded = true;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (!options.writablePath.empty() && options.writablePath.back() != '/')
        options.writablePath += '/';
    return options;
}

}  // namespace host
