/*
 * Turns the store's scrambled text into a number that is sure to lie between the caller's bounds.
 */
#include "core/SavedValue.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "core/ConfigXml.h"

int64_t SavedValue::parse(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin) return 0;
    return int64_t(value);  // strtoll saturates at the ends of its range
}

int SavedValue::read(const char* group, const char* key, int lo, int hi) {
    std::string text = ConfigXml::getStrProp(group, key);
    // Must come before parse, which expects unscrambled text; parse("12ab") gives 12, parse("ab")
    // gives 0.
    ConfigXml::read(text);
    return int(std::clamp<int64_t>(parse(text), lo, hi));
}
