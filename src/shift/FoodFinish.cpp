/*
 * Turns a finished set of ingredients into a dish id and a price, or into kFailedDish at price 0.
 */
#include "shift/FoodFinish.h"

#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/SaveKeys.h"
#include "ui/TextFormat.h"

using namespace engine;

RefPtr<FoodFinish> FoodFinish::create() {
    RefPtr<FoodFinish> f = makeRef<FoodFinish>();
    f->init();
    return f;
}

bool FoodFinish::init() {
    Sprite::init();
    finishType = kFailedDish;
    price = 0;
    return true;
}

int FoodFinish::contrastType(const std::vector<int>& sortedItems) {
    GameData* gd = GameData::getInstance();
    finishType = kFailedDish;
    price = 0;
    int dish = 0;
    for (size_t r = 0; r < gd->recipes.size(); ++r) {
        // The vectors must match in order and in repeats, hence the sorted input; the recipe at
        // index 4 gives dish 1005.
        if (gd->recipes[r] == sortedItems) {
            dish = 1001 + int(r);
            break;
        }
    }
    if (dish == 0) return finishType;
    // Dishes up to the first studied id need no study; later ones fail while their saved state is
    // below 4.
    if (!gd->dishStudyStates.empty() && dish > gd->dishStudyStates.front().dishId) {
        if (loadSaved(save_keys::kStudyState, dish) < 4) return finishType;
    }
    finishType = dish;
    price = noodlePrice(sortedItems);
    return finishType;
}

float FoodFinish::noodlePrice(const std::vector<int>& sortedItems) const {
    GameData* gd = GameData::getInstance();
    float sum = 0;
    for (int id : sortedItems)
        for (const auto& e : gd->ingredientList)
            if (e.id == id) sum += e.price;
    // Integer division: level 7 adds 1, levels under 5 add nothing. A zero sum stays zero.
    if (sum != 0) sum += float(gd->currentLevel / 5);
    return sum;
}

void FoodFinish::createNoodle(int dishId) {
    setSpriteFrame(formatText("ss_%d.png", dishId));
}
