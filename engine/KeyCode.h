#pragma once

namespace engine {

// Keys a device or keyboard reports. The game compares codes as ints, so the
// numbers are fixed: the device's back key is 6.
enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_PAUSE = 1,
    KEY_SCROLL_LOCK = 2,
    KEY_PRINT = 3,
    KEY_SYSREQ = 4,
    KEY_BREAK = 5,
    KEY_BACK = 6,
    KEY_ESCAPE = KEY_BACK,
    KEY_BACKSPACE = 7,
    KEY_TAB = 8,
    KEY_RETURN = 9,
    KEY_ENTER = KEY_RETURN,
    KEY_SPACE = 10,
    KEY_MENU = 11,
    KEY_LEFT_ARROW = 12,
    KEY_RIGHT_ARROW = 13,
    KEY_UP_ARROW = 14,
    KEY_DOWN_ARROW = 15,
    KEY_HOME = 16,
    KEY_VOLUME_UP = 17,
    KEY_VOLUME_DOWN = 18,
};

}  // namespace engine
