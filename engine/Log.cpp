#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <type_traits>
#include <utility>

#include "engine/BoundedRecord.h"
#include "engine/StringFormat.h"

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> lines;
    bool echo = false;
    size_t capacity = Log::kDefaultCapacity;
    size_t written = 0;
    // Dropped lines' rooms, filled by the next copied lines.
    SpareRooms<std::string> spare;
};

// A plain pointer, without the guard of a local static: every line asks for it.
LogState* s_state = nullptr;

inline LogState& state() {
    if (!s_state) s_state = new LogState();
    return *s_state;
}

// Copied or moved straight into its place in the ring.
template <typename Line>
void record(Line&& line) {
    LogState& s = state();
    if (s.echo) {
        std::fprintf(stdout, "[log] %s\n", line.c_str());
        std::fflush(stdout);
    }
    // A moved line brings its own room.
    if constexpr (std::is_same_v<Line, const std::string&>)
        fillRoom(appendBoundedReusing(s.lines, s.capacity, s.spare), line);
    else
        appendBoundedPlace(s.lines, s.capacity) = std::forward<Line>(line);
    ++s.written;
}

}  // namespace

void Log::write(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = StringFormat::formatV(format, args);
    va_end(args);
    record(std::move(text));
}

void Log::writeLine(const std::string& line) {
    record(line);
}

void Log::writeLine(std::string&& line) {
    record(std::move(line));
}

const std::vector<std::string>& Log::lines() {
    return state().lines;
}

bool Log::contains(const std::string& fragment) {
    for (const std::string& l : state().lines) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Log::clear() {
    LogState& s = state();
    clearKeeping(s.lines, s.spare);
}
void Log::setEcho(bool echo) {
    state().echo = echo;
}
void Log::setCapacity(size_t lines) {
    state().capacity = lines == 0 ? 1 : lines;
}
void Log::setRoomsReused(bool reused) {
    state().spare.setOn(reused);
}
bool Log::areRoomsReused() {
    return state().spare.on;
}
size_t Log::written() {
    return state().written;
}

}  // namespace engine
