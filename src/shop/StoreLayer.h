#pragma once
// StoreLayer: the shop, a pop-up with two pages of packs bought with cash,
// coins (`CoinLayr`) and energy (`EnergyLayer`), and a tab for each. The
// header with the title slides in from above, the box with the pages from
// below.
//
// It lies on the map's layer with tag 70000 and leaves `topLayerId` alone:
// whoever opened it may have removed the pop-up that `topLayerId` names (the
// top bar and the top-up hint do), and when the shop closes it brings that
// pop-up back.

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "shop/StorePage.h"
#include "ui/PopupLayer.h"

class StoreLayer : public PopupLayer {
public:
    static constexpr int kTag = 70000;
    static constexpr int kZOrder = 10;
    static constexpr int kCloseTag = 0;

    // A shop showing page `kind` (1 coins, 2 energy; anything else: coins).
    static engine::RefPtr<StoreLayer> create(int kind);
    // Opens a shop on `parent` at z-order 10 with tag 70000, unless `parent`
    // already has one; returns the new shop or null.
    static StoreLayer* openOn(engine::Node* parent, int kind);

    void topSkin() override;
    void bottomSkin() override;
    // Builds the pages in a multiplexer and the tabs, page `kind` shown.
    void initMulitplex(int kind);
    // A tab tapped (tag = kind): selects it and shows its page.
    void toggleCallback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);
    // Brings back the pop-up that `topLayerId` names.
    void closed() override;

    int getShownPage() const { return shown_; }
    StorePage* getPage(int kind) const;
    engine::MenuItemToggle* getTab(int kind) const;
    engine::Menu* getCloseMenu() const { return closeMenu_.get(); }
    const char* getDescription() const override { return "StoreLayer"; }

    static constexpr int kFirstPage = 1;
    static constexpr int kPageCount = 2;

private:
    explicit StoreLayer(int kind);
    engine::RefPtr<engine::MenuItemToggle> makeTab(int kind);

    int shown_;
    engine::RefPtr<engine::LayerMultiplex> multiplex_;
    std::vector<engine::RefPtr<StorePage>> pages_;
    std::vector<engine::RefPtr<engine::MenuItemToggle>> tabs_;
    engine::RefPtr<engine::Menu> closeMenu_;
};
