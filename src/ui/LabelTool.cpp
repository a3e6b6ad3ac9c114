/*
 * Builds coloured, positioned labels; both factories share one helper that picks the font kind.
 * The raised variant makes two independent labels, so a later change of text or position on the
 * returned front copy does not reach the back one.
 */
#include "ui/LabelTool.h"

using namespace engine;

namespace {
const Vec2 kFrontOffset(-2, 2);

RefPtr<Label> makeLabel(const std::string& text, const std::string& fontFile, float size) {
    return fontFile.empty() ? Label::createWithSystemFont(text, "", size) : Label::createWithTTF(text, fontFile, size);
}
}  // namespace

RefPtr<Label> LabelTool::Label3D(const std::string& text, const std::string& fontFile, float size, const Vec2& pos,
                                 Node* parent, int zOrder, const Vec2& anchor, const Color3B& backColor,
                                 const Color3B& frontColor) {
    auto back = makeLabel(text, fontFile, size);
    back->setAnchorPoint(anchor);
    back->setColor(backColor);
    back->setPosition(pos);
    auto front = makeLabel(text, fontFile, size);
    front->setAnchorPoint(anchor);
    front->setColor(frontColor);
    front->setPosition(pos + kFrontOffset);
    // With no parent, nothing holds the back label after this function returns, so the caller is
    // left with the front copy alone.
    if (parent) {
        parent->addChild(back, zOrder);
        parent->addChild(front, zOrder + 1);
    }
    return front;
}

RefPtr<Label> LabelTool::mLabel(const std::string& text, const std::string& fontFile, float size, const Vec2& pos,
                                const Color3B& color) {
    auto label = makeLabel(text, fontFile, size);
    label->setColor(color);
    label->setPosition(pos);
    return label;
}
