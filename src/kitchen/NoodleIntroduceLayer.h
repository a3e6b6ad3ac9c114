#pragma once
// The recipe bubble: a dish, an equals sign and the dish's components
// (ingredients, then the cooking station) on a stretched box. The level
// strip shows it compact; the shift shows it full width over a guest's order
// bubble with a pointer at that bubble's x.

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class NoodleIntroduceLayer : public engine::Layer {
public:
    static engine::RefPtr<NoodleIntroduceLayer> create();

    // Builds the bubble for `dishId` centred at `position`; a dish id of 1000
    // or less removes the bubble at once.
    void initSkin(int dishId, const engine::Vec2& position, float tickX, bool compact);

    // The box: a node of the stretched width holding the box pictures and,
    // in its own coordinates, the dish and the components.
    engine::Node* getBox() const { return box.get(); }
    engine::Sprite* getTick() const { return tick.get(); }
    float getTickX() const { return tickX; }
    int getDishId() const { return dishId; }
    const char* getDescription() const override { return "NoodleIntroduceLayer"; }

    // Width of the box for n components, from the box picture's width w.
    static float boxWidth(float w, int n, bool compact, float visibleRight);
    // The picture of a recipe component.
    static std::string componentFrame(int id);

private:
    engine::RefPtr<engine::Node> box;
    engine::RefPtr<engine::Sprite> tick;
    float tickX = 0;
    int dishId = 0;
};
