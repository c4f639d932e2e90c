/*
 * Reads the command line as pairs of name and value, driven by a table. options() gives each name
 * a Setter, mostly built by number or text around a pointer to a ServerOptions member, and a
 * phrase for refused values. parse runs the Setters on a local ServerOptions and returns it only
 * when every pair was accepted, so a new option needs a member and a table row but no change to
 * parse.
 */
#include "tools/gameserver/ServerOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace gameserver {
namespace {

// Far enough for any run, near enough that the deadline in nanoseconds cannot overflow.
constexpr double kLongestLifetime = 1e9;

// Decimal digits only: no sign, no blanks, nothing after them.
std::optional<uint64_t> wholeNumber(const std::string& text) {
    // strtoull would take a sign and turn "-1" into the largest 64-bit value, so only digits get
    // through to it.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return uint64_t(value);
}

// strtod skips leading blanks, hence the test of the first character. Exponents are allowed, so
// "1.5e2" is 150 seconds; "inf" and "nan" also read as numbers and need the isfinite test.
std::optional<double> positiveSeconds(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value) || value <= 0 || value > kLongestLifetime)
        return std::nullopt;
    return value;
}

// The limit is tested before narrowing to int, so highest must itself fit an int.
std::optional<int> numberUpTo(const std::string& text, uint64_t highest) {
    const std::optional<uint64_t> value = wholeNumber(text);
    if (!value || *value > highest) return std::nullopt;
    return int(*value);
}

// Stores the value of one option; false when the value does not fit the option.
using Setter = std::function<bool(ServerOptions&, const std::string&)>;

// read returns an optional, empty for a refused value, and the field then keeps what it had.
// Assigning *parsed suits plain and optional members alike.
template <typename T, typename Read>
Setter number(T ServerOptions::*field, Read read) {
    return [field, read](ServerOptions& options, const std::string& value) {
        auto parsed = read(value);
        if (parsed) options.*field = *parsed;
        return bool(parsed);
    };
}

// Any text is accepted, even empty, so the table rows that use this leave their expected phrase
// empty.
Setter text(std::string ServerOptions::*field) {
    return [field](ServerOptions& options, const std::string& value) {
        options.*field = value;
        return true;
    };
}

struct Option {
    Setter set;
    const char* expected;  // what a refused value should have been
};

const std::map<std::string, Option>& options() {
    static const std::map<std::string, Option> table = {
        {"--port",
         {number(&ServerOptions::port, [](const std::string& v) { return numberUpTo(v, 65535); }),
          "a port number from 0 to 65535"}},
        {"--lifetime",
         {number(&ServerOptions::lifetime, positiveSeconds),
          "a positive number of seconds, at most 1e9"}},
        {"--seed", {number(&ServerOptions::seed, wholeNumber), "a whole number of 64 bits"}},
        {"--payout-level",
         {number(&ServerOptions::payoutLevel,
                 [](const std::string& v) { return numberUpTo(v, 4); }),
          "a level from 0 to 4"}},
        {"--port-file", {text(&ServerOptions::portFile), ""}},
        {"--key-file", {text(&ServerOptions::keyFile), ""}},
        {"--state", {text(&ServerOptions::stateFile), ""}},
        {"--script", {text(&ServerOptions::script), ""}},
        {"--client-token",
         {[](ServerOptions& o, const std::string& v) {
              // clientToken is an optional string, which text() cannot point to. An empty value
              // still counts as given.
              o.clientToken = v;
              return true;
          },
          ""}},
    };
    return table;
}

}  // namespace

const char* const ServerOptions::kUsage =
    "usage: slots_gameserver [--port N] [--port-file F] [--key-file F] [--state F]\n"
    "                        [--client-token T] [--lifetime S] [--seed N] [--script F]\n"
    "                        [--payout-level 0-4]\n"
    "the key is 64 hex digits from --key-file or SLOTS_KEY; the client token may also come\n"
    "from SLOTS_CLIENT_TOKEN\n";

std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& args,
                                                  std::string& error) {
    ServerOptions parsed;
    // The argument after a name is its value whatever it looks like: "--state --seed 5" makes
    // "--seed" the state file and then stops at "5" as an unknown option. A repeated option keeps
    // its last value.
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        auto found = options().find(name);
        if (found == options().end()) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        if (!found->second.set(parsed, args[i + 1])) {
            error = name + ": \"" + args[i + 1] + "\" is not " + found->second.expected;
            return std::nullopt;
        }
    }
    return parsed;
}

}  // namespace gameserver
