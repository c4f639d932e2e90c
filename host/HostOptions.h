#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host/DesktopAdNetworks.h"
#include "host/DesktopStore.h"
#include "host/PurchaseWatch.h"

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
    // Autoplay after the login: the machine to open (0 for none), the spins it plays and the
    // bet it plays them at (0 keeps the machine's opening bet). The session then lasts until
    // the play is over, --seconds of game time at most.
    int machineCode = 0;
    int spins = 50;
    int64_t bet = 0;
    bool secondsGiven = false;
    // After the spins the autoplay claims the day's challenge and stays until the tournament
    // round ends.
    bool engagement = false;
    // The outages the session plays through (see NetScript), checked when parsed.
    std::string netScript;
    // How the desktop store answers transactions.
    DesktopStore::Behaviour store;
    // How the desktop's ad networks answer the game's videos and interstitials.
    DesktopAdNetworks::Answer ads = DesktopAdNetworks::Answer::Fill;
    // Where a purchase ends the process at once, without the settings write of an exit, and
    // where the network drops for offlineSeconds of game time.
    PurchasePoint crashAt = PurchasePoint::None;
    PurchasePoint offlineAt = PurchasePoint::None;
    double offlineSeconds = 30;
    // With the autoplay: the product bought from the coin store before the spins (0 none),
    // and whether the piggy bank the spins filled is broken after them.
    int buyProduct = 0;
    bool piggy = false;
    // With the autoplay: the instant deal bought, counted from 1 over the session (0 none);
    // the others are closed.
    int takeDeal = 0;
    // Whether the paid grand wheel the lobby offers is bought once.
    bool paidWheel = false;
    // With the autoplay: the box game played in the lobby before the spins, taking offer
    // boxGameDeal (1-3) or none (0); -1 plays none.
    int boxGameDeal = -1;
    // With the autoplay, after the purchase and before the machine: the lobby's buyers' wheel
    // and mega lotto, each free when due and then paid.
    bool buyersWheel = false;
    bool lotto = false;
    // --background AFTER:SECONDS, checked when parsed; empty for none.
    std::string background;
    // The latest log lines and Java calls kept in memory.
    size_t recordKept = 1000;

    // Nothing, with the reason in error, when the command line is wrong.
    static std::optional<HostOptions> parse(int argc, char** argv, std::string& error);
    static const char* usage();
    // The game time a session may take: --seconds when given, else enough for the autoplay.
    double sessionSeconds() const;
};

}  // namespace host
