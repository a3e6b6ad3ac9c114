#pragma once
// SavedValue: reads a whole number of the save store within the range its
// meaning allows. The store holds decimal text that anything on the disk may
// have changed; the text is parsed with checked arithmetic (a number beyond
// the range of int saturates instead of being undefined) and the result is
// clamped to [lo, hi], so that a damaged or edited save (a balance of
// -5, an energy of 2147483647, a level of -2147483648) is read as the
// nearest value the game can work with and nothing downstream overflows.
// An absent key or a text that is no number reads as 0, clamped likewise.

#include <climits>
#include <cstdint>
#include <string>

class SavedValue {
public:
    static int read(const char* group, const char* key, int lo = INT_MIN, int hi = INT_MAX);
    static int read(const char* group, const std::string& key, int lo = INT_MIN, int hi = INT_MAX) {
        return read(group, key.c_str(), lo, hi);
    }
    // The leading signed decimal number of an unscrambled text, saturated to
    // the range of int64; 0 when the text does not start with a number
    // (after blanks), as a "%d" read would.
    static int64_t parse(const std::string& text);
};
