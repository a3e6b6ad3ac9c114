#pragma once
// Two small helpers every screen uses: printf-style text for frame names and
// numbers (the formats are always the code's own literals, never outside
// text), and the top edge of the visible area in points.

#include <cstdio>
#include <string>

#include "engine/core/Director.h"

template <class... A>
std::string formatText(const char* format, A... args) {
    const int n = std::snprintf(nullptr, 0, format, args...);
    if (n <= 0) return std::string();
    std::string out(size_t(n) + 1, '\0');
    std::snprintf(&out[0], out.size(), format, args...);
    out.resize(size_t(n));
    return out;
}

inline float visibleTop() {
    engine::Director* d = engine::Director::getInstance();
    return d->getVisibleOrigin().y + d->getVisibleSize().height;
}
