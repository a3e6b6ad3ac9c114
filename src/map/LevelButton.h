#pragma once
// One level's button on the level map: a one-item menu (item tag = level),
// the level number and the stars earned, and on the frontier level a halo
// that pulses behind it.
//
// The button draws only when its menu point lies near the visible area: the
// map holds 631 of them and a screen shows about a dozen, so the others skip
// their whole subtree when the map is drawn.

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

class LevelButton : public engine::Node {
public:
    // Builds the button of level `level` at `pos` (content-layer coordinates).
    static engine::RefPtr<LevelButton> createBtn(const engine::MenuCallback& callback, int level,
                                                 const engine::Vec2& pos);
    float getPosY() const { return posY_; }
    // Enables or disables the menu that carries tag 1 (the frontier button
    // disabled by the chapter lock).
    void setBtnEnabled(bool enabled);

    int getLevel() const { return level_; }
    engine::Menu* getMenu() const { return menu_.get(); }
    engine::MenuItemSprite* getItem() const { return item_.get(); }
    // The pulsing halo of the frontier level, or null.
    engine::Sprite* getHalo() const { return halo_.get(); }

    void visit(engine::VisitContext& ctx, const engine::AffineTransform& parentToWorld, bool parentDirty) override;
    const char* getDescription() const override { return "LevelButton"; }

private:
    void build(const engine::MenuCallback& callback, int level, const engine::Vec2& pos);
    void addStars(const engine::Vec2& pos);

    int level_ = 0;
    float posY_ = 0;
    engine::Vec2 pos_;
    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::MenuItemSprite> item_;
    engine::RefPtr<engine::Sprite> halo_;
};
