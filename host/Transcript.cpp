#include "host/Transcript.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Screen.h"

namespace host {
namespace {

std::string screenText() {
    std::string text;
    for (const std::string& line : engine::Screen::lines()) text += "    " + line + "\n";
    return text;
}

}  // namespace

Transcript& Transcript::get() {
    static Transcript transcript;
    return transcript;
}

void Transcript::line(const char* channel, const std::string& text) {
    double t = double(engine::Director::getInstance()->getTotalFrames()) *
               engine::Director::getInstance()->getAnimationInterval();
    std::fprintf(_out, "[%8.3f] %-6s %s\n", t, channel, text.c_str());
    std::fflush(_out);
}

void Transcript::screenIfChanged() {
    std::string now = screenText();
    if (now == _lastScreen) return;
    _lastScreen = now;
    line("screen", "\n" + now);
}

void Transcript::screen() {
    _lastScreen = screenText();
    line("screen", "\n" + _lastScreen);
}

}  // namespace host
