#pragma once
// The recipe-learned celebration: an orange flash, the dish dropping in and
// bouncing with a puff of smoke, then (after a tap) the banner, the dish
// name, its difficulty stars, a turning ray and the OK button. OK learns
// the recipe: the dish's state goes from new to learned, is saved, and the
// recipe menu redraws.

#include "core/FoodMenu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "ui/PopupLayer.h"

class FoodMenuTableView;
class NewGuideLayer;

class Studyed : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    static constexpr int kDropSteps = 27;
    const char* getDescription() const override { return "Studyed"; }
    static constexpr int kLandingStep = 9;  // the squashed landing, when the smoke starts
    static constexpr int kTapTag = 1;
    static constexpr int kOkTag = 2;

    static engine::RefPtr<Studyed> create();
    bool init() override;
    ~Studyed() override;

    // The celebration of `entry`, learned into `tab` of `tableView`.
    void initSkin(const FoodMenu& entry, FoodMenuTableView* tableView, int tab);
    void tapCallback(engine::Ref* sender);
    void menuCallback(engine::Ref* sender);

    // Learns a dish of a recipe-menu tab: new becomes learned and is saved;
    // learning dish 1001 moves the tutorial to step 10. False (and nothing
    // changes) when the tab has no such dish or the dish is not new.
    static bool studyDish(int tab, int dishId);

    engine::Menu* getTapMenu() const { return tapMenu.get(); }
    engine::Menu* getOkMenu() const { return okMenu.get(); }
    engine::Sprite* getDish() const { return dish.get(); }
    NewGuideLayer* getGuide() const { return guide.get(); }

private:
    Studyed();
    using PopupLayer::initSkin;
    void backgroundSkin();
    void flashSkin();
    void dropDish();
    void startSmoke();
    void dropFinished();
    void bannerSkin();
    void okSkin();
    void spinSkin();
    void starSkin();

    FoodMenu entry;
    engine::RefPtr<FoodMenuTableView> tableView;
    int tab = 0;
    engine::Layer* content = nullptr;  // the top panel of the base
    engine::RefPtr<engine::Sprite> dish;
    engine::RefPtr<engine::Menu> tapMenu;
    engine::RefPtr<engine::Menu> okMenu;
    bool learned = false;
    engine::RefPtr<NewGuideLayer> guide;
};
