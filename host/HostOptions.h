#pragma once

#include <optional>
#include <string>

namespace host {

// The desktop host's command line.
struct HostOptions {
    std::string writablePath = "play-writable/";
    std::string assetsPath;
    std::string serverUrl;
    std::string keyFile;
    std::string country = "US";
    std::string appVersion = "1.0";
    // Sent with the login; never printed.
    std::string clientToken;
    double seconds = 10;
    bool fast = false;
    bool offline = false;
    bool tablet = true;
    unsigned seed = 0;
    bool seeded = false;
    // Ends the session once the player is logged in, and reports how long that took.
    bool untilLoggedIn = false;

    // Nothing, with the reason in error, when the command line is wrong.
    static std::optional<HostOptions> parse(int argc, char** argv, std::string& error);
    static const char* usage();
};

}  // namespace host
