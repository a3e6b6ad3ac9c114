#pragma once
// The recipe card of a learned dish: its name, picture and difficulty
// stars, the ingredients and the kitchenware that make it, and its price.
// Any tap closes it.

#include "core/FoodMenu.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "ui/PopupLayer.h"

class StudyChecked : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    static constexpr int kCloseTag = 1;
    static constexpr int kPricePerIngredient = 8;
    static constexpr int kMaxIngredientSlots = 6;

    static engine::RefPtr<StudyChecked> create();
    // The card of `entry`; starts the entry.
    void initSkin(const FoodMenu& entry);
    void closeCallback(engine::Ref* sender);

    // The card's price: 8 coins per ingredient, the base item included.
    static int dishPrice(int dishId);
    // Picture of a recipe component on the card.
    static std::string componentImage(int itemId);

    engine::Layer* getContent() const { return getTopLayer(); }
    engine::Menu* getCloseMenu() const { return closeMenu.get(); }
    const char* getDescription() const override { return "StudyChecked"; }

private:
    StudyChecked();
    using PopupLayer::initSkin;
    void panelSkin();
    void starSkin();
    void recipeSkin();
    void priceSkin();

    FoodMenu entry;
    engine::Layer* content = nullptr;  // the top panel of the base
    engine::RefPtr<engine::Menu> closeMenu;
};
