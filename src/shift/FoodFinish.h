#pragma once
// A dish made at a cooking station: the dish whose recipe has exactly the
// items that lay on the workbench, or the failed dish (10000) worth nothing.

#include <vector>

#include "engine/scene/Sprite.h"

class FoodFinish : public engine::Sprite {
public:
    static constexpr int kFailedDish = 10000;

    static engine::RefPtr<FoodFinish> create();
    bool init() override;

    // The dish for these items (sorted ascending), or kFailedDish. A dish
    // newer than the level stage's newest one must have been learned. Also
    // sets the price.
    int contrastType(const std::vector<int>& sortedItems);
    // Sum of the items' prices plus currentLevel / 5 when not zero.
    float noodlePrice(const std::vector<int>& sortedItems) const;
    // Shows the dish's picture "ss_%d.png".
    void createNoodle(int dishId);

    int getFinishType() const { return finishType; }
    float getPrice() const { return price; }
    const char* getDescription() const override { return "FoodFinish"; }

    int finishType = kFailedDish;
    float price = 0;
};
