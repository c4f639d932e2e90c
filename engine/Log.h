#pragma once

#include <string>
#include <vector>

namespace engine {

// The engine's printf-style log. Lines are kept in memory, in order, so that tests
// can read what the game wrote; the host also echoes them to the terminal.
class Log {
  public:
    static void write(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void writeLine(const std::string& line);
    static void writeLine(std::string&& line);

    // Test and host access.
    static const std::vector<std::string>& lines();
    static bool contains(const std::string& fragment);
    static void clear();
    static void setEcho(bool echo);
    // A ring of the latest lines, so that a long session stays in flat memory: at least the
    // last `capacity` lines are kept (kDefaultCapacity unless a test or the host asks for
    // more), at most twice that.
    static constexpr size_t kDefaultCapacity = 1000;
    static void setCapacity(size_t lines);
    // A copied line fills the room of a line the ring dropped (the default), or each line
    // takes room of its own. The same lines either way.
    static void setRoomsReused(bool reused);
    static bool areRoomsReused();
    // Lines written since the start, kept or not: lines()[i] is line number
    // written() - lines().size() + i.
    static size_t written();
};

}  // namespace engine

// The game's log call.
#define log_printf(...) ::engine::Log::write(__VA_ARGS__)
