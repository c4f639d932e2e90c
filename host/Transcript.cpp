#include "host/Transcript.h"

#include <cstring>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Screen.h"

namespace host {
namespace {

// What the player sees: hidden nodes are left out, so a hidden animation does not fill the
// transcript with screens that look the same.
std::string screenText() {
    std::string text;
    for (const engine::ScreenEntry& entry : engine::Screen::dump()) {
        if (!entry.visible) continue;
        text +=
            std::string(4 + 2 * size_t(entry.depth), ' ') + engine::Screen::describe(entry) + "\n";
    }
    return text;
}

}  // namespace

Transcript& Transcript::get() {
    static Transcript transcript;
    return transcript;
}

void Transcript::line(const char* channel, const std::string& text) {
    if (_quiet && std::strcmp(channel, "play") != 0 && std::strcmp(channel, "host") != 0 &&
        std::strcmp(channel, "msgbox") != 0 && std::strcmp(channel, "chips") != 0)
        return;
    double t = double(engine::Director::getInstance()->getTotalFrames()) *
               engine::Director::getInstance()->getAnimationInterval();
    std::fprintf(_out, "[%8.3f] %-6s %s\n", t, channel, text.c_str());
    std::fflush(_out);
}

void Transcript::screenIfChanged() {
    if (_quiet) return;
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
