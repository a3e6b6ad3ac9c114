#pragma once
// One ingredient or drink button of the kitchen: its picture as a menu item,
// the stock label, and the progress bar of a phone delivery under way.

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"

class FoodButton : public engine::Node {
public:
    static constexpr int kBaseStock = 12;    // the base-item button
    static constexpr int kItemStock = 9;     // plus the ingredient's upgrade level
    static constexpr int kDeliveryUnits = 10;

    static engine::RefPtr<FoodButton> create();

    // Builds the button for `item` with its bottom centre at (x, y).
    void createBtn(const std::string& picture, const engine::MenuCallback& callback, int item, float x, float y);
    // Starts one phone delivery: a progress bar that fills over deliveryTime.
    void createClip();
    void delayAction(float dt);

    void setFontNum(int n) { fontNum = n; }
    int getFontNum() const { return fontNum; }
    // Shows the stock; the button is dimmed while it is 0.
    void updateFontNum();
    void setIsNoodleBtn(bool b) { isNoodleBtn = b; }
    bool getIsNoodleBtn() const { return isNoodleBtn; }
    bool isIdle() const { return idle; }
    engine::MenuItemSprite* getMenuItem() const { return item_.get(); }
    engine::Menu* getMenu() const { return menu_.get(); }
    engine::Label* getStockLabel() const { return label_.get(); }
    // The "new" badge of an ingredient on its first stages, or none.
    engine::Sprite* getNewBadge() const { return badge_.get(); }
    const char* getDescription() const override { return "FoodButton"; }

private:
    engine::RefPtr<engine::MenuItemSprite> item_;
    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::Label> label_;
    engine::RefPtr<engine::Sprite> badge_;
    engine::RefPtr<engine::Sprite> mask_;
    engine::Color3B labelColor_;
    float maskStartX_ = 0, maskMoved_ = 0;
    int fontNum = 0;
    bool isNoodleBtn = false;
    bool idle = true;
};
