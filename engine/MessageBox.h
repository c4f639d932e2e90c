#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The platform's modal notice: a text under a title, which may be empty. The game neither
// waits for it nor gets an answer. Headless, every box is kept in order for tests, and the
// host may be handed each one to print.
class MessageBox {
  public:
    struct Shown {
        std::string text;
        std::string title;
        bool operator==(const Shown& other) const {
            return text == other.text && title == other.title;
        }
    };
    using Sink = std::function<void(const std::string& text, const std::string& title)>;

    static void show(const std::string& text, const std::string& title);

    // Test and host access.
    static const std::vector<Shown>& shown();
    static void clear();
    // An empty sink stops the hand-over; the record is kept either way.
    static void setSink(Sink sink);
};

}  // namespace engine
