#pragma once
// Utils: the shared building and positioning steps every screen uses.
//
// Positions are in points of the visible area; screens are laid out on a
// 640 x 1385 design whose full height is always visible while the width
// follows the window. setAbsolutePos is the usual placement (uniform scale
// by the height, centred horizontally); setRelativePos stretches to the
// width; setAbsoluteRightPos / setAbsoluteLeftPos keep a fixed distance from
// the right or left edge.
//
// The builders add what they build to the given parent (when it is not null)
// at the given z-order and return it.

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"

class Utils {
public:
    static Utils* getInstance();
    // Back to first use (for tests).
    static void reset();

    // ---- positioning
    engine::Vec2 setAbsolutePos(float x, float y) const;
    engine::Vec2 setAbsolutePos(const engine::Vec2& p) const { return setAbsolutePos(p.x, p.y); }
    engine::Vec2 setRelativePos(float x, float y) const;
    engine::Vec2 setRelativePos(const engine::Vec2& p) const { return setRelativePos(p.x, p.y); }
    engine::Vec2 setAbsoluteRightPos(float x, float y) const;
    engine::Vec2 setAbsoluteLeftPos(float x, float y) const;
    // 50 when the window is more than twice as tall as it is wide, else 0.
    float getAspectRatioCount() const;
    // Places a and b side by side, centred on centerX with `gap` between them
    // (both anchored in the middle; widths as drawn, scale included).
    void twoCenter(engine::Node* a, engine::Node* b, float centerX, float gap) const;

    // ---- building
    engine::RefPtr<engine::Sprite> addSprite(const std::string& file, const engine::Vec2& pos, engine::Node* parent,
                                             int zOrder, float scale = 1.0f) const;
    engine::RefPtr<engine::Sprite> addSpriteFrame(const std::string& frame, const engine::Vec2& pos,
                                                  engine::Node* parent, int zOrder, float scale = 1.0f) const;
    // A one-item menu placed at `pos`. An empty pressed name shows the normal
    // frame tinted grey; a non-empty overlay is centred on both images.
    engine::RefPtr<engine::Menu> addMenuFrame(const std::string& normal, const std::string& pressed,
                                              const std::string& overlay, const engine::MenuCallback& callback,
                                              int tag, const engine::Vec2& pos, engine::Node* parent, int zOrder,
                                              float scale = 1.0f,
                                              const engine::Vec2& anchor = engine::Vec2::ANCHOR_MIDDLE) const;
    // A one-item menu from two ready nodes; item and menu carry the tag and
    // pass their opacity on.
    engine::RefPtr<engine::Menu> addSpriteMenu(engine::Node* normal, engine::Node* pressed,
                                               const engine::MenuCallback& callback, int tag,
                                               const engine::Vec2& pos, engine::Node* parent, int zOrder,
                                               float scale = 1.0f, uint8_t opacity = 255,
                                               const engine::Vec2& anchor = engine::Vec2::ANCHOR_MIDDLE) const;
    // A kitchen station: pressed, the frame grows to 1.3; item and menu carry the tag.
    engine::RefPtr<engine::Menu> addKitchenWareMenu(const std::string& frame, const engine::MenuCallback& callback,
                                                    int tag, const engine::Vec2& pos, engine::Node* parent,
                                                    int zOrder) const;
    // TrueType when fontFile is not empty, else the system font; anchored in the middle.
    engine::RefPtr<engine::Label> addLabel(const std::string& text, const std::string& fontFile, float size,
                                           engine::Node* parent, const engine::Vec2& pos, int zOrder,
                                           const engine::Color3B& color = engine::Color3B::WHITE) const;
    engine::RefPtr<engine::Label> addBMFont(const std::string& fntFile, const std::string& text,
                                            const engine::Vec2& pos, engine::Node* parent, int zOrder,
                                            engine::TextHAlignment hAlign = engine::TextHAlignment::CENTER) const;

    // Grey of a pressed button drawn from its normal image.
    static const engine::Color3B kPressedTint;

private:
    Utils() = default;
};
