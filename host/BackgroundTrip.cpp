/*
 * Turns an AFTER:SECONDS text into a one-shot trigger: parse accepts or refuses it, and due is
 * then polled with the game time.
 */
#include "host/BackgroundTrip.h"

#include <cmath>
#include <cstdlib>

namespace host {
namespace {

// The character filter refuses signs, exponents and "inf", which strtod would take; the end check
// refuses "1.2.3", where strtod stops at the second dot.
bool secondsOf(const std::string& text, double& out) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

}  // namespace

std::optional<BackgroundTrip> BackgroundTrip::parse(const std::string& text, std::string& error) {
    BackgroundTrip trip;
    size_t colon = text.find(':');
    // "0:5" passes, "10:0" does not.
    if (colon == std::string::npos || !secondsOf(text.substr(0, colon), trip._after) ||
        !secondsOf(text.substr(colon + 1), trip._seconds) || trip._seconds <= 0) {
        error = "--background takes AFTER:SECONDS, two numbers of seconds, the second above 0";
        return std::nullopt;
    }
    return trip;
}

bool BackgroundTrip::due(double gameTime) {
    if (_taken || gameTime < _after) return false;
    _taken = true;
    return true;
}

}  // namespace host
