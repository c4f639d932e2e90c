/*
 * Turns the script text into a list of timed steps and hands them out as game time passes. parse
 * refuses the whole text at its first bad entry and keeps the times from going back; due relies on
 * that order, as it stops at the first step still ahead.
 */
#include "host/NetScript.h"

#include <cctype>
#include <cstdlib>

namespace host {
namespace {

struct Named {
    const char* name;
    NetScript::State state;
};

// Serves both directions, parse and nameOf; a state without a row here cannot be written in a
// script and has an empty name.
const Named kStates[] = {{"on", NetScript::State::On},
                         {"off", NetScript::State::Off},
                         {"drop", NetScript::State::Drop},
                         {"503", NetScript::State::Unavailable},
                         {"silent", NetScript::State::Silent}};

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "30s", "1.5s", "250ms" or "2m"; false for anything else.
bool gameSeconds(const std::string& text, double& out) {
    // strtod alone would also take leading blanks, signs, "inf" and "nan"; asking for a digit
    // first shuts them out.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])))) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // All that follows the number must be the unit, so "250ms" gives 0.25 and "2m" gives 120,
    // while "30 s" is refused.
    const std::string unit = end;
    if (unit == "s")
        out = value;
    else if (unit == "ms")
        out = value / 1000;
    else if (unit == "m")
        out = value * 60;
    else
        return false;
    return true;
}

}  // namespace

const char* NetScript::nameOf(State state) {
    for (const Named& named : kStates)
        if (named.state == state) return named.name;
    return "";
}

std::optional<NetScript> NetScript::parse(const std::string& text, std::string& error) {
    NetScript script;
    if (trimmed(text).empty()) return script;
    size_t start = 0;
    // The end itself is let in, so a trailing comma yields one last empty entry, which is refused.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const std::string entry = trimmed(text.substr(start, comma - start));
        start = comma + 1;
        const size_t space = entry.find(' ');
        const std::string name = entry.substr(0, space);
        const std::string when = space == std::string::npos ? "" : trimmed(entry.substr(space));
        Step step;
        bool known = false;
        for (const Named& named : kStates)
            if (name == named.name) {
                step.state = named.state;
                known = true;
            }
        if (!known || !gameSeconds(when, step.at)) {
            error = "--net-script: \"" + entry +
                    "\" is not a state (on, off, drop, 503, silent) and a time such as 30s";
            return std::nullopt;
        }
        // Equal times pass: "off 30s, on 30s" keeps both steps in the order written.
        if (!script._steps.empty() && step.at < script._steps.back().at) {
            error = "--net-script: \"" + entry + "\" comes before the step ahead of it";
            return std::nullopt;
        }
        script._steps.push_back(step);
    }
    return script;
}

// One call can return several steps: with steps at 30 and 45, a first call at 50 returns both, and
// _next then stands past them.
std::vector<NetScript::Step> NetScript::due(double now) {
    std::vector<Step> out;
    while (_next < _steps.size() && _steps[_next].at <= now) out.push_back(_steps[_next++]);
    return out;
}

}  // namespace host
