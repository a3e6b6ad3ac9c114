#pragma once
// Key codes of the key listener. The numbering is fixed: screens compare
// against 6 (escape / back) and 7 (backspace).

namespace engine {

enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_PAUSE = 1,
    KEY_SCROLL_LOCK = 2,
    KEY_PRINT = 3,
    KEY_SYSREQ = 4,
    KEY_BREAK = 5,
    KEY_ESCAPE = 6,
    KEY_BACK = 6,
    KEY_BACKSPACE = 7,
    KEY_TAB = 8,
    KEY_RETURN = 9,
    KEY_SPACE = 10,
    KEY_F11 = 11,
    KEY_P = 12,
    KEY_OTHER = 100,
};

inline bool isBackKey(KeyCode k) { return k == KeyCode::KEY_ESCAPE || k == KeyCode::KEY_BACKSPACE; }

}  // namespace engine
