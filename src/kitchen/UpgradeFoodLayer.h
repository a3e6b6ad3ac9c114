#pragma once
// The ingredient-upgrade screen: a pop-up over the level map with the list
// of ingredients (UpgradeFoodTableView), the number of stars available
// (refreshed every 0.5 s), a reset button that returns every spent star for
// 200 cash, an OK and a close button. While it is open topLayerId is 70004.
// Closing sets the map's ingredient red dot when 3 or more stars are
// available, on the flag and on the side menu's button.

#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "ui/PopupLayer.h"

class UpgradeFoodTableView;

class UpgradeFoodLayer : public PopupLayer {
public:
    static constexpr int kPopupId = 70004;
    static constexpr int kListTag = 100;
    static constexpr int kAtlasSet = 43;        // upgrade_food
    static constexpr int kFoodPictureSet = 44;  // public_food_btn
    static constexpr int kResetPrice = 200;     // cash
    static constexpr int kRedPointStars = 2;    // the red dot shows above this many available stars
    static constexpr float kCountInterval = 0.5f;
    enum ButtonTag { kCloseTag = 1, kOkTag = 2, kResetTag = 3 };

    static engine::RefPtr<UpgradeFoodLayer> create();
    bool init() override;

    void topSkin() override;
    void bottomSkin() override;
    void inAction() override;
    void outAction() override;
    void closed() override;
    // Close and OK buttons.
    void menuCallback(engine::Ref* sender);
    void resetCallback(engine::Ref* sender);
    // Shows the available stars.
    void updataCount(float dt);

    // Clears the level of every ingredient id 100..237 and the spent stars in
    // the save and in the state record.
    static void resetIngredientLevels();

    UpgradeFoodTableView* getTableView() const { return list_.get(); }
    engine::Label* getStarLabel() const { return starLabel_.get(); }
    const char* getDescription() const override { return "UpgradeFoodLayer"; }

private:
    UpgradeFoodLayer();
    void starCounter(engine::Layer* bottom, float panelWidth);
    void resetButton(engine::Layer* bottom);
    void okButton(engine::Layer* bottom);

    engine::RefPtr<UpgradeFoodTableView> list_;
    engine::RefPtr<engine::Label> starLabel_;
};
