#pragma once
// The font backend for runs without a window: every character has a fixed
// advance by script (0.55 x size for Latin and anything else, 1.0 x size for
// CJK, 0.6 x size for Thai, none for Thai combining marks), every line is
// 1.2 x size high, and nothing is rasterised. Measurements are the same on
// every machine, so tests and scripted runs can rely on label sizes.

#include "engine/text/FontBackend.h"

namespace engine {

class HeadlessFontBackend : public FontBackend {
public:
    static constexpr float kLatinAdvance = 0.55f;
    static constexpr float kCJKAdvance = 1.0f;
    static constexpr float kThaiAdvance = 0.6f;
    static constexpr float kLineHeight = 1.2f;

    static float advanceOf(char32_t c, float fontSize);

    TextLayout measure(const std::string& utf8, const TextStyle& style) override;
    bool render(const std::string& utf8, const TextStyle& style, float pixelScale, Image& out) override;
};

}  // namespace engine
