#pragma once
// The encyclopedia screen: a pop-up over the level map with three tabs
// (dishes, ingredients, tools), each a grid of cards (EncyclopediaTableView)
// over a copy of its catalogue list, shown one at a time in a layer
// multiplex. The side menu rebuilds the catalogue just before opening it, so
// a find of the last shift shows. While open, topLayerId is 70007.

#include <vector>

#include "collections/EncyclopediaTableView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/PopupLayer.h"

class EncyclopediaLayer : public PopupLayer {
public:
    static constexpr int kPopupId = 70007;
    static constexpr int kTabCount = 3;
    static constexpr int kCloseTag = 1;

    static engine::RefPtr<EncyclopediaLayer> create();

    void topSkin() override;
    void bottomSkin() override;
    // The three grids in their multiplex and the tab row.
    void mulitplexSkin();
    void inAction() override;
    void outAction() override;
    // The close button.
    void menuCallback(engine::Ref* sender);
    // A tab (its tag is the grid's index).
    void toggleCallback(engine::Ref* sender);

    int getCurrentTab() const { return currentTab; }
    EncyclopediaTableView* getGrid(int tab) const;
    engine::MenuItemToggle* getTab(int tab) const;
    engine::LayerMultiplex* getMultiplex() const { return multiplex.get(); }
    engine::Menu* getCloseMenu() const { return closeMenu.get(); }
    const char* getDescription() const override { return "EncyclopediaLayer"; }

private:
    EncyclopediaLayer();
    engine::RefPtr<engine::MenuItemToggle> makeTab(int tab);

    std::vector<engine::RefPtr<EncyclopediaTableView>> grids;
    engine::RefPtr<engine::LayerMultiplex> multiplex;
    std::vector<engine::RefPtr<engine::MenuItemToggle>> tabs;
    engine::RefPtr<engine::Menu> closeMenu;
    int currentTab = 0;
};
