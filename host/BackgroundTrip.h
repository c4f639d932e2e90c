#pragma once

#include <optional>
#include <string>

namespace host {

// --background AFTER:SECONDS: at AFTER seconds of game time the app goes to the background
// and, SECONDS later by the clock, comes back, through the app's own pause and resume.
class BackgroundTrip {
  public:
    // Nothing, with the reason in error, for text that is not two numbers of seconds.
    static std::optional<BackgroundTrip> parse(const std::string& text, std::string& error);

    double after() const { return _after; }
    double seconds() const { return _seconds; }
    // True once: at the first game time from AFTER on.
    bool due(double gameTime);

  private:
    double _after = 0;
    double _seconds = 0;
    bool _taken = false;
};

}  // namespace host
