#pragma once
// formatText: printf-style text for frame names, save keys and numbers. The
// formats are always the code's own literals, never outside text (localised
// patterns go through formatIntegers). The result has the length it needs,
// so no name is ever cut short by a fixed buffer.

#include <cstdio>
#include <string>

template <class... A>
std::string formatText(const char* format, A... args) {
    const int n = std::snprintf(nullptr, 0, format, args...);
    if (n <= 0) return std::string();
    std::string out(size_t(n) + 1, '\0');
    std::snprintf(&out[0], out.size(), format, args...);
    out.resize(size_t(n));
    return out;
}
