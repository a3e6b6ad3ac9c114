#pragma once
// BoundedJson: parses JSON that comes from outside the program (host
// commands, the desktop host's settings file, the language file) without
// recursion and within a limit on its size and on how deeply its arrays and
// objects nest. rapidjson's default parser recurses once per bracket, so a
// text of a few hundred thousand brackets would exhaust the stack (a Java
// thread's on Android sooner still); the iterative parser keeps its own
// stack on the heap, and the depth limit keeps every later walk of the
// document (copies, writers) shallow as well.

#include <cstddef>
#include <string>

#include <rapidjson/document.h>

class BoundedJson {
public:
    struct Limits {
        size_t maxBytes;
        int maxDepth;
    };
    // A host command: a short object ({"cmd": ...}).
    static constexpr Limits kHostCommand{64 * 1024, 16};
    // A small settings file.
    static constexpr Limits kSettings{256 * 1024, 16};
    // The language file: an array of objects of strings, far below this.
    static constexpr Limits kLanguageFile{16 * 1024 * 1024, 16};

    // Parses `length` bytes of `text` into `doc`. False when the text is
    // over the limits or is not JSON; `doc` is then null and `error` (when
    // given) says why, for example "nested deeper than 16 levels" or "not
    // valid JSON (Missing a comma or ']' after an array element. at byte 12)".
    static bool parse(const char* text, size_t length, rapidjson::Document& doc, const Limits& limits,
                      std::string* error = nullptr);
    static bool parse(const std::string& text, rapidjson::Document& doc, const Limits& limits,
                      std::string* error = nullptr) {
        return parse(text.data(), text.size(), doc, limits, error);
    }
};
