#pragma once
// The recipe menu: a pop-up over the level map with three tabs of recipe
// cells (FoodMenuTableView). It can open on a given tab with one dish in
// focus; a new dish in focus opens its learning celebration by itself.
// While open, topLayerId is 70005; closing refreshes the map's red dot of
// the recipe-menu button.

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/PopupLayer.h"

class FoodMenuTableView;

class FoodMenuLayer : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    static constexpr int kTag = 70005;
    const char* getDescription() const override { return "FoodMenuLayer"; }
    static constexpr int kTabCount = 3;
    static constexpr int kCloseTag = 100;

    static engine::RefPtr<FoodMenuLayer> create();
    bool init() override;

    // The tabs, opened on `tab` with `focusDishId` in focus; starts the entry.
    void mulitplexSkin(int tab, int focusDishId);
    void changerMulitp(int tab);
    void toggleCallback(engine::Ref* sender);
    void menuCallback(engine::Ref* sender);
    void inAction() override;
    void outAction() override;
    // Refreshes the map's red dot of the recipe-menu button.
    void closed() override;

    int getCurrentTab() const { return currentTab; }
    FoodMenuTableView* getTabView(int tab) const;
    engine::MenuItemToggle* getToggle(int tab) const;
    engine::Menu* getCloseMenu() const { return closeMenu.get(); }
    engine::LayerMultiplex* getMultiplex() const { return multiplex.get(); }

private:
    FoodMenuLayer();
    void topSkin() override;
    void bottomSkin() override;
    engine::RefPtr<engine::MenuItemToggle> makeToggle(int tab);

    engine::RefPtr<engine::LayerMultiplex> multiplex;
    std::vector<engine::RefPtr<FoodMenuTableView>> tabViews;
    std::vector<engine::RefPtr<engine::MenuItemToggle>> toggles;
    engine::RefPtr<engine::Menu> closeMenu;
    int currentTab = -1;
};
