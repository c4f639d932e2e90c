/*
 * Turns the command line into a HostOptions in one pass over the arguments, then checks the
 * options that depend on each other. The first mistake ends the parse with its reason in error,
 * and the partly filled options are dropped. A repeated option overwrites its earlier value. The
 * dependency checks wait until all arguments are read, so the order in which options are typed
 * does not matter to them. The session length is worked out later, on request, from the stored
 * fields.
 */
#include "host/HostOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/BackgroundTrip.h"
#include "host/NetScript.h"

namespace host {
namespace {

// A whole decimal number from lowest to highest; nothing else, and nothing beyond them.
bool wholeNumber(const std::string& text, long long lowest, long long highest, long long& out) {
    // The digit test comes first because strtoll by itself accepts leading spaces and a sign: "
    // 5", "+5" and "-5" are all refused here.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number fail.
    errno = 0;
    out = std::strtoll(text.c_str(), nullptr, 10);
    // out has been written even when the range test fails, so callers pass a local and copy it
    // into the options only on success.
    return errno == 0 && out >= lowest && out <= highest;
}

// Game seconds allowed per spin: a win's count-up and the wait before the next spin included.
constexpr double kSecondsPerSpin = 20;
// The login, the opening of the machine and the way back to the lobby.
constexpr double kSecondsAroundPlay = 120;
// A claim and the rest of a tournament round, which lasts five minutes.
constexpr double kSecondsOfARound = 400;

}  // namespace

// An explicit --seconds wins, and without a machine the default of the seconds field stands.
// Otherwise the limit grows with the play: 50 spins give 120 + 20 * 50 = 1120 game seconds, and
// 1520 with the engagement steps.
double HostOptions::sessionSeconds() const {
    if (secondsGiven || machineCode == 0) return seconds;
    return kSecondsAroundPlay + kSecondsPerSpin * spins + (engagement ? kSecondsOfARound : 0);
}

// One string literal, joined from its pieces. The defaults and ranges it quotes, such as 50 spins,
// 30 seconds offline, 1000 entries or machines 2001-2028, are typed out by hand: a change to a
// field's initial value or to a check in parse has to be repeated here.
const char* HostOptions::usage() {
    return "usage: slots_host [--server URL] [--writable DIR] [--assets DIR] [--key-file FILE]\n"
           "                  [--seconds N] [--fast] [--offline] [--country CODE] [--phone]\n"
           "                  [--seed N] [--app-version TEXT] [--client-token TEXT]\n"
           "                  [--until-logged-in] [--machine CODE [--spins N] [--bet B]]\n"
           "                  [--net-script \"off 30s, on 45s, ...\"]\n"
           "                  [--record N] [--store ANSWER [--store-delay S]]\n"
           "                  [--crash-at POINT] [--offline-at POINT [--offline-for S]]\n"
           "                  [--buy PRODUCT] [--piggy] [--take-deal N] [--paid-wheel]\n"
           "                  [--engagement] [--box-game WHEN]\n"
           "                  [--buyers-wheel] [--lotto]\n"
           "                  [--background AFTER:SECONDS] [--ads ANSWER]\n"
           "  --fast     run game time without sleeping\n"
           "  --offline  the device reports no network\n"
           "  --machine  after the login, play machine CODE (2001-2028) for N spins (50)\n"
           "             at bet B (the machine's opening bet), then go back to the lobby\n"
           "  --net-script  at those game times: on, off (no network), drop (connections\n"
           "             cut, network still reported up), 503 or silent (the loopback\n"
           "             server's own outages)\n"
           "  --engagement  after the spins, claim the day's challenge when complete and\n"
           "             stay in the machine until the tournament round ends\n"
           "  --background  at AFTER s of game time the app goes to the background for\n"
           "             SECONDS s and comes back (pause and resume)\n"
           "  --record   keep the latest N log lines and Java calls in memory (1000)\n"
           "  --store    the desktop store answers a transaction with: receipt (the charge),\n"
           "             cancel, verdict-2 or verdict-3 (a failed charge) or silent; after S\n"
           "             game seconds with --store-delay\n"
           "  --crash-at the process dies at once at POINT of a purchase: receipt (taken),\n"
           "             sent, reply (of the verification) or popup (the success popup up)\n"
           "  --offline-at  the network drops at POINT for S game seconds (30)\n"
           "  --buy      with --machine: buy PRODUCT (101-107, 0 none) from the coin store\n"
           "             before the spins, and press OK\n"
           "  --piggy    with --machine: after the spins open the piggy bank and break it\n"
           "  --take-deal  with --machine: buy the N-th instant deal the lobby shows and\n"
           "             close the others\n"
           "  --paid-wheel  with --machine: buy a spin of the paid grand wheel the lobby\n"
           "             offers after the daily wheel, rather than close it\n"
           "  --box-game with --machine: before the spins play the box game (free, or bought),\n"
           "             opening boxes in a seeded order: WHEN never refuses every offer, 1-3\n"
           "             takes that offer\n"
           "  --buyers-wheel, --lotto  with --machine: before the spins play the lobby's\n"
           "             buyers' wheel or mega lotto, free when due, then a paid one\n"
           "  --ads      the ad networks answer: fill (videos ready, watched to the end),\n"
           "             nofill (no video) or closed (the player closes each)\n"
           "  the cipher key is 64 hex digits, from --key-file or SLOTS_KEY\n";
}

std::optional<HostOptions> HostOptions::parse(int argc, char** argv, std::string& error) {
    HostOptions options;
    // The spins field starts at 50, so its value cannot tell whether --spins was typed. This flag
    // remembers that for the check after the loop.
    bool spinsOrBet = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the following argument and moves i past it, so the loop does not read the value as
        // an option. When there is none, it sets the error and leaves out untouched; the caller
        // then only has to return.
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
            // An empty error marks a request for help, as opposed to a wrong command line, which
            // returns nothing too but with a reason.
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
            // end == start means no number was read, and a character left at end means trailing
            // text: "10x" stops at the x and is refused.
            if (end == text.c_str() || *end || options.seconds < 0) {
                error = "--seconds takes a number of seconds";
                return std::nullopt;
            }
            // Needed because the value alone cannot show it: --seconds 10 equals the default, yet
            // must still override the autoplay's own estimate in sessionSeconds.
            options.secondsGiven = true;
        } else if (arg == "--machine" || arg == "--spins" || arg == "--bet") {
            // The three share the reading of a whole number and differ in range and target field.
            // The upper limits of --machine and --spins keep the later casts to int from losing
            // anything.
            if (!value(text)) return std::nullopt;
            long long number = 0;
            if (arg == "--machine") {
                if (!wholeNumber(text, 2001, 2028, number)) {
                    error = "--machine takes a machine code from 2001 to 2028";
                    return std::nullopt;
                }
                options.machineCode = int(number);
            } else if (arg == "--spins") {
                if (!wholeNumber(text, 1, 1000000, number)) {
                    error = "--spins takes a number of spins from 1 to 1000000";
                    return std::nullopt;
                }
                options.spins = int(number);
                spinsOrBet = true;
            } else {
                // The machines hold their bet in 32 bits.
                if (!wholeNumber(text, 1, 2147483647, number)) {
                    error = "--bet takes a bet from 1 to 2147483647";
                    return std::nullopt;
                }
                options.bet = number;
                spinsOrBet = true;
            }
        } else if (arg == "--net-script") {
            if (!value(options.netScript)) return std::nullopt;
            // Only the success of the parse is used here; the options keep the text itself.
            // Parsing it now stops a bad script before a session starts.
            if (!NetScript::parse(options.netScript, error)) return std::nullopt;
        } else if (arg == "--background") {
            if (!value(options.background)) return std::nullopt;
            if (!BackgroundTrip::parse(options.background, error)) return std::nullopt;
        } else if (arg == "--record") {
            long long number = 0;
            if (!value(text)) return std::nullopt;
            // The limit of nine digits also keeps the cast to size_t exact, and the minimum of 1
            // means at least one entry is kept.
            if (!wholeNumber(text, 1, 100000000, number)) {
                error = "--record takes a number of entries from 1 to 100000000";
                return std::nullopt;
            }
            options.recordKept = size_t(number);
        } else if (arg == "--store") {
            if (!value(text)) return std::nullopt;
            std::optional<DesktopStore::Behaviour> answer = DesktopStore::parseAnswer(text);
            if (!answer) {
                error = "--store takes receipt, cancel, verdict-2, verdict-3 or silent";
                return std::nullopt;
            }
            // parseAnswer returns a fresh behaviour whose delay is 0. Carrying the delay over
            // makes "--store-delay 5 --store cancel" mean the same as the two options the other
            // way round.
            answer->delaySeconds = options.store.delaySeconds;
            options.store = *answer;
        } else if (arg == "--store-delay" || arg == "--offline-for") {
            if (!value(text)) return std::nullopt;
            char* end = nullptr;
            double seconds = std::strtod(text.c_str(), &end);
            // Written as !(seconds >= 0) so that "nan", which strtod accepts, is refused too:
            // every ordered comparison with it is false. The upper limit also turns away "inf".
            if (end == text.c_str() || *end || !(seconds >= 0) || seconds > 86400) {
                error = arg + " takes a number of seconds from 0 to 86400";
                return std::nullopt;
            }
            (arg == "--store-delay" ? options.store.delaySeconds : options.offlineSeconds) =
                seconds;
        } else if (arg == "--crash-at" || arg == "--offline-at") {
            if (!value(text)) return std::nullopt;
            // Both options take the same point names, so arg in the message says which one was
            // wrong, and the conditional below picks the field to write.
            std::optional<PurchasePoint> point = PurchaseWatch::parsePoint(text);
            if (!point) {
                error = arg + " takes receipt, sent, reply or popup";
                return std::nullopt;
            }
            (arg == "--crash-at" ? options.crashAt : options.offlineAt) = *point;
        } else if (arg == "--buy") {
            if (!value(text)) return std::nullopt;
            long long number = 0;
            // The range alone would let 1 to 100 through, so the second test closes that gap: 0
            // and 101 pass, 50 does not.
            if (!wholeNumber(text, 0, 107, number) || (number != 0 && number < 101)) {
                error = "--buy takes a product from 101 to 107, or 0 for none";
                return std::nullopt;
            }
            options.buyProduct = int(number);
        } else if (arg == "--box-game") {
            if (!value(text)) return std::nullopt;
            long long number = 0;
            if (text == "never") {
                // 0 still plays the box game but takes no offer. It differs from the initial -1,
                // which plays none at all.
                options.boxGameDeal = 0;
            } else if (wholeNumber(text, 1, 3, number)) {
                options.boxGameDeal = int(number);
            } else {
                error = "--box-game takes never or the offer taken, 1 to 3";
                return std::nullopt;
            }
        } else if (arg == "--ads") {
            if (!value(text)) return std::nullopt;
            std::optional<DesktopAdNetworks::Answer> answer = DesktopAdNetworks::parseAnswer(text);
            if (!answer) {
                error = "--ads takes fill, nofill or closed";
                return std::nullopt;
            }
            options.ads = *answer;
        } else if (arg == "--piggy") {
            options.piggy = true;
        } else if (arg == "--take-deal") {
            if (!value(text)) return std::nullopt;
            long long number = 0;
            // 0 is refused because the field uses it for "buy no deal".
            if (!wholeNumber(text, 1, 1000, number)) {
                error = "--take-deal takes the number of an instant deal, from 1";
                return std::nullopt;
            }
            options.takeDeal = int(number);
        } else if (arg == "--paid-wheel") {
            options.paidWheel = true;
        } else if (arg == "--buyers-wheel") {
            options.buyersWheel = true;
        } else if (arg == "--lotto") {
            options.lotto = true;
        } else if (arg == "--engagement") {
            options.engagement = true;
        } else if (arg == "--until-logged-in") {
            options.untilLoggedIn = true;
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            options.seed = unsigned(std::strtoul(text.c_str(), nullptr, 10));
            // Kept apart from the number so that "--seed 0" can be told from no seed at all.
            options.seeded = true;
        } else {
            // A stray word without dashes ends up here as well, since no branch takes positional
            // arguments.
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // machineCode is 0 only when --machine was not given, because the accepted codes start at
    // 2001. Tested after the loop, so "--spins 10 --machine 2001" is as good as the reverse order.
    if (spinsOrBet && options.machineCode == 0) {
        error = "--spins and --bet need --machine";
        return std::nullopt;
    }
    // The test is >= 0 and not > 0, so that "never", stored as 0, needs a machine too.
    if (options.boxGameDeal >= 0 && options.machineCode == 0) {
        error = "--box-game needs --machine";
        return std::nullopt;
    }
    // "--buy 0" passes without a machine, as it leaves the field at its initial value and asks for
    // nothing.
    if ((options.buyProduct != 0 || options.piggy) && options.machineCode == 0) {
        error = "--buy and --piggy need --machine";
        return std::nullopt;
    }
    if (options.takeDeal != 0 && options.machineCode == 0) {
        error = "--take-deal needs --machine";
        return std::nullopt;
    }
    if (options.paidWheel && options.machineCode == 0) {
        error = "--paid-wheel needs --machine";
        return std::nullopt;
    }
    if ((options.buyersWheel || options.lotto) && options.machineCode == 0) {
        error = "--buyers-wheel and --lotto need --machine";
        return std::nullopt;
    }
    // The extra time for a tournament round counts in sessionSeconds only when a machine is set.
    if (options.engagement && options.machineCode == 0) {
        error = "--engagement needs --machine";
        return std::nullopt;
    }
    // File names can then be appended directly: "out" becomes "out/", while "out/" stays as it is.
    // The empty test comes first because back() on an empty string is undefined, and an added
    // slash would turn an empty path into the root directory.
    if (!options.writablePath.empty() && options.writablePath.back() != '/')
        options.writablePath += '/';
    return options;
}

}  // namespace host
