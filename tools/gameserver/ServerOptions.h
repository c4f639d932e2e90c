#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

// The command line of the loopback server, checked: a number that does not read as one, or
// lies outside its range, stops the server with a message instead of turning into a default.
struct ServerOptions {
    int port = 0;           // 0: a free port, printed and written to the port file
    double lifetime = 300;  // seconds until the server stops by itself
    std::string portFile;
    std::string keyFile;  // empty: the key comes from SLOTS_KEY
    std::string stateFile;
    std::string script;
    std::optional<std::string> clientToken;  // none: SLOTS_CLIENT_TOKEN, else any token
    std::optional<uint64_t> seed;            // none: a random one
    int payoutLevel = 0;

    static const char* const kUsage;

    // The options after the program's name; nothing, with the reason naming the option, for
    // an unknown option, a missing value or a value out of its range.
    static std::optional<ServerOptions> parse(const std::vector<std::string>& args,
                                              std::string& error);
};

}  // namespace gameserver
