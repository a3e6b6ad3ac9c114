#pragma once
// IngredientPrice: what one ingredient pays in the current shift. The price
// grows by 5 % per upgrade level of the ingredient.

struct IngredientPrice {
    int id = 0;
    int upgradeLevel = 0;
    float price = 0;

    static constexpr float kBasePrice = 8.0f;
    static constexpr float kStepPerLevel = 0.05f;
    static float priceAt(int upgradeLevel) { return kBasePrice * (1 + kStepPerLevel * float(upgradeLevel)); }
};
