#pragma once
// The map's fold-out side menu: a column of three buttons (encyclopedia,
// achievements, recipe menu) sliding up from below and a row of two
// (ingredient and kitchen upgrades) sliding in from the left, each with its
// red point when something waits there. The two upgrade buttons keep their
// red point while their screen is open; the screen's closing rule sets it.

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"

class LevelAddButton : public engine::Layer {
public:
    enum ButtonTag {
        kEncyclopedia = 1,
        kAchievements = 2,
        kRecipeMenu = 3,
        kIngredientUpgrade = 5,
        kKitchenUpgrade = 6
    };
    static constexpr int kRedPointTagOffset = 1000;

    static engine::RefPtr<LevelAddButton> create();
    bool init() override;
    void leftSkin();
    void bottomSkin();
    void menuCallback(engine::Ref* sender);
    void close();
    void delayClose(float dt);
    // Shows or hides the red point of button `tag` on the side menu open on
    // `map`; with the menu folded, the map's toggle shows the flags instead.
    static void showRedPoint(engine::Node* map, int tag, bool shown);

    engine::Layer* getLeftLayer() const { return left_.get(); }
    engine::Layer* getBottomLayer() const { return bottom_.get(); }
    const char* getDescription() const override { return "LevelAddButton"; }

private:
    void addButton(engine::Layer* layer, const char* frame, const char* captionFormat, int tag, const engine::Vec2& pos,
                   bool redPoint);
    void setRedPoint(engine::Node* owner, int tag, const engine::Vec2& buttonPos, bool shown);
    // Opens the pop-up of a button on the map layer unless it is open already.
    void openOnMap(int tag);

    engine::RefPtr<engine::Layer> left_;
    engine::RefPtr<engine::Layer> bottom_;
    engine::Size unit_;
    bool closing_ = false;
};
