#pragma once
// The recipe card of a learned dish: its name, picture and difficulty
// stars, the ingredients and the kitchenware that make it, and its price.
// Any tap closes it.

#include "core/FoodMenu.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"

class StudyChecked : public engine::Layer {
public:
    static constexpr int kCloseTag = 1;
    static constexpr int kPricePerIngredient = 8;
    static constexpr int kMaxIngredientSlots = 6;

    static engine::RefPtr<StudyChecked> create();
    bool init() override;
    void initSkin(const FoodMenu& entry);
    void closeCallback(engine::Ref* sender);

    // The card's price: 8 coins per ingredient, the base item included.
    static int dishPrice(int dishId);
    // Picture of a recipe component on the card.
    static std::string componentImage(int itemId);

    engine::Layer* getContent() const { return content.get(); }
    engine::Menu* getCloseMenu() const { return closeMenu.get(); }

private:
    void inAction();
    void outAction();
    void panelSkin();
    void starSkin();
    void recipeSkin();
    void priceSkin();

    FoodMenu entry;
    engine::RefPtr<engine::LayerColor> shade;
    engine::RefPtr<engine::Layer> content;
    engine::RefPtr<engine::Menu> closeMenu;
    bool closing = false;
};
