#pragma once

#include <cstdio>
#include <string>

namespace host {

// The readable record of a host session: log lines, messages both ways with the
// Java side, and what the screen shows whenever it changes.
class Transcript {
  public:
    static Transcript& get();

    void line(const char* channel, const std::string& text);
    // Prints the screen when it differs from what was printed last.
    void screenIfChanged();
    void screen();
    void setOutput(std::FILE* out) { _out = out; }
    // While quiet only the host's own channels and the chips print: a long autoplay stays a
    // line a spin and a line a change of the chips.
    void setQuiet(bool quiet) { _quiet = quiet; }

  private:
    std::FILE* _out = stdout;
    std::string _lastScreen;
    bool _quiet = false;
};

}  // namespace host
