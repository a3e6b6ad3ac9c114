#pragma once
// TopUpHintsLayer: the small pop-up that says a currency is short. Kind 0
// (cash) only offers "no thanks"; kinds 1 (coins) and 2 (energy) also offer
// "enter shop", which opens the shop on that page over the map and removes
// the pop-up that carried the hint: `topLayerId` still names that pop-up,
// so the shop brings it back when it closes.
//
// Made with create(), filled with initSkin(kind), and added by its opener
// onto its own pop-up (the level panel, the kitchen upgrades) at z-order 10.

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "ui/PopupLayer.h"

class TopUpHintsLayer : public PopupLayer {
public:
    static constexpr int kNoThanksTag = 0;
    static constexpr int kEnterShopTag = 1;
    static constexpr int kCashKind = 0, kCoinKind = 1, kEnergyKind = 2;
    static constexpr int kZOrder = 10;

    static engine::RefPtr<TopUpHintsLayer> create();
    // The content comes with initSkin(kind).
    void initSkin() override {}
    // Builds the hint for `kind` (0 cash, 1 coins, 2 energy); once.
    void initSkin(int kind);
    void menuCallback(engine::Ref* sender);

    int getKind() const { return kind_; }
    const char* getDescription() const override { return "TopUpHintsLayer"; }

private:
    TopUpHintsLayer();
    void enterShop();
    // The pop-up under the map layer that holds the hint, or the hint itself.
    engine::Node* carrier();

    int kind_ = -1;
};
