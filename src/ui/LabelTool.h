#pragma once
// LabelTool: two label factories. Label3D draws the text twice, a front copy
// offset by (-2, +2) over a back copy, for a raised look.

#include <string>

#include "engine/text/Label.h"

class LabelTool {
public:
    // Adds the back label (back colour, at pos and zOrder) and the front
    // label (front colour, at pos + (-2, 2), zOrder + 1) to parent; returns
    // the front one. TrueType when fontFile is not empty, else system font.
    static engine::RefPtr<engine::Label> Label3D(const std::string& text, const std::string& fontFile, float size,
                                                 const engine::Vec2& pos, engine::Node* parent, int zOrder,
                                                 const engine::Vec2& anchor, const engine::Color3B& backColor,
                                                 const engine::Color3B& frontColor);
    // One coloured, positioned label, added to nothing.
    static engine::RefPtr<engine::Label> mLabel(const std::string& text, const std::string& fontFile, float size,
                                                const engine::Vec2& pos, const engine::Color3B& color);
};
